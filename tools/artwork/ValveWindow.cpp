/*
 * Paints a framed window that shows a valve behind steel bars. valveWindow first draws a bevelled
 * rim from a drop shadow and three nested rounded rectangles. It then clips to the rounded opening
 * and paints, in order, the valve, the heater glow when lit, the grille and a shadow along the top
 * edge. heaterGlow writes directly to the pixels of `image` through BitmapData, bypassing the clip
 * and transform of g. That means g must be drawing into that same image in the same coordinates.
 * Because the glow comes before the grille, the bars stay dark in front of the light.
 */
#include "Fittings.h"
#include "Shading.h"

namespace artwork
{
namespace
{
using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Path;
using Pt = juce::Point<float>;
using Rf = juce::Rectangle<float>;

// A small double triode behind the grille, cold.
void valve (Graphics& g, Rf opening, bool lit)
{
    auto cx = opening.getCentreX();
    // A radius of 25 makes the tube 50 wide. domeTop sits 2 below the opening.
    const float glassR = 25.0f, domeTop = opening.getY() + 2.0f;
    // heaterGlow centres its light using these same 27 and 8 offsets, so change both places
    // together.
    auto plateTop = opening.getY() + 27.0f, plateBottom = opening.getBottom() - 8.0f;

    // The cavity behind.
    g.setGradientFill (ColourGradient (Colour (0xff141210), cx, opening.getY(), Colour (0xff060505), cx, opening.getBottom(), false));
    g.fillRect (opening);

    // Glass envelope: a tube with a domed top, running down out of sight.
    Path glass;
    // The tube starts 10 below the opening, so the clip hides its open bottom.
    glass.startNewSubPath (cx - glassR, opening.getBottom() + 10.0f);
    glass.lineTo (cx - glassR, domeTop + glassR);
    // JUCE measures angles clockwise from twelve o'clock, so -π/2 to π/2 sweeps over the top from
    // the left side to the right, joining the two straight sides.
    glass.addCentredArc (cx, domeTop + glassR, glassR, glassR, 0.0f, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    glass.lineTo (cx + glassR, opening.getBottom() + 10.0f);

    g.setColour (Colour (0xe6201e1c));
    g.fillPath (glass);

    // Getter flash: a silver mirror inside the dome.
    ColourGradient getter (Colour (0xffb4b0a8), cx - 10.0f, domeTop + 2.0f, Colour (0xff34322f), cx + 8.0f, domeTop + 17.0f, false);
    g.setGradientFill (getter);
    Path dome;
    // This is a separate subpath, ±1.25 rad around the top. Closing it along the chord leaves a
    // cap-shaped mirror just inside the glass.
    dome.addCentredArc (cx, domeTop + glassR, glassR - 2.0f, glassR - 2.0f, 0.0f, -1.25f, 1.25f, true);
    dome.closeSubPath();
    g.fillPath (dome);

    // Mica spacers, support rods and the two halves of the anode.
    g.setColour (Colour (0xff6a665e));
    // The rods are 1.4 wide, spanning cx-18 to cx-16.6 and cx+16.6 to cx+18, so they mirror each
    // other about the centre.
    g.fillRect (cx - 18.0f, plateTop - 9.0f, 1.4f, opening.getBottom() - plateTop + 9.0f);
    g.fillRect (cx + 16.6f, plateTop - 9.0f, 1.4f, opening.getBottom() - plateTop + 9.0f);
    g.setColour (Colour (0xff9c968c));
    g.fillRoundedRectangle (cx - glassR + 3.0f, plateTop - 7.0f, 2.0f * glassR - 6.0f, 2.4f, 1.2f);
    g.fillRoundedRectangle (cx - glassR + 3.0f, plateBottom + 3.0f, 2.0f * glassR - 6.0f, 2.4f, 1.2f);

    for (auto side : { -1.0f, 1.0f })
    {
        // The plates run from cx-16 to cx-3 and from cx+3 to cx+16. That leaves a 6-wide gap for
        // the 5-wide cathode (cx-2.5 to cx+2.5).
        Rf plate (side < 0 ? cx - 16.0f : cx + 3.0f, plateTop, 13.0f, plateBottom - plateTop);
        ColourGradient metal (Colour (0xff3a3734), plate.getX(), 0.0f, Colour (0xff242220), plate.getRight(), 0.0f, false);
        // The highlight stop is mirrored at 0.3 and 0.7, so both plates are bright on their outer
        // halves.
        metal.addColour (side < 0 ? 0.3 : 0.7, Colour (0xff6a655e));
        g.setGradientFill (metal);
        g.fillRect (plate);
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        // Dark ribs every 4 units, starting 4 below the plate top and stopping 2 short of its
        // bottom.
        for (float y = plate.getY() + 4.0f; y < plate.getBottom() - 2.0f; y += 4.0f)
            g.fillRect (plate.getX(), y, plate.getWidth(), 1.0f);
    }

    // Cathode between the plates: grey when cold, bright orange when hot.
    Rf cathode (cx - 2.5f, plateTop - 2.0f, 5.0f, plateBottom - plateTop + 4.0f);
    g.setColour (lit ? Colour (0xffff500a) : Colour (0xff2c2927));
    g.fillRect (cathode);

    // Glass reflections: a bright streak on the left, a faint rim all round.
    auto shine = lit ? Colour (0xffffd0a0) : juce::Colours::white;
    g.setColour (shine.withAlpha (0.30f));
    g.fillRoundedRectangle (cx - glassR + 3.5f, domeTop + 10.0f, 2.6f, 54.0f, 1.3f);
    g.setColour (shine.withAlpha (0.14f));
    g.fillRoundedRectangle (cx + glassR - 6.0f, domeTop + 16.0f, 1.6f, 40.0f, 0.8f);
    g.setColour (shine.withAlpha (0.16f));
    g.strokePath (glass, juce::PathStrokeType (1.0f));
}

// The heater's light, added (screen blend) over the valve and the cavity: a
// hot core along the cathode in a wide orange halo.
void heaterGlow (juce::Image& image, Rf opening)
{
    // cy is midway between plateTop and plateBottom. For an opening 100 high, that gives cy = top
    // + 59.5.
    auto cx = opening.getCentreX(), cy = opening.getY() + 0.5f * (27.0f + opening.getHeight() - 8.0f);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    auto area = opening.getSmallestIntegerContainer();

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // Distances are measured from pixel centres.
            auto dx = (float) x + 0.5f - cx, dy = (float) y + 0.5f - cy;
            // Three elliptical Gaussians. The core is narrow (3.2) and tall (19) like the cathode,
            // and the halo and wide terms spread further out. At the centre each term is 1, so the
            // light is about (2.13, 0.64, 0.12).
            auto core = std::exp (-(dx * dx) / (3.2f * 3.2f) - (dy * dy) / (19.0f * 19.0f));
            auto halo = std::exp (-(dx * dx) / (17.0f * 17.0f) - (dy * dy) / (28.0f * 28.0f));
            auto wide = std::exp (-(dx * dx) / (48.0f * 48.0f) - (dy * dy) / (40.0f * 40.0f));
            Rgba light { 1.00f * core + 0.85f * halo + 0.28f * wide,
                         0.25f * core + 0.30f * halo + 0.09f * wide,
                         0.06f * core + 0.04f * halo + 0.02f * wide };
            auto c = fromColour (data.getPixelColour (x, y));
            // A screen blend, 1 - (1 - c)(1 - light), only ever brightens. Where clamped red
            // reaches 1, red saturates fully. Alpha is forced opaque.
            c = { 1.0f - (1.0f - c.r) * (1.0f - clamp01 (light.r)),
                  1.0f - (1.0f - c.g) * (1.0f - clamp01 (light.g)),
                  1.0f - (1.0f - c.b) * (1.0f - clamp01 (light.b)), 1.0f };
            data.setPixelColour (x, y, toColour (c));
        }
    }
}

// Blackened steel bars in front of the valve.
void grille (Graphics& g, Rf opening, bool lit)
{
    const int bars = 10;   // an even count leaves the cathode in a gap
    // For a width of 100 the pitch is 10, and bar centres fall at 5, 15, … 95.
    auto pitch = opening.getWidth() / (float) bars;

    for (int i = 0; i < bars; ++i)
    {
        // The -1.25 centres each 2.5-wide bar on its slot.
        auto x = opening.getX() + pitch * ((float) i + 0.5f) - 1.25f;
        Rf bar (x, opening.getY(), 2.5f, opening.getHeight());
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRect (bar.translated (1.5f, 0.0f));

        ColourGradient metal (Colour (0xff1a1816), bar.getX(), 0.0f, Colour (0xff0e0d0c), bar.getRight(), 0.0f, false);
        metal.addColour (0.3, Colour (0xff5c5851));
        g.setGradientFill (metal);
        g.fillRect (bar);
        if (lit)   // the edges facing the valve catch its light
        {
            // Bars left of centre light their right edge and the rest their left, so each lit edge
            // faces the valve.
            auto towards = (bar.getCentreX() < opening.getCentreX()) ? bar.getRight() - 0.7f : bar.getX();
            // With 10 bars, the outermost bars get near = 0.1 (alpha 0.145) and the innermost near
            // = 0.9 (alpha 0.505).
            auto near = 1.0f - std::abs (bar.getCentreX() - opening.getCentreX()) / (opening.getWidth() * 0.5f);
            g.setColour (Colour (0xffffa050).withAlpha (0.1f + 0.45f * near));
            g.fillRect (towards, bar.getY(), 0.7f, bar.getHeight());
        }
    }
}

} // namespace

void valveWindow (Graphics& g, juce::Image& image, Rf bounds, Rf opening, bool lit)
{
    auto frame = bounds.reduced (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    // A drop shadow offset down and right, then outer, middle and inner rims with alternating
    // gradients, which reads as a bevel.
    g.fillRoundedRectangle (frame.translated (0.8f, 1.6f), 9.0f);
    g.setGradientFill (ColourGradient (Colour (0xffb4afa6), frame.getX(), frame.getY(), Colour (0xff2e2c29), frame.getRight(), frame.getBottom(), false));
    g.fillRoundedRectangle (frame, 9.0f);
    g.setGradientFill (ColourGradient (Colour (0xff2a2826), 0.0f, frame.getY() + 2.0f, Colour (0xff8e8a82), 0.0f, frame.getBottom() - 2.0f, false));
    g.fillRoundedRectangle (frame.reduced (1.6f), 7.5f);
    g.setGradientFill (ColourGradient (Colour (0xff55524d), frame.getX(), frame.getY(), Colour (0xff24221f), frame.getRight(), frame.getBottom(), false));
    g.fillRoundedRectangle (frame.reduced (3.0f), 6.5f);

    {
        // Restores the clip at the end of the block, so the outline below is not clipped by the
        // window.
        Graphics::ScopedSaveState state (g);
        Path window;
        window.addRoundedRectangle (opening, 4.0f);
        g.reduceClipRegion (window);
        valve (g, opening, lit);
        if (lit)
            heaterGlow (image, opening);
        grille (g, opening, lit);

        // Darkness fading out over 9 units from the top, as if cast by the rim.
        g.setGradientFill (ColourGradient (juce::Colours::black.withAlpha (0.85f), 0.0f, opening.getY(),
                                           juce::Colours::transparentBlack, 0.0f, opening.getY() + 9.0f, false));
        g.fillRect (opening);
    }
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (opening.expanded (0.5f), 4.5f, 1.0f);
}
} // namespace artwork
