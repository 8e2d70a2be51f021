# The plug-in's face towards VST 2.4 hosts (HostInterface.cpp). That file compiles
# the framework's VST 2.4 client itself, so the framework's own copy of the client
# source is left out here, and each plug-in binary exports its entry points only.
# Included from the top level, where the plug-in target is made.

get_target_property(corvallane_vst2_client_sources juce_audio_plugin_client_VST INTERFACE_SOURCES)
list(FILTER corvallane_vst2_client_sources INCLUDE REGEX "juce_audio_plugin_client_VST2\\.cpp$")
set(corvallane_host_interface_source "${CMAKE_CURRENT_LIST_DIR}/HostInterface.cpp")

# The host interface compiled against the shared code of `plugin` (its settings
# and flags), as the object library `name`. The framework's own copy of the
# client is then left out of every plug-in binary made in the calling directory.
function(corvallane_host_interface_library name plugin)
    set_source_files_properties(${corvallane_vst2_client_sources} PROPERTIES HEADER_FILE_ONLY TRUE)

    add_library(${name} OBJECT "${corvallane_host_interface_source}")
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${plugin},INCLUDE_DIRECTORIES>)
    target_link_libraries(${name} PRIVATE ${plugin} juce::juce_audio_plugin_client_VST)
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

corvallane_host_interface_library(corvallane_host_interface Corvallane)

# ELF libraries export every default-visibility symbol; keep to the entry points,
# `main` on 32-bit builds only. (Windows DLLs export what is marked for export.)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(corvallane_exports "VSTPluginMain;")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        string(APPEND corvallane_exports " main;")
    endif()
    set(corvallane_export_map "${CMAKE_CURRENT_BINARY_DIR}/corvallane-exports.map")
    file(CONFIGURE OUTPUT "${corvallane_export_map}"
        CONTENT "{\n    global: ${corvallane_exports}\n    local: *;\n};\n")
endif()

# Makes `target` a VST 2.4 plug-in binary with a host interface library (by
# default the one built against the plug-in's own code).
function(corvallane_add_host_interface target)
    set(library corvallane_host_interface)
    if(ARGC GREATER 1)
        set(library ${ARGV1})
    endif()
    target_link_libraries(${target} PRIVATE ${library})

    if(corvallane_export_map)
        target_link_options(${target} PRIVATE "LINKER:--version-script=${corvallane_export_map}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${corvallane_export_map}")
    endif()
endfunction()

corvallane_add_host_interface(Corvallane_VST)
