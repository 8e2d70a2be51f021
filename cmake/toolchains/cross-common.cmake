# Shared part of every cross toolchain.

# The framework's package through the project's wrapper (see its JUCEConfig.cmake).
set(JUCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../juce-package" CACHE PATH "")

# Only for the project itself, not for the libraries built with these files.
set(CMAKE_PROJECT_Corvallane_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/../CrossProject.cmake")
