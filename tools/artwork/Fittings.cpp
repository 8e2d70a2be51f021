/*
 * Draws three of the panel's fittings (a toggle switch, a pilot lamp and the More key) straight
 * onto a juce::Graphics, each built as a stack of fills in which every later fill covers the
 * earlier ones. Each fitting goes in the same order: soft shadows, then the chrome mount, then the
 * moving or glowing part, then small highlights. The bool argument only changes colours and adds
 * glow layers, so the dark and lit drawings share their geometry. The lamp's facet colours come
 * from the Shading.h helpers rgb8, scaled and toColour. The functions share no state.
 */
#include "Fittings.h"
#include "Shading.h"

namespace artwork
{
using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Path;
using Pt = juce::Point<float>;
using Rf = juce::Rectangle<float>;

// A chrome bat-handle toggle on a hex nut.
void toggleSwitch (Graphics& g, Pt c, bool up)
{
    // Each of the four ellipses is 12% black and they overlap from the largest down (diameters 28,
    // 26, 24, 22), so the centre gets all four layers and the outer ring only one: a shadow that
    // fades outwards, offset down and right.
    for (int i = 4; i >= 1; --i)   // soft shadow of the nut on the plate
    {
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        g.fillEllipse (Rf (20.0f + (float) i * 2.0f, 20.0f + (float) i * 2.0f).withCentre (c.translated (1.0f, 2.5f)));
    }

    Path hex;
    hex.addPolygon (c, 6, 10.5f, juce::MathConstants<float>::pi / 6.0f);
    // The nut's gradient runs light at the upper left to dark at the lower right, which matches
    // the light from the upper left.
    g.setGradientFill (ColourGradient (Colour (0xffe0ddd6), c.x - 8, c.y - 10, Colour (0xff3e3c39), c.x + 8, c.y + 10, false));
    g.fillPath (hex);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (hex, juce::PathStrokeType (0.7f));

    auto washer = Rf (14.0f, 14.0f).withCentre (c);
    // The washer's gradient runs the other way from the nut's, dark above and light below.
    g.setGradientFill (ColourGradient (Colour (0xff55524e), c.x, c.y - 7, Colour (0xffc9c5bd), c.x, c.y + 7, false));
    g.fillEllipse (washer);
    auto bush = Rf (9.0f, 9.0f).withCentre (c);
    g.setGradientFill (ColourGradient (Colour (0xfff2efe8), c.x - 3, c.y - 4, Colour (0xff5e5b56), c.x + 3, c.y + 4, false));
    g.fillEllipse (bush);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (bush, 0.6f);

    // The bat: a tapered rod with a ball end, thrown up or down.
    auto dir = up ? -1.0f : 1.0f;
    // Screen y grows downwards, so up (dir -1) puts the tip 14 px above the pivot: with the pivot
    // at (807, 25) the tip is at (807, 11).
    auto tip = c.translated (0.0f, dir * 14.0f);
    Path bat;
    bat.startNewSubPath (c.x - 2.6f, c.y);
    bat.lineTo (tip.x - 1.7f, tip.y);
    bat.lineTo (tip.x + 1.7f, tip.y);
    bat.lineTo (c.x + 2.6f, c.y);
    bat.closeSubPath();
    // The ball is a second sub-path of the same path, so the shadows and the rod fill below cover
    // rod and ball together.
    bat.addEllipse (Rf (7.4f, 7.4f).withCentre (tip));

    // The same path is filled twice with offsets of (2, 2.6) and (3, 4) to make a shadow, before
    // the rod itself so that the rod covers it.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillPath (bat, juce::AffineTransform::translation (2.0f, 2.6f));
    g.setColour (juce::Colours::black.withAlpha (0.15f));
    g.fillPath (bat, juce::AffineTransform::translation (3.0f, 4.0f));

    // Both gradient points have y 0, so the bands run across the rod's width (c.x ± 3.7) whichever
    // way it is thrown: dark edges with a bright stripe left of the centre.
    ColourGradient rod (Colour (0xff3a3835), c.x - 3.7f, 0.0f, Colour (0xff3a3835), c.x + 3.7f, 0.0f, false);
    rod.addColour (0.3, Colour (0xfff7f5f0));
    rod.addColour (0.55, Colour (0xffa8a49c));
    g.setGradientFill (rod);
    g.fillPath (bat);
    ColourGradient ball (Colour (0xfffaf8f4), tip.x - 1.5f, tip.y - 1.5f, Colour (0xff4a4844), tip.x + 3.0f, tip.y + 3.5f, true);
    g.setGradientFill (ball);
    // The ball is filled again over the rod's stripes with its own radial gradient, whose
    // highlight sits up and to the left of the tip.
    g.fillEllipse (Rf (7.4f, 7.4f).withCentre (tip));
}

// A faceted red jewel in a chrome bezel; lit, it glows onto its bezel.
void pilotLamp (Graphics& g, Pt c, bool lit)
{
    for (int i = 3; i >= 1; --i)
    {
        g.setColour (juce::Colours::black.withAlpha (0.14f));
        g.fillEllipse (Rf (24.0f + (float) i * 2.0f, 24.0f + (float) i * 2.0f).withCentre (c.translated (0.8f, 2.0f)));
    }
    auto bezel = Rf (24.0f, 24.0f).withCentre (c);
    g.setGradientFill (ColourGradient (Colour (0xffe6e2da), c.x - 9, c.y - 11, Colour (0xff44423e), c.x + 9, c.y + 11, false));
    g.fillEllipse (bezel);
    // Inside the 24 px bezel this draws a 19.6 px ring (reduced by 2.2 on each side) with the
    // gradient reversed, then a 17.4 px black well for the jewel.
    g.setGradientFill (ColourGradient (Colour (0xff4a4844), c.x, c.y - 9, Colour (0xffd6d2ca), c.x, c.y + 9, false));
    g.fillEllipse (bezel.reduced (2.2f));
    g.setColour (Colour (0xff0c0b0a));
    g.fillEllipse (bezel.reduced (3.3f));

    if (lit)
    {
        // The glow reaches 16 px from the centre, 4 px past the bezel's edge, and fades to
        // transparent; it is drawn before the facets, which cover its middle.
        ColourGradient glow (Colour (0xffff4a2e).withAlpha (0.75f), c.x, c.y, Colour (0x00ff2a10), c.x + 16.0f, c.y, true);
        glow.addColour (0.55, Colour (0xffff3a20).withAlpha (0.35f));
        g.setGradientFill (glow);
        g.fillEllipse (Rf (32.0f, 32.0f).withCentre (c));
    }

    // Facets: an octagonal table and eight trapezoids, each lit by its slope.
    const float rimR = 8.6f, tableR = 4.0f;
    const auto lightAngle = juce::degreesToRadians (-125.0f);
    auto base = lit ? rgb8 (255, 44, 24) : rgb8 (92, 12, 10);
    for (int i = 0; i < 8; ++i)
    {
        auto a0 = juce::MathConstants<float>::twoPi * (float) i / 8.0f, a1 = a0 + juce::MathConstants<float>::twoPi / 8.0f;
        auto mid = 0.5f * (a0 + a1);
        Path facet;
        facet.startNewSubPath (c.x + tableR * std::cos (a0), c.y + tableR * std::sin (a0));
        facet.lineTo (c.x + rimR * std::cos (a0), c.y + rimR * std::sin (a0));
        facet.lineTo (c.x + rimR * std::cos (a1), c.y + rimR * std::sin (a1));
        facet.lineTo (c.x + tableR * std::cos (a1), c.y + tableR * std::sin (a1));
        facet.closeSubPath();
        // The factor peaks where a facet faces lightAngle. Lit it spans 0.70 to 1.02, dark 0.12 to
        // 1.12. For facet 4, mid is 202.5° and lightAngle is 235°, so cos is about 0.84 and the
        // dark k is about 1.04; toColour clamps anything over 1.
        auto k = lit ? 0.86f + 0.16f * std::cos (mid - lightAngle) : 0.62f + 0.5f * std::cos (mid - lightAngle);
        g.setColour (toColour (scaled (base, k)));
        g.fillPath (facet);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.strokePath (facet, juce::PathStrokeType (0.4f));
    }
    Path table;
    // Dividing by cos(π/8) turns tableR into the octagon's circumradius, so its flats lie 4 px
    // from the centre.
    table.addPolygon (c, 8, tableR / std::cos (juce::MathConstants<float>::pi / 8.0f), juce::MathConstants<float>::pi / 8.0f);
    g.setColour (toColour (lit ? rgb8 (255, 120, 80) : scaled (base, 1.15f)));
    g.fillPath (table);

    if (lit)
    {
        ColourGradient hot (Colour (0xffffb090).withAlpha (0.6f), c.x, c.y, Colour (0x00ff5030), c.x + 5.0f, c.y, true);
        g.setGradientFill (hot);
        g.fillEllipse (Rf (10.0f, 10.0f).withCentre (c));
    }
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.75f : 0.55f));
    g.fillEllipse (Rf (3.2f, 2.2f).withCentre (c.translated (-3.4f, -4.2f)));
}

// The More key: a round red cap in a chrome ring, with a plus sign.
void moreKey (Graphics& g, Pt c, bool lit)
{
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    // The key is built as a 25 px shadow, a 24 px chrome ring, a 21 px inner ring with its
    // gradient reversed, a 19 px black well and the 17 px cap.
    g.fillEllipse (Rf (25.0f, 25.0f).withCentre (c.translated (0.6f, 1.4f)));
    g.setGradientFill (ColourGradient (Colour (0xffe2ded6), c.x - 8, c.y - 10, Colour (0xff3e3c38), c.x + 8, c.y + 10, false));
    g.fillEllipse (Rf (24.0f, 24.0f).withCentre (c));
    g.setGradientFill (ColourGradient (Colour (0xff45433f), c.x, c.y - 9, Colour (0xffc4c0b8), c.x, c.y + 9, false));
    g.fillEllipse (Rf (21.0f, 21.0f).withCentre (c));
    g.setColour (Colour (0xff0c0b0a));
    g.fillEllipse (Rf (19.0f, 19.0f).withCentre (c));

    auto cap = Rf (17.0f, 17.0f).withCentre (c);
    if (lit)
    {
        ColourGradient glow (Colour (0xffff3a20).withAlpha (0.7f), c.x, c.y, Colour (0x00ff3a20), c.x + 9.5f, c.y, true);
        g.setGradientFill (glow);
        // The cap covers all but a 1 px rim of this 19 px glow, so when lit only a thin red ring
        // shows around the cap.
        g.fillEllipse (Rf (19.0f, 19.0f).withCentre (c));
    }

    // A domed cap: lighter towards the upper left.
    auto inner = lit ? Colour (0xffff6a4c) : Colour (0xff7c1e18);
    auto outer = lit ? Colour (0xffd01a0e) : Colour (0xff3a0a08);
    // This is a radial gradient centred at (-3, -4) from c. Its radius runs to (+6, +8), a
    // distance of 15 px, so the dome is brightest up and to the left.
    g.setGradientFill (ColourGradient (inner, c.x - 3.0f, c.y - 4.0f, outer, c.x + 6.0f, c.y + 8.0f, true));
    g.fillEllipse (cap);
    if (lit)
    {
        ColourGradient hot (Colour (0xffffa080).withAlpha (0.5f), c.x, c.y, Colour (0x00ff6040), c.x + 8.0f, c.y, true);
        g.setGradientFill (hot);
        g.fillEllipse (cap);
    }
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (cap, 0.7f);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.4f : 0.22f));
    g.fillEllipse (Rf (3.6f, 2.0f).withCentre (c.translated (-4.2f, -5.4f)));

    Path plus;
    plus.addRoundedRectangle (c.x - 4.5f, c.y - 1.1f, 9.0f, 2.2f, 0.6f);
    plus.addRoundedRectangle (c.x - 1.1f, c.y - 4.5f, 2.2f, 9.0f, 0.6f);
    if (lit)
    {
        g.setColour (Colour (0xffffd0c0).withAlpha (0.5f));
        // The stroke is centred on the outline and the fill that follows covers its inner half,
        // which leaves about a 0.75 px pale halo around the lit plus.
        g.strokePath (plus, juce::PathStrokeType (1.5f));
    }
    g.setColour (lit ? juce::Colours::white : Colour (0xff9a443b));
    g.fillPath (plus);
}
} // namespace artwork
