#pragma once

#include "CorvallaneBinaryData.h"

// The editor's pictures as compiled in from resources/. The lengths come from the
// generated data, so redrawn artwork needs no change here.
namespace EmbeddedImages
{
inline const char* const& knobPng = CorvallaneBinaryData::knob_png;
constexpr int knobPngSize = CorvallaneBinaryData::knob_pngSize;

inline const char* const& pointerPng = CorvallaneBinaryData::pointer_png;
constexpr int pointerPngSize = CorvallaneBinaryData::pointer_pngSize;

inline const char* const& backgroundPng = CorvallaneBinaryData::background_png;
constexpr int backgroundPngSize = CorvallaneBinaryData::background_pngSize;

inline const char* const& bypassPng = CorvallaneBinaryData::bypass_png;
constexpr int bypassPngSize = CorvallaneBinaryData::bypass_pngSize;

inline const char* const& driveIndicatorPng = CorvallaneBinaryData::driveIndicator_png;
constexpr int driveIndicatorPngSize = CorvallaneBinaryData::driveIndicator_pngSize;

inline const char* const& morePng = CorvallaneBinaryData::more_png;
constexpr int morePngSize = CorvallaneBinaryData::more_pngSize;
} // namespace EmbeddedImages
