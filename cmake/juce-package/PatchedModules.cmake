# JUCE 7.0.5 does not compile for 32-bit MinGW: juce_win32_ComSmartPtr.h sends
# that one compiler down its fallback path for __uuidof, whose template
# specialisations then land in the wrong namespace. 32-bit MinGW has __uuidof
# like the 64-bit one, so the patch drops that one condition.
#
# A header that the framework includes by a relative path cannot be replaced
# through the include path, so the build lays out a module tree of links to
# Debian's files with the one patched copy among them.

function(juce_patched_module_tree source tree out_var)
    set(header juce_core/native/juce_win32_ComSmartPtr.h)
    set(condition "#if (JUCE_MINGW && JUCE_32BIT) || (! defined (_MSC_VER) && ! defined (__uuidof))")
    set(patched "#if (! defined (_MSC_VER) && ! defined (__uuidof))")

    file(READ "${source}/${header}" text)
    string(FIND "${text}" "${condition}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${source}/${header} has changed; revisit cmake/juce-package/PatchedModules.cmake")
    endif()
    string(REPLACE "${condition}" "${patched}" text "${text}")

    # Every directory on the way to the header is real; everything else links back.
    get_filename_component(header_dir "${header}" DIRECTORY)
    set(real_dirs "")
    set(dir "${header_dir}")
    while(dir)
        list(APPEND real_dirs "${dir}")
        get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()

    set(dirs_to_fill "")
    list(APPEND dirs_to_fill "" ${real_dirs})
    foreach(dir IN LISTS dirs_to_fill)
        file(MAKE_DIRECTORY "${tree}/${dir}")
        file(GLOB entries RELATIVE "${source}/${dir}" "${source}/${dir}/*")
        foreach(entry IN LISTS entries)
            if(dir)
                set(rel "${dir}/${entry}")
            else()
                set(rel "${entry}")
            endif()
            if(rel IN_LIST real_dirs OR rel STREQUAL header)
                continue()
            endif()
            if(NOT IS_SYMLINK "${tree}/${rel}")
                file(CREATE_LINK "${source}/${rel}" "${tree}/${rel}" SYMBOLIC)
            endif()
        endforeach()
    endforeach()

    # Rewritten only when it changes, so that nothing recompiles needlessly.
    file(WRITE "${CMAKE_BINARY_DIR}/CMakeFiles/patched-header.h" "${text}")
    configure_file("${CMAKE_BINARY_DIR}/CMakeFiles/patched-header.h" "${tree}/${header}" COPYONLY)

    set(${out_var} "${tree}" PARENT_SCOPE)
endfunction()
