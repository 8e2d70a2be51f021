// Force-included into the framework's graphics module on MinGW. Its JPEG loader
// names jpeglibNamespace::boolean, which only the framework's bundled copy of
// libjpeg declares there; with the system's copy the type comes from Windows'
// rpcndr.h instead. On Windows libjpeg's boolean is an unsigned char (jconfig.h).
#pragma once

namespace juce { namespace jpeglibNamespace { typedef unsigned char boolean; } }
