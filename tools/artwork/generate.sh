#!/usr/bin/env bash
# Redraws the editor's six images into resources/ with the generator in this
# folder. Run it after changing the artwork code, look at the pictures (and at
# the preview: generate.sh --preview /tmp/face.png), then commit the PNG files
# with the code.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${ARTWORK_BUILD_DIR:-$root/build-artwork}"

"$root/tools/install-deps.sh"

# The lettering's typeface, loaded by the generator from its files.
if ! dpkg-query -W -f='${Status}' fonts-routed-gothic 2>/dev/null | grep -q "install ok installed"; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends fonts-routed-gothic
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel
"$build/corvallane_artwork_artefacts/Release/corvallane_artwork" "$root/resources" "$@"
ls -l "$root"/resources/*.png
