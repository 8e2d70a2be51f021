#!/bin/sh
# The Windows x86-64 build's emulator: runs a program under wine64 in the build's
# own Wine prefix.
#
#   wine64-run.sh <prefix> <program> [arguments...]
#
# Wine starts its background services with the first program of a session, and
# they inherit that program's output; ctest would count that program as running
# until the whole session ends. So the first caller opens the session itself,
# detached from everyone's output, and keeps it 30 s past its last program.
set -e
export WINEPREFIX="$1"
export WINEDEBUG="${WINEDEBUG:--all}"
shift
wine=/usr/lib/wine

# The prefix must exist before the server starts: the server is found by the
# prefix directory, and one that fails to start leaves new programs racing to
# create the prefix and its server.
mkdir -p "$WINEPREFIX"
(
    flock 9
    # Exit code 2: a server for this prefix is already running.
    if "$wine/wineserver" -p30 < /dev/null > /dev/null 2>&1; then
        "$wine/wine64" cmd /c exit < /dev/null > /dev/null 2>&1 || true
    fi
) 9> "$WINEPREFIX.lock"

exec "$wine/wine64" "$@"
