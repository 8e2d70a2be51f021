# Shared part of the two Windows toolchains; CORVALLANE_MINGW_TRIPLET names the target.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${CORVALLANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVALLANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${CORVALLANE_MINGW_TRIPLET}-windres)

# libpng and libjpeg for the target, built by tools/build-mingw-deps.sh.
set(CORVALLANE_DEPS_PREFIX "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Static libraries built for the target")

set(CMAKE_FIND_ROOT_PATH /usr/${CORVALLANE_MINGW_TRIPLET} "${CORVALLANE_DEPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ZLIB_USE_STATIC_LIBS ON)

# Hosts load the DLL on machines with no compiler runtime: libgcc, libstdc++,
# winpthread and the image libraries all go in statically, leaving only
# system DLLs to import.
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The static runtime libraries bring their debug sections along; a host has no
# use for them (they are 40% of the plug-in's file).
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT -s)

include("${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake")
