# Debian's framework package as the cross builds use it: Debian's own CMake
# helpers, juceaide and modules, with two changes for targets other than the
# build machine:
# - 32-bit MinGW compiles against a module tree in the build folder that is
#   Debian's, file for file, except for one patched header (see below);
# - Windows targets link the image and compression libraries that Debian strips
#   from the modules, built for the target (and one declaration that the
#   framework's JPEG loader expects from its own copy of libjpeg).

file(GLOB _juce_system_config_dir LIST_DIRECTORIES true "/usr/lib/*/cmake/JUCE-7.0.5")
if(NOT EXISTS "${_juce_system_config_dir}/JUCEUtils.cmake")
    message(FATAL_ERROR "Debian's JUCE 7.0.5 CMake files are missing (package juce-modules-source)")
endif()

set(_juce_modules_source /usr/share/juce/modules)

include("${_juce_system_config_dir}/LV2_HELPER.cmake")

if(NOT TARGET juce::juceaide)
    add_executable(juce::juceaide IMPORTED)
    set_target_properties(juce::juceaide PROPERTIES
        IMPORTED_LOCATION "${_juce_system_config_dir}/../../juce/juceaide")
endif()

set(_juce_modules_dir "${_juce_modules_source}")

if(MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    include("${CMAKE_CURRENT_LIST_DIR}/PatchedModules.cmake")
    juce_patched_module_tree("${_juce_modules_source}" "${CMAKE_BINARY_DIR}/juce-modules" _juce_modules_dir)
endif()

set(JUCE_MODULES_DIR "${_juce_modules_dir}" CACHE INTERNAL "The path to JUCE modules")

include("${_juce_system_config_dir}/JUCEModuleSupport.cmake")
include("${_juce_system_config_dir}/JUCEUtils.cmake")

set(_juce_modules
    juce_analytics juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_plugin_client
    juce_audio_processors juce_audio_utils juce_box2d juce_core juce_cryptography juce_data_structures
    juce_dsp juce_events juce_graphics juce_gui_basics juce_gui_extra juce_opengl juce_osc
    juce_product_unlocking juce_video)

foreach(_juce_module IN LISTS _juce_modules)
    if(NOT TARGET ${_juce_module})
        juce_add_module("${_juce_modules_dir}/${_juce_module}" ALIAS_NAMESPACE juce)
    endif()
endforeach()

if(WIN32 AND NOT TARGET PNG::PNG)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_link_libraries(juce_core INTERFACE ZLIB::ZLIB)
    target_link_libraries(juce_graphics INTERFACE PNG::PNG JPEG::JPEG)
    set_source_files_properties("${_juce_modules_dir}/juce_graphics/juce_graphics.cpp" PROPERTIES
        COMPILE_OPTIONS "-include;${CMAKE_CURRENT_LIST_DIR}/MingwJpegBoolean.h")
endif()

unset(_juce_modules)
unset(_juce_module)
unset(_juce_modules_dir)
unset(_juce_modules_source)
unset(_juce_system_config_dir)
