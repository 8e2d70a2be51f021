cmake_minimum_required(VERSION 3.22)

# One check of the plug-in's binary file, run as
#   cmake -DBINARY=<file> -DOBJDUMP=<objdump> -DCHECK=<format|export|imports> [-DEXPECTED=...] -P CheckDeliverable.cmake

# The DLLs that every Windows installation has; anything else (the compiler's
# runtime, zlib, libpng...) would have to ship beside the plug-in.
set(system_dlls
    advapi32 comctl32 comdlg32 dwmapi dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 opengl32
    rpcrt4 shell32 shlwapi user32 uxtheme version wininet winmm ws2_32 wsock32)

function(run_objdump flags out_var)
    execute_process(COMMAND "${OBJDUMP}" ${flags} "${BINARY}"
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} ${flags} ${BINARY} failed: ${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${BINARY}")
    message(FATAL_ERROR "no such file: ${BINARY}")
endif()

if(CHECK STREQUAL "format")
    run_objdump(-f out)
    if(NOT out MATCHES "file format ${EXPECTED}\n")
        message(FATAL_ERROR "${BINARY} is not ${EXPECTED}:\n${out}")
    endif()
    message(STATUS "${BINARY}: ${EXPECTED}")

elseif(CHECK STREQUAL "export")
    if(BINARY MATCHES "\\.dll$")
        # The export table lists "[ordinal] name" lines.
        run_objdump(-p out)
        string(REGEX MATCH "\n[\t ]*\\[ *[0-9]+\\] ${EXPECTED}\n" found "${out}")
    else()
        # A defined, global function in the dynamic symbol table.
        run_objdump(-T out)
        string(REGEX MATCH "\n[0-9a-f]+ g +DF [^\n]*\\.text[^\n]* ${EXPECTED}\n" found "${out}")
    endif()
    if(NOT found)
        message(FATAL_ERROR "${BINARY} does not export ${EXPECTED}")
    endif()
    message(STATUS "${BINARY} exports ${EXPECTED}")

elseif(CHECK STREQUAL "imports")
    run_objdump(-p out)
    string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${out}")
    if(NOT lines)
        message(FATAL_ERROR "${BINARY} has no import table")
    endif()
    set(foreign "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
        string(TOLOWER "${dll}" name)
        string(REGEX REPLACE "\\.dll$" "" name "${name}")
        if(NOT name IN_LIST system_dlls)
            list(APPEND foreign "${dll}")
        endif()
        message(STATUS "${line}")
    endforeach()
    if(foreign)
        message(FATAL_ERROR "${BINARY} needs DLLs that Windows does not have: ${foreign}")
    endif()

else()
    message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
