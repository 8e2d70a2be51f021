#!/usr/bin/env bash
# Builds static libpng and libjpeg for a Windows target from Debian's own
# source packages: Debian's JUCE leaves these libraries out of its modules and
# Debian has no mingw builds of them. zlib comes from libz-mingw-w64-dev.
#
#   build-mingw-deps.sh <toolchain file> <prefix>
#
# Needs the source entry and packages of tools/install-cross-deps.sh.
set -euo pipefail

toolchain="$(realpath "$1")"
prefix="$(realpath -m "$2")"
work="$prefix/work"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

rm -rf "$work" "$prefix/.complete"
mkdir -p "$work"
cd "$work"

# The release suite's versions, the ones the amd64 and :i386 builds link.
apt-get source -q libpng1.6/bookworm libjpeg-turbo/bookworm > sources.log 2>&1 || { cat sources.log; exit 1; }

common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

cmake -S libpng1.6-*/ -B png-build "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF > png-build.log 2>&1 \
    || { cat png-build.log; exit 1; }
cmake --build png-build --target install --parallel "$jobs" >> png-build.log 2>&1 || { cat png-build.log; exit 1; }

# The plug-in decodes no JPEG; the framework's loader only needs the library, so no SIMD (and no nasm).
cmake -S libjpeg-turbo-*/ -B jpeg-build "${common[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF > jpeg-build.log 2>&1 \
    || { cat jpeg-build.log; exit 1; }
cmake --build jpeg-build --target install --parallel "$jobs" >> jpeg-build.log 2>&1 || { cat jpeg-build.log; exit 1; }
# The framework's loader reads the library's internal declarations too, as
# Debian's libjpeg-dev allows.
cp libjpeg-turbo-*/jpegint.h "$prefix/include/"

touch "$prefix/.complete"
echo "libpng and libjpeg for $(basename "$toolchain" .cmake): $prefix"
