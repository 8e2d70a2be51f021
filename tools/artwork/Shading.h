#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdint>

// Per-pixel drawing helpers: colours as straight (not premultiplied) floats,
// supersampled so that every edge is anti-aliased the same way on every run.
namespace artwork
{
struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba rgb (float r, float g, float b, float a = 1.0f) { return { r, g, b, a }; }
inline Rgba rgb8 (int r, int g, int b, float a = 1.0f) { return { r / 255.0f, g / 255.0f, b / 255.0f, a }; }

inline float clamp01 (float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float mix (float a, float b, float t) { return a + (b - a) * t; }
inline Rgba mix (Rgba a, Rgba b, float t) { return { mix (a.r, b.r, t), mix (a.g, b.g, t), mix (a.b, b.b, t), mix (a.a, b.a, t) }; }
inline Rgba scaled (Rgba c, float k) { return { c.r * k, c.g * k, c.b * k, c.a }; }

inline float smoothstep (float e0, float e1, float x)
{
    auto t = clamp01 ((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Source-over of top on bottom, both straight alpha.
inline Rgba over (Rgba top, Rgba bottom)
{
    auto a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f)
        return {};
    auto k = bottom.a * (1.0f - top.a);
    return { (top.r * top.a + bottom.r * k) / a, (top.g * top.a + bottom.g * k) / a, (top.b * top.a + bottom.b * k) / a, a };
}

// Deterministic hash noise in [0, 1): the same texture on every machine.
inline float hashNoise (std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint64_t h = (std::uint64_t (x) << 32) ^ (std::uint64_t (y) * 0x9e3779b97f4a7c15ull) ^ (std::uint64_t (seed) * 0xbf58476d1ce4e5b9ull);
    h ^= h >> 30; h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27; h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return float (h >> 40) / float (1 << 24);
}

inline juce::Colour toColour (Rgba c)
{
    auto to8 = [] (float v) { return (juce::uint8) juce::roundToInt (clamp01 (v) * 255.0f); };
    return juce::Colour (to8 (c.r), to8 (c.g), to8 (c.b), to8 (c.a));
}

inline Rgba fromColour (juce::Colour c)
{
    return { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha() };
}

// Fills `area` of the image with shade (x, y) averaged over ss x ss samples per
// pixel; pixel (i, j) covers [i, i + 1) x [j, j + 1). Replaces what was there.
template <typename Shade>
void renderPixels (juce::Image& image, juce::Rectangle<int> area, int ss, Shade&& shade)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            float r = 0, g = 0, b = 0, a = 0;

            for (int j = 0; j < ss; ++j)
            {
                for (int i = 0; i < ss; ++i)
                {
                    auto c = shade ((float) x + ((float) i + 0.5f) / (float) ss, (float) y + ((float) j + 0.5f) / (float) ss);
                    r += c.r * c.a; g += c.g * c.a; b += c.b * c.a; a += c.a;
                }
            }

            auto n = float (ss * ss);
            Rgba out;
            if (a > 0.0f)
                out = { r / a, g / a, b / a, a / n };
            data.setPixelColour (x, y, toColour (out));
        }
    }
}
} // namespace artwork
