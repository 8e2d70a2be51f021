# Windows x86 (32-bit): i686 mingw-w64 with POSIX threads. Nothing on the build
# machine runs it (no 32-bit Wine), so it has no emulator: only its binary file
# is checked.
set(CORVALLANE_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR X86)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")
