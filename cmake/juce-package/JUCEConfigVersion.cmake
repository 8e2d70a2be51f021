# Debian's version file for the framework also pins the size of a pointer to the
# build machine's, which turns every 32-bit target away. The modules are
# source code built with the target's compiler, so only the version matters.
set(PACKAGE_VERSION 7.0.5)

if(PACKAGE_FIND_VERSION_MAJOR EQUAL 7 AND PACKAGE_FIND_VERSION_MINOR EQUAL 0 AND PACKAGE_FIND_VERSION_PATCH EQUAL 5)
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
    set(PACKAGE_VERSION_EXACT TRUE)
else()
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
endif()
