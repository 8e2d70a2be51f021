#include "Panel.h"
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

const Colour ink { 0xffe8dcbe };      // cream infill of the captions
const Colour inkDim { 0xffc4b799 };   // scale ends and small legends
const Colour brass { 0xffa88a55 };

struct KnobPlace
{
    const char* caption;
    const char* low;
    const char* high;
    Pt centre;
    float size;   // the knob component's width and height
};

const KnobPlace knobPlaces[] = {
    { "Crossover", "20", "20k", { 120.0f, 181.0f }, 120.0f },
    { "Balance", "bass", "treble", { 240.0f, 181.0f }, 120.0f },
    { "DRIVE", "min", "max", { 450.0f, 100.0f }, 160.0f },
    { "Shape", "min", "max", { 660.0f, 181.0f }, 120.0f },
    { "Level", "-inf", "+6", { 780.0f, 181.0f }, 120.0f },
};

const juce::Rectangle<int> bypassBounds { 783, 4, 96, 58 };
const juce::Rectangle<int> indicatorBounds { 390, 197, 119, 88 };
const juce::Rectangle<int> moreBounds { 563, 169, 26, 26 };

// Within the buttons, in panel coordinates.
const Pt leverPivot { 807.0f, 25.0f };
const Pt lampCentre { 852.0f, 25.0f };
const Rf valveOpening { 397.0f, 204.0f, 105.0f, 74.0f };
const Rf keyCap { 567.0f, 173.0f, 18.0f, 18.0f };

juce::Font face (const juce::Typeface::Ptr& typeface, float height, float tracking = 0.0f)
{
    return juce::Font (typeface).withHeight (height).withExtraKerningFactor (tracking);
}

//==============================================================================
// Dark anodised aluminium, brushed left to right, lit from above.
void brushedMetal (juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight(), run = 48;
    const auto base = rgb8 (41, 38, 35);
    std::vector<float> streak ((size_t) w);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
    {
        // A running mean of noise along the row: long, faint brush strokes.
        float sum = 0.0f;
        for (int x = -run; x < w + run; ++x)
        {
            sum += hashNoise ((std::uint32_t) (x + run), (std::uint32_t) y, 1) - 0.5f;
            if (x - 2 * run >= -run)
                sum -= hashNoise ((std::uint32_t) (x - run), (std::uint32_t) y, 1) - 0.5f;
            auto centreX = x - run;
            if (centreX >= 0 && centreX < w)
                streak[(size_t) centreX] = sum / std::sqrt ((float) (2 * run));
        }

        auto rowTone = hashNoise (0, (std::uint32_t) y, 2) - 0.5f;
        auto fy = (float) y / (float) h;

        for (int x = 0; x < w; ++x)
        {
            auto fx = ((float) x - 0.5f * (float) w) / (0.5f * (float) w);
            auto light = 1.10f - 0.22f * fy - 0.10f * fx * fx;
            auto grain = hashNoise ((std::uint32_t) x, (std::uint32_t) y, 3) - 0.5f;
            auto v = light * (1.0f + 0.07f * streak[(size_t) x] + 0.03f * rowTone + 0.025f * grain);
            data.setPixelColour (x, y, toColour (scaled (base, v)));
        }
    }
}

// The plate's bevelled edge and its four screws.
void plateEdge (Graphics& g, Rf bounds)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRect (bounds, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.fillRect (bounds.getX() + 1.0f, bounds.getY() + 1.0f, bounds.getWidth() - 2.0f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.fillRect (bounds.getX() + 1.0f, bounds.getBottom() - 2.0f, bounds.getWidth() - 2.0f, 1.0f);
}

void screw (Graphics& g, Pt c, float slotAngle)
{
    const float r = 5.0f;
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (Rf (r * 2 + 2, r * 2 + 2).withCentre (c.translated (0.6f, 1.2f)));
    g.setGradientFill (ColourGradient (Colour (0xffbdb8ae), c.x - r, c.y - r, Colour (0xff4a4743), c.x + r, c.y + r, false));
    g.fillEllipse (Rf (r * 2, r * 2).withCentre (c));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (Rf (r * 2, r * 2).withCentre (c), 0.6f);

    Path slot;
    slot.addRoundedRectangle (-r + 1.2f, -0.8f, 2 * r - 2.4f, 1.6f, 0.5f);
    g.setColour (Colour (0xff1c1a18));
    g.fillPath (slot, juce::AffineTransform::rotation (slotAngle).translated (c));
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillPath (slot, juce::AffineTransform::rotation (slotAngle).translated (c.translated (0.0f, 0.9f)));
}

//==============================================================================
void logo (Graphics& g, const Typefaces& faces)
{
    auto name = textPath (face (faces.wide, 24.0f, 0.10f), "CORVALLANE", 32.0f, 42.0f, Align::left);
    engrave (g, name, ink);
    auto width = name.getBounds().getWidth();

    g.setColour (brass.withAlpha (0.9f));
    g.fillRect (32.0f, 49.0f, width, 1.2f);

    auto line = textPath (face (faces.wide, 10.0f, 0.32f), "VALVE SATURATOR", 32.0f, 63.0f, Align::left);
    engrave (g, line, inkDim);
}

// A recessed window for a value read-out: the editor writes the value into it.
void readoutWindow (Graphics& g, Rf r)
{
    g.setColour (Colour (0xff0f0e0d));
    g.fillRoundedRectangle (r, 3.0f);
    g.setGradientFill (ColourGradient (juce::Colours::black.withAlpha (0.6f), 0.0f, r.getY(),
                                       juce::Colours::transparentBlack, 0.0f, r.getY() + 5.0f, false));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.drawLine (r.getX() + 3.0f, r.getBottom() + 0.5f, r.getRight() - 3.0f, r.getBottom() + 0.5f, 1.0f);
}

void knobLegends (Graphics& g, const Typefaces& faces, const KnobPlace& k)
{
    auto scale = k.size / 200.0f;

    if (k.size > 150.0f)   // Drive: caption at the very top, the read-out beneath it
    {
        auto caption = textPath (face (faces.wide, 14.0f, 0.25f), k.caption, k.centre.x, 13.0f, Align::centre);
        engrave (g, caption, ink);
        auto box = caption.getBounds();
        g.setColour (brass.withAlpha (0.8f));
        g.fillRect (box.getX() - 30.0f, 8.0f, 22.0f, 1.0f);
        g.fillRect (box.getRight() + 8.0f, 8.0f, 22.0f, 1.0f);
        readoutWindow (g, { k.centre.x - 40.0f, 19.0f, 80.0f, 16.0f });
    }
    else
    {
        engrave (g, textPath (face (faces.regular, 15.0f, 0.04f), k.caption, k.centre.x, 98.0f, Align::centre), ink);
        readoutWindow (g, { k.centre.x - 40.0f, 111.0f, 80.0f, 17.0f });
    }

    // The ends of the scale, beyond the first and the last mark.
    auto dx = 100.0f * scale * 0.7071f;
    auto baseline = k.centre.y + 83.0f * scale * 0.7071f + 13.0f;
    auto small = face (faces.regular, k.size > 150.0f ? 12.5f : 12.0f, 0.04f);
    auto left = juce::String (k.low) == "-inf" ? minusInfinityPath (small, k.centre.x - dx, baseline, Align::centre)
                                               : textPath (small, k.low, k.centre.x - dx, baseline, Align::centre);
    engrave (g, left, inkDim);
    engrave (g, textPath (small, k.high, k.centre.x + dx, baseline, Align::centre), inkDim);
}

//==============================================================================
// A chrome bat-handle toggle on a hex nut.
void toggleSwitch (Graphics& g, Pt c, bool up)
{
    for (int i = 4; i >= 1; --i)   // soft shadow of the nut on the plate
    {
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        g.fillEllipse (Rf (20.0f + (float) i * 2.0f, 20.0f + (float) i * 2.0f).withCentre (c.translated (1.0f, 2.5f)));
    }

    Path hex;
    hex.addPolygon (c, 6, 10.5f, juce::MathConstants<float>::pi / 6.0f);
    g.setGradientFill (ColourGradient (Colour (0xffe0ddd6), c.x - 8, c.y - 10, Colour (0xff3e3c39), c.x + 8, c.y + 10, false));
    g.fillPath (hex);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (hex, juce::PathStrokeType (0.7f));

    auto washer = Rf (14.0f, 14.0f).withCentre (c);
    g.setGradientFill (ColourGradient (Colour (0xff55524e), c.x, c.y - 7, Colour (0xffc9c5bd), c.x, c.y + 7, false));
    g.fillEllipse (washer);
    auto bush = Rf (9.0f, 9.0f).withCentre (c);
    g.setGradientFill (ColourGradient (Colour (0xfff2efe8), c.x - 3, c.y - 4, Colour (0xff5e5b56), c.x + 3, c.y + 4, false));
    g.fillEllipse (bush);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (bush, 0.6f);

    // The bat: a tapered rod with a ball end, thrown up or down.
    auto dir = up ? -1.0f : 1.0f;
    auto tip = c.translated (0.0f, dir * 14.0f);
    Path bat;
    bat.startNewSubPath (c.x - 2.6f, c.y);
    bat.lineTo (tip.x - 1.7f, tip.y);
    bat.lineTo (tip.x + 1.7f, tip.y);
    bat.lineTo (c.x + 2.6f, c.y);
    bat.closeSubPath();
    bat.addEllipse (Rf (7.4f, 7.4f).withCentre (tip));

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillPath (bat, juce::AffineTransform::translation (2.0f, 2.6f));
    g.setColour (juce::Colours::black.withAlpha (0.15f));
    g.fillPath (bat, juce::AffineTransform::translation (3.0f, 4.0f));

    ColourGradient rod (Colour (0xff3a3835), c.x - 3.7f, 0.0f, Colour (0xff3a3835), c.x + 3.7f, 0.0f, false);
    rod.addColour (0.3, Colour (0xfff7f5f0));
    rod.addColour (0.55, Colour (0xffa8a49c));
    g.setGradientFill (rod);
    g.fillPath (bat);
    ColourGradient ball (Colour (0xfffaf8f4), tip.x - 1.5f, tip.y - 1.5f, Colour (0xff4a4844), tip.x + 3.0f, tip.y + 3.5f, true);
    g.setGradientFill (ball);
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
    g.setGradientFill (ColourGradient (Colour (0xff4a4844), c.x, c.y - 9, Colour (0xffd6d2ca), c.x, c.y + 9, false));
    g.fillEllipse (bezel.reduced (2.2f));
    g.setColour (Colour (0xff0c0b0a));
    g.fillEllipse (bezel.reduced (3.3f));

    if (lit)
    {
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
        auto k = lit ? 0.86f + 0.16f * std::cos (mid - lightAngle) : 0.62f + 0.5f * std::cos (mid - lightAngle);
        g.setColour (toColour (scaled (base, k)));
        g.fillPath (facet);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.strokePath (facet, juce::PathStrokeType (0.4f));
    }
    Path table;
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

//==============================================================================
// The More key: a red cap in a dark socket, with a plus sign.
void moreKey (Graphics& g, Rf cap, bool lit)
{
    auto socket = cap.expanded (4.0f).reduced (0.5f);
    g.setColour (Colour (0xff121110));
    g.fillRoundedRectangle (socket, 5.0f);
    g.setGradientFill (ColourGradient (juce::Colours::black.withAlpha (0.7f), 0.0f, socket.getY(),
                                       juce::Colours::white.withAlpha (0.10f), 0.0f, socket.getBottom(), false));
    g.drawRoundedRectangle (socket.reduced (0.5f), 4.5f, 1.0f);

    auto c = cap.getCentre();
    if (lit)
    {
        ColourGradient glow (Colour (0xffff3a20).withAlpha (0.6f), c.x, c.y, Colour (0x00ff3a20), c.x + 13.0f, c.y, true);
        g.setGradientFill (glow);
        g.fillRoundedRectangle (cap.expanded (2.0f), 4.0f);
    }

    auto top = lit ? Colour (0xffff6448) : Colour (0xff741b16);
    auto bottom = lit ? Colour (0xffc8180e) : Colour (0xff3e0b08);
    g.setGradientFill (ColourGradient (top, 0.0f, cap.getY(), bottom, 0.0f, cap.getBottom(), false));
    g.fillRoundedRectangle (cap, 3.5f);
    if (lit)
    {
        ColourGradient hot (Colour (0xffffb090).withAlpha (0.55f), c.x, c.y, Colour (0x00ff6040), c.x + 9.0f, c.y, true);
        g.setGradientFill (hot);
        g.fillRoundedRectangle (cap, 3.5f);
    }
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.35f : 0.16f));
    g.drawLine (cap.getX() + 3.0f, cap.getY() + 0.8f, cap.getRight() - 3.0f, cap.getY() + 0.8f, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (cap, 3.5f, 0.7f);

    Path plus;
    plus.addRoundedRectangle (c.x - 5.0f, c.y - 1.1f, 10.0f, 2.2f, 0.6f);
    plus.addRoundedRectangle (c.x - 1.1f, c.y - 5.0f, 2.2f, 10.0f, 0.6f);
    if (lit)
    {
        g.setColour (Colour (0xffffd0c0).withAlpha (0.5f));
        g.strokePath (plus, juce::PathStrokeType (1.5f));
    }
    g.setColour (lit ? juce::Colours::white : Colour (0xff9a443b));
    g.fillPath (plus);
}

//==============================================================================
// The drive indicator: a valve seen through a grille; lit, its heater glows.
void valve (Graphics& g, Rf opening, bool lit)
{
    auto cx = opening.getCentreX();
    const float glassR = 25.0f, domeTop = opening.getY() + 2.0f;
    auto plateTop = opening.getY() + 27.0f, plateBottom = opening.getBottom() - 8.0f;

    // The cavity behind.
    g.setGradientFill (ColourGradient (Colour (0xff141210), cx, opening.getY(), Colour (0xff060505), cx, opening.getBottom(), false));
    g.fillRect (opening);

    // Glass envelope: a tube with a domed top, running down out of sight.
    Path glass;
    glass.startNewSubPath (cx - glassR, opening.getBottom() + 10.0f);
    glass.lineTo (cx - glassR, domeTop + glassR);
    glass.addCentredArc (cx, domeTop + glassR, glassR, glassR, 0.0f, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    glass.lineTo (cx + glassR, opening.getBottom() + 10.0f);

    g.setColour (Colour (0xe6201e1c));
    g.fillPath (glass);

    // Getter flash: a silver mirror inside the dome.
    ColourGradient getter (Colour (0xffb4b0a8), cx - 10.0f, domeTop + 2.0f, Colour (0xff34322f), cx + 8.0f, domeTop + 17.0f, false);
    g.setGradientFill (getter);
    Path dome;
    dome.addCentredArc (cx, domeTop + glassR, glassR - 2.0f, glassR - 2.0f, 0.0f, -1.25f, 1.25f, true);
    dome.closeSubPath();
    g.fillPath (dome);

    // Mica spacers, support rods and the two halves of the anode.
    g.setColour (Colour (0xff6a665e));
    g.fillRect (cx - 18.0f, plateTop - 9.0f, 1.4f, opening.getBottom() - plateTop + 9.0f);
    g.fillRect (cx + 16.6f, plateTop - 9.0f, 1.4f, opening.getBottom() - plateTop + 9.0f);
    g.setColour (Colour (0xff9c968c));
    g.fillRoundedRectangle (cx - glassR + 3.0f, plateTop - 7.0f, 2.0f * glassR - 6.0f, 2.4f, 1.2f);
    g.fillRoundedRectangle (cx - glassR + 3.0f, plateBottom + 3.0f, 2.0f * glassR - 6.0f, 2.4f, 1.2f);

    for (auto side : { -1.0f, 1.0f })
    {
        Rf plate (side < 0 ? cx - 16.0f : cx + 3.0f, plateTop, 13.0f, plateBottom - plateTop);
        ColourGradient metal (Colour (0xff3a3734), plate.getX(), 0.0f, Colour (0xff242220), plate.getRight(), 0.0f, false);
        metal.addColour (side < 0 ? 0.3 : 0.7, Colour (0xff6a655e));
        g.setGradientFill (metal);
        g.fillRect (plate);
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        for (float y = plate.getY() + 4.0f; y < plate.getBottom() - 2.0f; y += 4.0f)
            g.fillRect (plate.getX(), y, plate.getWidth(), 1.0f);
    }

    // Cathode between the plates: grey when cold, bright orange when hot.
    Rf cathode (cx - 2.5f, plateTop - 2.0f, 5.0f, plateBottom - plateTop + 4.0f);
    g.setColour (lit ? Colour (0xffff9a30) : Colour (0xff46423d));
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
    auto cx = opening.getCentreX(), cy = opening.getY() + 0.5f * (27.0f + opening.getHeight() - 8.0f);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    auto area = opening.getSmallestIntegerContainer();

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            auto dx = (float) x + 0.5f - cx, dy = (float) y + 0.5f - cy;
            auto core = std::exp (-(dx * dx) / (3.2f * 3.2f) - (dy * dy) / (19.0f * 19.0f));
            auto halo = std::exp (-(dx * dx) / (17.0f * 17.0f) - (dy * dy) / (28.0f * 28.0f));
            auto wide = std::exp (-(dx * dx) / (48.0f * 48.0f) - (dy * dy) / (40.0f * 40.0f));
            Rgba light { 1.00f * core + 1.00f * halo * 0.85f + 0.55f * wide * 0.5f,
                         0.86f * core + 0.48f * halo * 0.85f + 0.22f * wide * 0.5f,
                         0.52f * core + 0.10f * halo * 0.85f + 0.04f * wide * 0.5f };
            auto c = fromColour (data.getPixelColour (x, y));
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
    auto pitch = opening.getWidth() / (float) bars;

    for (int i = 0; i < bars; ++i)
    {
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
            auto towards = (bar.getCentreX() < opening.getCentreX()) ? bar.getRight() - 0.7f : bar.getX();
            auto near = 1.0f - std::abs (bar.getCentreX() - opening.getCentreX()) / (opening.getWidth() * 0.5f);
            g.setColour (Colour (0xffffa050).withAlpha (0.1f + 0.45f * near));
            g.fillRect (towards, bar.getY(), 0.7f, bar.getHeight());
        }
    }
}

void driveIndicator (Graphics& g, juce::Image& image, Rf bounds, Rf opening, bool lit)
{
    auto frame = bounds.reduced (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillRoundedRectangle (frame.translated (0.8f, 1.6f), 9.0f);
    g.setGradientFill (ColourGradient (Colour (0xffb4afa6), frame.getX(), frame.getY(), Colour (0xff2e2c29), frame.getRight(), frame.getBottom(), false));
    g.fillRoundedRectangle (frame, 9.0f);
    g.setGradientFill (ColourGradient (Colour (0xff2a2826), 0.0f, frame.getY() + 2.0f, Colour (0xff8e8a82), 0.0f, frame.getBottom() - 2.0f, false));
    g.fillRoundedRectangle (frame.reduced (1.6f), 7.5f);
    g.setGradientFill (ColourGradient (Colour (0xff55524d), frame.getX(), frame.getY(), Colour (0xff24221f), frame.getRight(), frame.getBottom(), false));
    g.fillRoundedRectangle (frame.reduced (3.0f), 6.5f);

    {
        Graphics::ScopedSaveState state (g);
        Path window;
        window.addRoundedRectangle (opening, 4.0f);
        g.reduceClipRegion (window);
        valve (g, opening, lit);
        if (lit)
            heaterGlow (image, opening);
        grille (g, opening, lit);

        g.setGradientFill (ColourGradient (juce::Colours::black.withAlpha (0.85f), 0.0f, opening.getY(),
                                           juce::Colours::transparentBlack, 0.0f, opening.getY() + 9.0f, false));
        g.fillRect (opening);
    }
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (opening.expanded (0.5f), 4.5f, 1.0f);
}

void buttonLegends (Graphics& g, const Typefaces& faces)
{
    auto small = face (faces.wide, 8.5f, 0.18f);
    engrave (g, textPath (small, "ON", 793.0f, 15.0f, Align::right), inkDim);
    engrave (g, textPath (small, "BYPASS", 793.0f, 43.0f, Align::right), inkDim);
    engrave (g, textPath (small, "MORE", moreBounds.toFloat().getCentreX(), 206.0f, Align::centre), inkDim);
}
} // namespace

//==============================================================================
const std::vector<ButtonArt>& buttonArt()
{
    static const std::vector<ButtonArt> art {
        { "bypass.png", bypassBounds, { { 12, 0, 25, 44 }, { 53, 5, 32, 32 } } },
        { "driveIndicator.png", indicatorBounds, { { 7, 7, 105, 74 } } },
        { "more.png", moreBounds, { { 2, 2, 22, 22 } } },
    };
    return art;
}

juce::Image drawPanel (const Typefaces& faces, bool lit)
{
    juce::Image image (juce::Image::ARGB, 900, 300, true);
    brushedMetal (image);

    Graphics g (image);
    g.setImageResamplingQuality (Graphics::highResamplingQuality);
    auto bounds = image.getBounds().toFloat();
    plateEdge (g, bounds);
    screw (g, { 13.0f, 13.0f }, 0.6f);
    screw (g, { 887.0f, 13.0f }, 2.1f);
    screw (g, { 13.0f, 287.0f }, 1.3f);
    screw (g, { 887.0f, 287.0f }, 0.2f);

    logo (g, faces);
    for (auto& k : knobPlaces)
        knobLegends (g, faces, k);
    buttonLegends (g, faces);

    toggleSwitch (g, leverPivot, lit);
    pilotLamp (g, lampCentre, lit);
    driveIndicator (g, image, indicatorBounds.toFloat(), valveOpening, lit);
    moreKey (g, keyCap, lit);
    return image;
}
} // namespace artwork
