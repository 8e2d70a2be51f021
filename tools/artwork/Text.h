#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's lettering: Routed Gothic, an engraving-machine face, loaded from
// its font files so that no font matching can pick another one.
namespace artwork
{
struct Typefaces
{
    juce::Typeface::Ptr regular, wide;

    // Throws std::runtime_error naming the file that is missing.
    static Typefaces load();
};

enum class Align { left, centre, right };

// The outline of one line of text with its baseline at `baseline`, placed
// left of, centred on or right of `x` by its advance width.
juce::Path textPath (const juce::Font& font, const juce::String& text, float x, float baseline, Align align);

// "-∞": the face has no infinity sign, so it is drawn in the face's stroke.
juce::Path minusInfinityPath (const juce::Font& font, float x, float baseline, Align align);

// Cream infill in an engraved groove: a dark lip above, a faint light edge below.
void engrave (juce::Graphics& g, const juce::Path& path, juce::Colour ink);
} // namespace artwork
