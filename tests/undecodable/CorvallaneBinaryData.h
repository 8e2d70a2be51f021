#pragma once

// Stand-in for the generated image data: bytes that are no picture at all, for
// tests of how the editor copes when a picture fails to decode.
namespace CorvallaneBinaryData
{
extern const char* knob_png;
const int knob_pngSize = 16;
extern const char* pointer_png;
const int pointer_pngSize = 16;
extern const char* background_png;
const int background_pngSize = 16;
extern const char* bypass_png;
const int bypass_pngSize = 16;
extern const char* driveIndicator_png;
const int driveIndicator_pngSize = 16;
extern const char* more_png;
const int more_pngSize = 16;
} // namespace CorvallaneBinaryData
