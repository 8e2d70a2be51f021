#!/usr/bin/env bash
# Builds the four deliverables and runs every test of each: on this machine,
# under qemu-i386 (Linux x86) and under wine64 (Windows x86-64); the Windows x86
# DLL, which nothing here runs, gets the checks of its binary file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/tools/install-deps.sh"
source "$root/tools/targets.sh"
build_targets

# One figure of a ctest JUnit report: count <file> <attribute>
count() { grep -m1 -o "$2=\"[0-9]*\"" "$1" 2>/dev/null | grep -o "[0-9]*" || echo 0; }

passed=0 failed=0 skipped=0 status=0
summary=()

for target in "${targets[@]}"; do
    dir="$(target_dir "$target")"
    junit="$dir/Testing/junit.xml"
    rm -f "$junit"
    echo "=== $target tests"
    (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --output-junit "$junit") || status=1
    t=$(count "$junit" tests) f=$(count "$junit" failures) s=$(count "$junit" skipped) d=$(count "$junit" disabled)
    p=$((t - f - s - d))
    summary+=("$target: $p passed, $f failed, $((s + d)) skipped")
    passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s + d))
done

# The saved-state fuzzer, on this machine's own build.
if [[ " ${targets[*]} " == *" linux-x64 "* ]]; then
    echo "=== saved-state fuzzer"
    if "$root/tools/fuzz.sh"; then
        summary+=("fuzzer: 1 passed, 0 failed")
        passed=$((passed + 1))
    else
        summary+=("fuzzer: 0 passed, 1 failed")
        failed=$((failed + 1)) status=1
    fi
fi

echo "=== summary"
printf '%s\n' "${summary[@]}"
echo "all: $passed passed, $failed failed, $skipped skipped"
exit $status
