#!/usr/bin/env bash
# Installs what the three cross builds need on a fresh Debian 12 machine:
#   Linux x86      g++-multilib and the framework's :i386 libraries; qemu-i386 runs the tests
#   Windows x64    the posix-threads mingw-w64 compilers and zlib; wine64 runs the tests
#   Windows x86    the i686 mingw-w64 compilers and zlib (built, not run)
# and a source entry for Debian's own libpng and libjpeg-turbo, which
# tools/build-mingw-deps.sh compiles for the two Windows targets.
set -euo pipefail

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

packages=(
    g++-multilib
    libfreetype-dev:i386 libfontconfig-dev:i386 libpng-dev:i386 libjpeg-dev:i386 zlib1g-dev:i386
    libx11-dev:i386 libxext-dev:i386 libxrandr-dev:i386 libxinerama-dev:i386 libxcursor-dev:i386
    qemu-user
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
    gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix
    libz-mingw-w64-dev
    wine64
    dpkg-dev                         # apt-get source unpacks with dpkg-source
    googletest                       # /usr/src/googletest, compiled for each target
)

update=false

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo_cmd dpkg --add-architecture i386
    update=true
fi

# apt-get source needs a source entry. The release suite only: its point
# releases carry the security fixes, and the security archive's source pool is
# not reachable from every machine.
src_list=/etc/apt/sources.list.d/corvallane-src.sources
src_entry="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
if [ "$(cat "$src_list" 2>/dev/null)" != "$src_entry" ]; then
    printf '%s\n' "$src_entry" | $sudo_cmd tee "$src_list" > /dev/null
    update=true
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    update=true
fi

if $update; then
    $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update -q
fi

if [ ${#missing[@]} -gt 0 ]; then
    # The :i386 libraries must match their amd64 twins exactly; apt upgrades the
    # amd64 ones where the security suite is ahead.
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 install -y -q \
        --no-install-recommends "${missing[@]}"
fi
