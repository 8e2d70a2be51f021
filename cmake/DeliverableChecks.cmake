# Checks of the plug-in's binary file, for every target, the ones this machine
# cannot run included: its format, the entry points it exports and, for DLLs,
# that it imports nothing but system DLLs.

if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(_format pei-x86-64)
elseif(WIN32)
    set(_format pei-i386)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(_format elf64-x86-64)
else()
    set(_format elf32-i386)
endif()

set(_check ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:Corvallane_VST> -DOBJDUMP=${CMAKE_OBJDUMP})
set(_script ${CMAKE_CURRENT_LIST_DIR}/CheckDeliverable.cmake)

add_test(NAME DeliverableFile.Format COMMAND ${_check} -DCHECK=format -DEXPECTED=${_format} -P ${_script})
add_test(NAME DeliverableFile.ExportsVSTPluginMain COMMAND ${_check} -DCHECK=export -DEXPECTED=VSTPluginMain -P ${_script})

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_test(NAME DeliverableFile.ExportsMain COMMAND ${_check} -DCHECK=export -DEXPECTED=main -DPENDING=${MINGW} -P ${_script})

    # TODO: the framework exports "main" on 32-bit Windows only for MSVC; the
    # identity layer will export it on every 32-bit target. Until then its
    # absence here is reported as skipped, not failed; drop PENDING then.
    set_tests_properties(DeliverableFile.ExportsMain PROPERTIES SKIP_REGULAR_EXPRESSION "PENDING: ")
endif()

if(WIN32)
    add_test(NAME DeliverableFile.ImportsOnlySystemDlls COMMAND ${_check} -DCHECK=imports -P ${_script})
endif()

unset(_check)
unset(_script)
unset(_format)
