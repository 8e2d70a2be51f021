/*
 * Turns strings into filled outlines for the panel artwork. Font files are read straight into
 * typefaces. Text is laid out as glyph outlines and shifted to an anchor by its measured width. A
 * minus-infinity mark is built from a minus glyph plus a drawn figure of eight. engrave paints any
 * such outline as an inlay, with offset dark and light copies under the ink.
 */
#include "Text.h"

#include <stdexcept>

namespace artwork
{
namespace
{
juce::Typeface::Ptr loadFace (const char* path)
{
    juce::MemoryBlock data;
    // An unreadable or empty file throws, so rendering stops rather than falling back to some
    // other face.
    if (! juce::File (path).loadFileAsData (data) || data.getSize() == 0)
        throw std::runtime_error (std::string ("font file missing: ") + path + " (install fonts-routed-gothic)");
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

float placeX (float x, float width, Align align)
{
    // With x = 100 and width 40: left gives 100, centre gives 80, right gives 60.
    return align == Align::left ? x : (align == Align::centre ? x - width * 0.5f : x - width);
}
} // namespace

Typefaces Typefaces::load()
{
    return { loadFace ("/usr/share/fonts/truetype/routed-gothic/routed-gothic.ttf"),
             loadFace ("/usr/share/fonts/truetype/routed-gothic/routed-gothic-wide.ttf") };
}

juce::Path textPath (const juce::Font& font, const juce::String& text, float x, float baseline, Align align)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // Passing -1 measures every glyph, and true counts whitespace, so trailing spaces widen the
    // text.
    auto width = glyphs.getBoundingBox (0, -1, true).getWidth();
    // Tracking adds space after the last letter too; that space is no part of the word.
    width -= font.getExtraKerningFactor() * font.getHeight();

    juce::Path path;
    glyphs.createPath (path);
    // The glyphs were laid out with their baseline at y = 0, so this translation puts the baseline
    // at `baseline`.
    path.applyTransform (juce::AffineTransform::translation (placeX (x, width, align), baseline));
    return path;
}

juce::Path minusInfinityPath (const juce::Font& font, float x, float baseline, Align align)
{
    // Laid out at the origin so that minusBox holds the glyph's own metrics: side bearing, height
    // and vertical centre.
    auto minus = textPath (font, "-", 0.0f, 0.0f, Align::left);
    auto minusBox = minus.getBounds();
    auto stroke = minusBox.getHeight();                 // the face's stroke weight
    // Everything scales with font height. At height 10 the gap is 0.8 and the loop is 4 high and
    // 9.2 wide.
    auto gap = font.getHeight() * 0.08f;
    auto loopHeight = font.getHeight() * 0.40f;
    auto loopWidth = loopHeight * 2.3f;

    // A figure of eight lying down (a lemniscate, whose height is its width over
    // 2√2 unless stretched), centred on the minus sign's height.
    juce::Path eight;
    auto cy = minusBox.getCentreY();
    auto cx = minusBox.getRight() + gap + loopWidth * 0.5f;
    const int steps = 96;
    for (int i = 0; i <= steps; ++i)
    {
        auto t = juce::MathConstants<float>::twoPi * (float) i / (float) steps;
        // Bernoulli's lemniscate. y's factor peaks at 1/(2√2), so the 1.414 makes the curve's
        // height loopHeight - stroke. Stroking then adds stroke/2 on each side, giving an outer
        // size of exactly loopHeight by loopWidth.
        auto d = 1.0f + std::sin (t) * std::sin (t);
        juce::Point<float> p { cx + (loopWidth - stroke) * 0.5f * std::cos (t) / d,
                               cy + (loopHeight - stroke) * 1.414f * std::sin (t) * std::cos (t) / d };
        if (i == 0) eight.startNewSubPath (p); else eight.lineTo (p);
    }
    eight.closeSubPath();

    juce::Path result;
    // The loop is stroked as wide as the minus is tall, so both share one weight.
    juce::PathStrokeType (stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (result, eight);
    result.addPath (minus);

    auto width = minusBox.getWidth() + gap + loopWidth;
    // Subtracting minusBox.getX() drops the minus's side bearing, so the visible left edge of the
    // mark lands at the placed x.
    result.applyTransform (juce::AffineTransform::translation (placeX (x, width, align) - minusBox.getX(), baseline));
    return result;
}

void engrave (juce::Graphics& g, const juce::Path& path, juce::Colour ink)
{
    // The light copy sits 0.8 lower and the dark copy 0.7 higher, and the ink is painted last, so
    // only thin lips of each show at the edges.
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, -0.7f));
    g.setColour (ink);
    g.fillPath (path);
}
} // namespace artwork
