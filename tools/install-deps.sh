#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    juce-modules-source              # JUCE 7.0.5: CMake config and modules
    libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth
    clang libclang-rt-14-dev llvm-14   # the state-block fuzzer: libFuzzer, sanitizers, symbolizer

    libxtst-dev zlib1g-dev fonts-dejavu-core   # editor tests: injected pointer input, screenshots, label text
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -q
    # No recommends: they would pull in third-party VST headers we must not build against.
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The cross builds' compilers, libraries and emulators.
"$(dirname "$0")/install-cross-deps.sh"
