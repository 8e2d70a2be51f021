#!/usr/bin/env bash
# Builds the plug-in and runs it once in the project's test host: identity,
# parameters and a test signal's levels in and out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel

plugin="$build/Corvallane_artefacts/Release/VST/Corvallane.so"
echo "plug-in: $plugin"
"$build/testhost/corvallane-host" "$plugin"
