#include "Knob.h"
#include "Shading.h"

namespace artwork
{
namespace
{
constexpr float centre = 100.0f;
constexpr float knobRadius = 70.0f;
// Ending at 81, the Drive knob's top mark keeps three rows of bare panel under
// the read-out window above it.
constexpr float markInner = 72.0f, markOuter = 81.0f, markHalfWidth = 1.6f;
constexpr float shadowDrop = 6.0f;   // the light comes from above: the shadow falls lower
constexpr float shadowReach = 94.0f; // measured from the dropped centre: nothing left 100 px out

struct Vec
{
    float x, y, z;
    Vec normalised() const { auto l = std::sqrt (x * x + y * y + z * z); return { x / l, y / l, z / l }; }
    float dot (Vec o) const { return x * o.x + y * o.y + z * o.z; }
};

const Vec light = Vec { -0.45f, -0.75f, 0.75f }.normalised();   // upper left, in front
const Vec halfway = Vec { light.x, light.y, light.z + 1.0f }.normalised();

// Glossy black bakelite under one light and a dim grey room.
Rgba bakelite (Vec n, float gloss, float sheen)
{
    auto diffuse = std::max (0.0f, n.dot (light));
    auto spec = std::pow (std::max (0.0f, n.dot (halfway)), gloss);
    auto room = 0.5f + 0.5f * (-n.y);   // the room above is brighter than below
    auto v = 0.028f + 0.045f * diffuse + 0.03f * room + sheen * spec;
    return rgb (v * 1.02f, v, v * 0.97f);
}

// The spun aluminium cap: bright where the grooves face the light.
Rgba aluminium (float dx, float dy, float r)
{
    auto phi = std::atan2 (dy, dx);
    auto lightPhi = std::atan2 (light.y, light.x);
    auto bow = std::pow (std::abs (std::cos (phi - lightPhi)), 4.0f);
    auto rings = hashNoise ((std::uint32_t) (r * 2.5f), 7, 11) - 0.5f;
    auto dome = 1.0f - 0.25f * (r / 24.0f) * (r / 24.0f);
    auto v = (0.40f + 0.36f * bow + 0.05f * rings) * dome + 0.06f * (-dy / 24.0f);
    return rgb (v, v * 0.985f, v * 0.955f);
}

Rgba knobSurface (float dx, float dy, float r)
{
    auto rx = r > 0.0f ? dx / r : 0.0f, ry = r > 0.0f ? dy / r : 0.0f;

    if (r < 24.0f)
        return aluminium (dx, dy, r);

    if (r < 26.5f)   // the groove around the cap, lit on its far wall
    {
        auto wall = std::max (0.0f, -(rx * light.x + ry * light.y));
        auto v = 0.015f + 0.06f * wall * smoothstep (24.0f, 26.5f, r);
        return rgb (v, v, v);
    }

    if (r < 56.0f)   // the face: a shallow dome
    {
        auto s = 0.04f + 0.16f * (r - 26.5f) / 29.5f;
        auto c = bakelite (Vec { rx * s, ry * s, 1.0f }.normalised(), 30.0f, 0.22f);
        // A soft reflection of the room's window, up and to the left.
        auto wx = (dx + 20.0f) / 26.0f, wy = (dy + 26.0f) / 16.0f;
        auto window = std::exp (-(wx * wx + wy * wy)) * smoothstep (27.0f, 32.0f, r);
        return rgb (c.r + 0.045f * window, c.g + 0.045f * window, c.b + 0.045f * window);
    }

    if (r < 61.0f)   // the rounded shoulder down to the skirt
    {
        auto t = (r - 56.0f) / 5.0f;
        auto s = 0.2f + 1.6f * std::sin (t * 1.5707963f);
        return bakelite (Vec { rx * s, ry * s, 1.0f }.normalised(), 24.0f, 0.55f);
    }

    // The fluted skirt: 40 shallow scallops round a flaring slope.
    auto phi = std::atan2 (dy, dx);
    auto tangent = 0.28f * std::sin (phi * 40.0f);
    auto slope = 0.5f + 0.6f * smoothstep (66.5f, 70.0f, r);
    Vec n { rx * slope - ry * tangent, ry * slope + rx * tangent, 1.0f };
    return bakelite (n.normalised(), 10.0f, 0.22f);
}

bool onMark (float dx, float dy)
{
    for (int k = 0; k <= 10; ++k)
    {
        auto a = juce::degreesToRadians (-135.0f + 27.0f * (float) k);
        // Along the mark (outwards) and across it, for a mark pointing at angle a from straight up.
        auto along = dx * std::sin (a) - dy * std::cos (a);
        auto across = dx * std::cos (a) + dy * std::sin (a);
        if (std::abs (across) <= markHalfWidth && along >= markInner && along <= markOuter)
            return true;
    }
    return false;
}
} // namespace

juce::Image drawKnob()
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    const auto markColour = rgb8 (236, 226, 200);

    renderPixels (image, image.getBounds(), 8, [&] (float x, float y)
    {
        auto dx = x - centre, dy = y - centre;
        auto r = std::sqrt (dx * dx + dy * dy);

        auto ds = std::sqrt (dx * dx + (dy - shadowDrop) * (dy - shadowDrop));
        auto fade = 1.0f - smoothstep (knobRadius - 6.0f, shadowReach, ds);
        Rgba pixel = rgb (0, 0, 0, 0.78f * fade * fade);

        if (onMark (dx, dy))
            pixel = over (markColour, pixel);

        if (r <= knobRadius)
            pixel = knobSurface (dx, dy, r);

        return pixel;
    });

    return image;
}

juce::Image drawPointer()
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    // A bar 4 px wide on the centre line (columns 98 to 101), 29 to 67 px above
    // the axis, between two half-transparent dark edges that keep it legible on
    // light and dark alike.
    for (int y = 33; y < 71; ++y)
    {
        data.setPixelColour (97, y, juce::Colour (0x8c000000));
        data.setPixelColour (102, y, juce::Colour (0x8c000000));
        for (int x = 98; x < 102; ++x)
            data.setPixelColour (x, y, juce::Colour (0xfff6f0de));
    }

    return image;
}
} // namespace artwork
