# Windows x86-64: mingw-w64 with POSIX threads. The tests run under wine64.
set(CORVALLANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine64-run.sh" "${CMAKE_BINARY_DIR}/wine")
