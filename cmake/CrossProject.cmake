# Included by the cross toolchains at the end of the project's project() call:
# what a target other than the build machine needs before the project's own
# CMake code runs.

# GoogleTest compiled for the target from Debian's sources; find_package(GTest)
# in the tests resolves to it.
include(FetchContent)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-extra.cmake" [=[
foreach(_gtest_target gtest gtest_main gmock gmock_main)
    if(TARGET ${_gtest_target} AND NOT TARGET GTest::${_gtest_target})
        add_library(GTest::${_gtest_target} ALIAS ${_gtest_target})
    endif()
endforeach()
if(NOT TARGET GTest::GTest)
    add_library(GTest::GTest ALIAS gtest)
    add_library(GTest::Main ALIAS gtest_main)
endif()
]=])

if(WIN32)
    # Static libpng and libjpeg for the target (Debian has no mingw builds).
    if(NOT EXISTS "${CORVALLANE_DEPS_PREFIX}/.complete")
        message(STATUS "Building libpng and libjpeg for ${CORVALLANE_MINGW_TRIPLET} in ${CORVALLANE_DEPS_PREFIX}")
        execute_process(
            COMMAND "${CMAKE_CURRENT_LIST_DIR}/../tools/build-mingw-deps.sh" "${CMAKE_TOOLCHAIN_FILE}" "${CORVALLANE_DEPS_PREFIX}"
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "tools/build-mingw-deps.sh failed (${result})")
        endif()
    endif()
endif()
