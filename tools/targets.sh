# The four deliverables and how each is built and run; sourced by build.sh and
# test.sh after they have set $root and $build.
#
#   target        build folder           toolchain                            runs under
#   linux-x64     $build                 (this machine)                       this machine
#   linux-x86     $build/linux-x86       cmake/toolchains/linux-x86.cmake     qemu-i386
#   windows-x64   $build/windows-x64     cmake/toolchains/windows-x64.cmake   wine64
#   windows-x86   $build/windows-x86     cmake/toolchains/windows-x86.cmake   nothing here: built and checked only
#
# TARGETS (a space-separated list) picks some of them; the default is all four.

all_targets=(linux-x64 linux-x86 windows-x64 windows-x86)
read -r -a targets <<< "${TARGETS:-${all_targets[*]}}"

target_dir()
{
    if [ "$1" = linux-x64 ]; then echo "$build"; else echo "$build/$1"; fi
}

target_plugin()
{
    case "$1" in
        windows-*) echo "$(target_dir "$1")/Corvallane_artefacts/Release/VST/Corvallane.dll" ;;
        *)         echo "$(target_dir "$1")/Corvallane_artefacts/Release/VST/Corvallane.so" ;;
    esac
}

# Runs one of the target's programs, or fails for a target nothing here can run.
run_on_target()
{
    local target="$1"; shift
    case "$target" in
        linux-x64)   "$@" ;;
        linux-x86)   /usr/bin/qemu-i386 "$@" ;;
        windows-x64) "$root/cmake/toolchains/wine64-run.sh" "$(target_dir "$target")/wine" "$@" ;;
        *)           echo "nothing on this machine runs $target" >&2; return 1 ;;
    esac
}

can_run_target()
{
    [ "$1" != windows-x86 ]
}

build_target()
{
    local target="$1" jobs="$2" dir toolchain=()
    dir="$(target_dir "$target")"
    [ "$target" = linux-x64 ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$target.cmake")

    local start
    start=$(date +%s)
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${toolchain[@]}"
    cmake --build "$dir" --parallel "$jobs"
    echo "($target: configured and built in $(( $(date +%s) - start )) s with $jobs jobs)"
}

# The builds run side by side, each into its own log, shown when it ends: one
# build alone leaves most cores idle for much of its time, waiting on the
# framework's few long compile units. Twice as many jobs as cores in all.
build_targets()
{
    local logs="$build/logs" jobs pids=() i status=0
    jobs=$(( 2 * $(nproc) / ${#targets[@]} ))
    [ "$jobs" -ge 1 ] || jobs=1
    mkdir -p "$logs"

    for i in "${!targets[@]}"; do
        build_target "${targets[$i]}" "$jobs" > "$logs/${targets[$i]}.log" 2>&1 &
        pids+=($!)
    done

    for i in "${!targets[@]}"; do
        if wait "${pids[$i]}"; then
            echo "=== ${targets[$i]} built: $(target_dir "${targets[$i]}")"
        else
            echo "=== ${targets[$i]} FAILED to build"
            status=1
        fi
        cat "$logs/${targets[$i]}.log"
    done

    return $status
}
