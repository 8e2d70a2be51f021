#!/usr/bin/env bash
# Builds the state-block fuzzer (clang, libFuzzer, address and undefined-behaviour
# sanitizers; juce_core only) and runs it from the seed blocks for a bounded
# time: FUZZ_SECONDS, default 60. Any crash, hang or broken invariant fails the
# run and leaves the input beside the fuzzer's build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}/fuzz"
seconds="${FUZZ_SECONDS:-60}"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" --parallel

symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer" UBSAN_SYMBOLIZER_PATH="$symbolizer"

# New inputs go to a scratch corpus; the seeds stay as committed.
corpus="$build/corpus"
mkdir -p "$corpus"

"$build/state_fuzzer" "$corpus" "$root/fuzz/seeds" \
    -dict="$root/fuzz/state.dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/" -print_final_stats=1
