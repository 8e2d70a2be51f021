#!/usr/bin/env bash
# Builds the four deliverables (Linux and Windows, x86-64 and x86) and runs
# each one that this machine can run once in the project's test host, built
# for the same target: identity, parameters and a test signal's levels in and out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/tools/install-deps.sh"
source "$root/tools/targets.sh"
build_targets

for target in "${targets[@]}"; do
    plugin="$(target_plugin "$target")"
    echo "=== $target plug-in: $plugin"
    if can_run_target "$target"; then
        host="$(target_dir "$target")/testhost/corvallane-host"
        [[ "$target" == windows-* ]] && host="$host.exe"
        run_on_target "$target" "$host" "$plugin"
    else
        echo "(built and checked only: nothing on this machine runs $target)"
    fi
done
