#include "Panel.h"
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
    Rf readout;   // the value label's bounds; the editor centres its text in them
};

const KnobPlace knobPlaces[] = {
    { "Crossover", "20", "20k", { 120.0f, 181.0f }, 120.0f, { 64.0f, 104.0f, 112.0f, 24.0f } },
    { "Balance", "bass", "treble", { 240.0f, 181.0f }, 120.0f, { 184.0f, 104.0f, 112.0f, 24.0f } },
    { "DRIVE", "min", "max", { 450.0f, 100.0f }, 160.0f, { 392.0f, 16.0f, 112.0f, 24.0f } },
    { "Shape", "min", "max", { 660.0f, 181.0f }, 120.0f, { 608.0f, 104.0f, 112.0f, 24.0f } },
    { "Level", "-\u221e", "+6", { 780.0f, 181.0f }, 120.0f, { 728.0f, 104.0f, 112.0f, 24.0f } },
};

const juce::Rectangle<int> bypassBounds { 783, 4, 96, 58 };
const juce::Rectangle<int> indicatorBounds { 390, 197, 119, 88 };
const juce::Rectangle<int> moreBounds { 563, 169, 26, 26 };

// Within the buttons, in panel coordinates.
const Pt leverPivot { 807.0f, 25.0f };
const Pt lampCentre { 852.0f, 25.0f };
const Rf valveOpening { 397.0f, 204.0f, 105.0f, 74.0f };
const Pt keyCentre { 576.0f, 182.0f };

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

// The plate's bevelled edge.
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
// The faint light lip along its lower edge is left out where a mark sits close below.
void readoutWindow (Graphics& g, Rf r, bool lip)
{
    g.setColour (Colour (0xff0f0e0d));
    g.fillRoundedRectangle (r, 3.0f);
    g.setGradientFill (ColourGradient (juce::Colours::black.withAlpha (0.6f), 0.0f, r.getY(),
                                       juce::Colours::transparentBlack, 0.0f, r.getY() + 5.0f, false));
    g.fillRoundedRectangle (r, 3.0f);
    if (lip)
    {
        g.setColour (juce::Colours::white.withAlpha (0.09f));
        g.drawLine (r.getX() + 3.0f, r.getBottom() + 0.5f, r.getRight() - 3.0f, r.getBottom() + 0.5f, 1.0f);
    }
}

// A scale end centred on x; the face has no infinity sign, so "-∞" is drawn.
Path legendPath (const juce::Font& font, const char* utf8, float x, float baseline)
{
    auto text = juce::String::fromUTF8 (utf8);
    return text == juce::String::fromUTF8 ("-\u221e") ? minusInfinityPath (font, x, baseline, Align::centre)
                                                      : textPath (font, text, x, baseline, Align::centre);
}

void knobLegends (Graphics& g, const Typefaces& faces, const KnobPlace& k)
{
    auto scale = k.size / 200.0f;
    // Under the text, not the knob: the labels of Drive, Shape and Level sit off their knobs' axes.
    auto windowX = k.readout.getCentreX() - 40.0f;

    if (k.size > 150.0f)   // Drive: caption at the very top, the read-out beneath it
    {
        auto caption = textPath (face (faces.wide, 14.0f, 0.25f), k.caption, k.centre.x, 13.0f, Align::centre);
        engrave (g, caption, ink);
        auto box = caption.getBounds();
        g.setColour (brass.withAlpha (0.8f));
        g.fillRect (box.getX() - 30.0f, 8.0f, 22.0f, 1.0f);
        g.fillRect (box.getRight() + 8.0f, 8.0f, 22.0f, 1.0f);
        // The label's text sits on y 32 and the knob's top mark starts at y 35.2,
        // in front of the label: ending with the text, and without its lip, the
        // window keeps three rows of bare panel above the mark.
        readoutWindow (g, { windowX, 19.0f, 80.0f, 13.0f }, false);
    }
    else
    {
        engrave (g, textPath (face (faces.regular, 15.0f, 0.04f), k.caption, k.centre.x, 98.0f, Align::centre), ink);
        readoutWindow (g, { windowX, 111.0f, 80.0f, 17.0f }, true);
    }

    // The ends of the scale under its first and last marks, turned in below the
    // knob: the small knobs stand 120 px apart and their marks span 100, so ends
    // set out beside the marks sat nearer the next knob's than each other.
    auto dx = 42.0f * scale;
    auto baseline = k.centre.y + 88.0f * scale;
    auto small = face (faces.regular, k.size > 150.0f ? 12.5f : 12.0f, 0.04f);
    engrave (g, legendPath (small, k.low, k.centre.x - dx, baseline), inkDim);
    engrave (g, legendPath (small, k.high, k.centre.x + dx, baseline), inkDim);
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
    auto bounds = image.getBounds().toFloat();
    plateEdge (g, bounds);
    screw (g, { 13.0f, 13.0f }, 0.6f);
    screw (g, { 887.0f, 13.0f }, 2.1f);
    screw (g, { 13.0f, 287.0f }, 1.3f);
    screw (g, { 887.0f, 287.0f }, 0.2f);

    logo (g, faces);
    for (auto [from, to] : { std::pair { 36.0f, 372.0f }, std::pair { 528.0f, 864.0f } })
    {
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (from, 263.0f, to - from, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (from, 264.0f, to - from, 1.0f);
    }
    for (auto& k : knobPlaces)
        knobLegends (g, faces, k);
    buttonLegends (g, faces);

    toggleSwitch (g, leverPivot, lit);
    pilotLamp (g, lampCentre, lit);
    valveWindow (g, image, indicatorBounds.toFloat(), valveOpening, lit);
    moreKey (g, keyCentre, lit);
    return image;
}
} // namespace artwork
