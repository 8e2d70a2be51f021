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

# 32-bit hosts may look for `main`; on 32-bit Windows, which nothing here runs,
# this is the only check of it.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_test(NAME DeliverableFile.ExportsMain COMMAND ${_check} -DCHECK=export -DEXPECTED=main -P ${_script})
endif()

if(WIN32)
    add_test(NAME DeliverableFile.ImportsOnlySystemDlls COMMAND ${_check} -DCHECK=imports -P ${_script})
endif()

unset(_check)
unset(_script)
unset(_format)
