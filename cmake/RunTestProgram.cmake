cmake_minimum_required(VERSION 3.22)

# Runs one GoogleTest program as a single ctest entry (under an emulator every
# start costs seconds) and passes only when the program really ran its tests:
# it exits with 0, its summary counts at least one test, every test passed or
# was skipped, and the skipped ones are exactly those named (cases this build
# skips by design, as the native build does).
#
#   cmake [-DEXPECTED_SKIPS=Suite.Case,...] -P RunTestProgram.cmake -- [emulator...] program [arguments...]

set(command "")
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(seen_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(seen_separator TRUE)
    endif()
endforeach()

if("${command}" STREQUAL "")
    message(FATAL_ERROR "no program given after --")
endif()

# Every test of the program, whatever the caller's environment selects.
foreach(variable GTEST_FILTER GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX)
    unset(ENV{${variable}})
endforeach()

execute_process(COMMAND ${command}
                OUTPUT_VARIABLE out ERROR_VARIABLE out
                ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE
                RESULT_VARIABLE result)

# Windows programs end their lines with CR LF.
string(REPLACE "\r" "" out "${out}")

if(NOT result EQUAL 0)
    message(FATAL_ERROR "the program exited with ${result}")
endif()

if(NOT out MATCHES "\\[==========\\] ([0-9]+) tests? from [0-9]+ test suites? ran")
    message(FATAL_ERROR "no GoogleTest summary in the program's output")
endif()
set(ran ${CMAKE_MATCH_1})

set(passed 0)
if(out MATCHES "\\[  PASSED  \\] ([0-9]+) tests?\\.")
    set(passed ${CMAKE_MATCH_1})
endif()

# The summary lists each skipped case on a line of its own.
string(REGEX MATCHALL "\\[  SKIPPED \\] [A-Za-z0-9_/.]+\n" skipped "${out}")
string(REGEX REPLACE "\\[  SKIPPED \\] ([A-Za-z0-9_/.]+)\n" "\\1" skipped "${skipped}")
list(LENGTH skipped skipped_count)
list(SORT skipped)

string(REPLACE "," ";" expected "${EXPECTED_SKIPS}")
list(SORT expected)

if(ran EQUAL 0)
    message(FATAL_ERROR "the program ran no tests")
endif()

math(EXPR accounted "${passed} + ${skipped_count}")
if(NOT accounted EQUAL ran)
    message(FATAL_ERROR "${ran} tests ran, but ${passed} passed and ${skipped_count} were skipped")
endif()

if(NOT "${skipped}" STREQUAL "${expected}")
    message(FATAL_ERROR "skipped: [${skipped}]; expected to skip: [${expected}]")
endif()

message("${ran} tests ran: ${passed} passed, ${skipped_count} skipped as expected")
