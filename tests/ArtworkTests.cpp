// Checks the committed editor images (resources/*.png) against what the editor's
// drawing relies on: file format, the knob's axis and scale marks, the pointer,
// an opaque background with its legends in place, and lit button images that
// differ from the background only in their lamps.
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
const juce::File resources { CORVALLANE_RESOURCES_DIR };

juce::Image load (const char* name)
{
    return juce::ImageFileFormat::loadFrom (resources.getChildFile (name));
}

struct Straight
{
    int r, g, b, a;
    float luminance() const { return 0.2126f * (float) r + 0.7152f * (float) g + 0.0722f * (float) b; }
};

Straight pixel (const juce::Image& image, int x, int y)
{
    auto c = image.getPixelAt (x, y);
    return { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() };
}

bool isLight (Straight p) { return p.a >= 200 && p.luminance() >= 170.0f; }

// Light, warm lettering on the dark panel.
bool isInk (Straight p) { return p.luminance() >= 130.0f && p.r >= p.b; }

// Mean colour of the pixels within `radius` of (cx, cy) that `keep` accepts.
template <typename Keep>
Straight meanColour (const juce::Image& image, int cx, int cy, int radius, Keep&& keep)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && keep (x - cx, y - cy))
            {
                auto p = pixel (image, x, y);
                r += p.r; g += p.g; b += p.b; ++n;
            }
    return { r / n, g / n, b / n, 255 };
}

int countInk (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += isInk (pixel (image, x, y)) ? 1 : 0;
    return n;
}

// The smallest rectangle round the pixels in `area` that `keep` accepts; empty if there are none.
template <typename Keep>
juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Rectangle<int> area, Keep&& keep)
{
    juce::Rectangle<int> bounds;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (keep (pixel (image, x, y)))
                bounds = bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area) { return boundsOf (image, area, isInk); }

//==============================================================================
struct FileCase
{
    const char* name;
    int width, height;
};

const FileCase files[] = {
    { "knob.png", 200, 200 },         { "pointer.png", 200, 200 },
    { "background.png", 900, 300 },   { "bypass.png", 96, 58 },
    { "driveIndicator.png", 119, 88 }, { "more.png", 26, 26 },
};

void PrintTo (const FileCase& c, std::ostream* os) { *os << c.name; }

class ArtworkFile : public testing::TestWithParam<FileCase> {};

std::uint32_t bigEndian (const std::uint8_t* p)
{
    return (std::uint32_t (p[0]) << 24) | (std::uint32_t (p[1]) << 16) | (std::uint32_t (p[2]) << 8) | p[3];
}

TEST_P (ArtworkFile, IsAnEightBitRgbaPngOfItsSizeNotInterlaced)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (resources.getChildFile (GetParam().name).loadFileAsData (bytes)) << GetParam().name;
    ASSERT_GT (bytes.getSize(), 33u);
    auto* p = static_cast<const std::uint8_t*> (bytes.getData());

    const std::uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    EXPECT_EQ (0, std::memcmp (p, signature, 8));
    EXPECT_EQ (13u, bigEndian (p + 8));
    EXPECT_EQ (0, std::memcmp (p + 12, "IHDR", 4));
    EXPECT_EQ ((std::uint32_t) GetParam().width, bigEndian (p + 16));
    EXPECT_EQ ((std::uint32_t) GetParam().height, bigEndian (p + 20));
    EXPECT_EQ (8, p[24]) << "bit depth";
    EXPECT_EQ (6, p[25]) << "colour type: truecolour with alpha";
    EXPECT_EQ (0, p[26]) << "compression";
    EXPECT_EQ (0, p[27]) << "filter";
    EXPECT_EQ (0, p[28]) << "interlace";

    juce::MemoryInputStream in (bytes, false);
    auto image = juce::PNGImageFormat().decodeImage (in);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (GetParam().width, image.getWidth());
    EXPECT_EQ (GetParam().height, image.getHeight());
}

INSTANTIATE_TEST_SUITE_P (Resources, ArtworkFile, testing::ValuesIn (files),
                          [] (const auto& info) { return juce::String (info.param.name).upToFirstOccurrenceOf (".", false, false).toStdString(); });

//==============================================================================
// The knob body: 200 x 200, axis at (100, 100) between the four middle pixels.
class KnobImage : public testing::Test
{
protected:
    juce::Image knob = load ("knob.png");

    // Pixel under the point at `radius` from the axis, `degrees` clockwise from straight up.
    Straight at (float degrees, float radius) const
    {
        auto a = juce::degreesToRadians (degrees);
        return pixel (knob, (int) std::floor (100.0f + radius * std::sin (a)), (int) std::floor (100.0f - radius * std::cos (a)));
    }
};

TEST_F (KnobImage, AlphaIsMirroredAboutTheVerticalAxis)
{
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_NEAR (pixel (knob, x, y).a, pixel (knob, 199 - x, y).a, 1) << x << ", " << y;
}

TEST_F (KnobImage, OpaqueDiscOfRadiusSeventyIsCentredOnTheAxis)
{
    // Fully opaque pixels within 71 px of the axis: the disc alone (the marks start further out).
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < 200; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            auto cx = x + 0.5 - 100.0, cy = y + 0.5 - 100.0;
            auto r = std::sqrt (cx * cx + cy * cy);
            auto opaque = pixel (knob, x, y).a == 255;
            if (r <= 69.0)
                ASSERT_TRUE (opaque) << x << ", " << y;
            if (opaque && r <= 71.0)
            {
                sumX += cx; sumY += cy; ++count;
            }
        }
    }
    EXPECT_NEAR (juce::MathConstants<double>::pi * 70.0 * 70.0, count, 400.0);
    EXPECT_NEAR (0.0, sumX / count, 0.2);
    EXPECT_NEAR (0.0, sumY / count, 0.2);

    // Row by row, the disc reaches as far above the axis as below it.
    for (int d = 0; d < 60; ++d)
    {
        auto halfWidth = [this] (int y) { int x = 99; while (x >= 0 && pixel (knob, x, y).a == 255) --x; return 99 - x; };
        EXPECT_NEAR (halfWidth (99 - d), halfWidth (100 + d), 1) << "rows " << 99 - d << " and " << 100 + d;
    }
}

TEST_F (KnobImage, ElevenLightScaleMarksEveryTwentySevenDegrees)
{
    // Walk round the ring between the knob and the shadow's edge; each run of
    // light pixels is one mark.
    std::vector<float> marks;
    bool inside = false;
    float start = 0;
    for (int i = 0; i <= 3600; ++i)
    {
        auto degrees = -180.0f + 0.1f * (float) i;
        bool light = false;
        for (float r = 71.0f; r <= 84.0f && ! light; r += 0.5f)
            light = isLight (at (degrees, r));
        if (light && ! inside) start = degrees;
        if (! light && inside) marks.push_back (0.5f * (start + degrees - 0.1f));
        inside = light;
    }

    ASSERT_EQ (11u, marks.size());
    for (size_t k = 0; k < marks.size(); ++k)
        EXPECT_NEAR (-135.0f + 27.0f * (float) k, marks[k], 1.0f) << "mark " << k;

    for (int k = 0; k <= 10; ++k)
    {
        auto degrees = -135.0f + 27.0f * (float) k;
        for (float r : { 73.0f, 77.0f, 80.0f })
            EXPECT_TRUE (isLight (at (degrees, r))) << "mark " << k << " at radius " << r;
        for (float r : { 70.8f, 86.0f })
            EXPECT_FALSE (isLight (at (degrees, r))) << "mark " << k << " at radius " << r;
    }
}

TEST_F (KnobImage, ShadowIsHeaviestBelowAndGoneAHundredPixelsOut)
{
    for (int y = 0; y < 200; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            auto cx = x + 0.5 - 100.0, cy = y + 0.5 - 100.0;
            if (std::sqrt (cx * cx + cy * cy) >= 100.0)
                ASSERT_EQ (0, pixel (knob, x, y).a) << x << ", " << y;
        }
    }

    // Straight down, and midway between two marks at the side and near the top.
    for (float r : { 74.0f, 80.0f, 88.0f })
    {
        auto below = at (180.0f, r), beside = at (94.5f, r), above = at (13.5f, r);
        EXPECT_GT (below.a, beside.a) << r;
        EXPECT_GT (beside.a, above.a) << r;
        EXPECT_LT (below.luminance(), 20.0f) << "a black shadow";
    }
}

//==============================================================================
TEST (PointerImage, LightBarOnTheCentreLinePointingUpEdgedInDarkAndNothingElse)
{
    auto pointer = load ("pointer.png");
    int top = -1, bottom = -1;

    for (int y = 0; y < 200; ++y)
    {
        bool bar = true;
        for (int x = 98; x <= 101; ++x)
            bar = bar && isLight (pixel (pointer, x, y)) && pixel (pointer, x, y).a == 255;
        if (bar)
        {
            if (top < 0) top = y;
            bottom = y;
        }
    }

    ASSERT_GE (top, 0);
    EXPECT_NEAR (67, 100 - top, 2) << "tip above the axis";
    EXPECT_NEAR (29, 100 - (bottom + 1), 2) << "inner end above the axis";

    for (int y = 0; y < 200; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            auto p = pixel (pointer, x, y);
            auto inBar = y >= top && y <= bottom;
            if (inBar && x >= 98 && x <= 101)
                EXPECT_TRUE (isLight (p)) << x << ", " << y;
            else if (inBar && (x == 97 || x == 102))
            {
                EXPECT_GT (p.a, 0) << x << ", " << y;
                EXPECT_LT (p.a, 255) << x << ", " << y;
                EXPECT_LT (p.luminance(), 60.0f) << x << ", " << y;
            }
            else
                ASSERT_EQ (0, p.a) << x << ", " << y;
        }
    }
}

//==============================================================================
struct KnobPlace
{
    const char* caption;
    int cx, cy, size;
    juce::Rectangle<int> readout;         // the value label's bounds
    std::vector<const char*> widestTexts; // the widest texts that label can show
};

const KnobPlace knobs[] = {
    { "Crossover", 120, 181, 120, { 64, 104, 112, 24 }, { "20000 Hz" } },
    { "Balance", 240, 181, 120, { 184, 104, 112, 24 }, { "100 %" } },
    { "DRIVE", 450, 100, 160, { 392, 16, 112, 24 }, { "100 %" } },
    { "Shape", 660, 181, 120, { 608, 104, 112, 24 }, { "100 %" } },
    { "Level", 780, 181, 120, { 728, 104, 112, 24 }, { "-93.98 dB", "+6.02 dB", "-INF dB" } },
};

const juce::Rectangle<int> versionLabel { 592, 48, 288, 24 };

// Where a knob's scale end is looked for: under the knob's lower half, left of
// its axis for the low end, right of it for the high end.
juce::Rectangle<int> scaleEndArea (const KnobPlace& k, bool high)
{
    auto half = k.size / 2;
    return { high ? k.cx : k.cx - half, k.cy + half / 4, half, half - half / 4 };
}

TEST (BackgroundImage, IsFullyOpaque)
{
    auto background = load ("background.png");
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 900; ++x)
            ASSERT_EQ (255, pixel (background, x, y).a) << x << ", " << y;
}

TEST (BackgroundImage, CaptionAboveAndScaleEndsBesideEachKnob)
{
    auto background = load ("background.png");
    for (auto& k : knobs)
    {
        // Caption: above the read-out; the Drive caption in the top rows of the panel.
        auto caption = k.size > 150 ? juce::Rectangle<int> (k.cx - 40, 0, 80, 16)
                                    : juce::Rectangle<int> (k.cx - 45, k.readout.getY() - 22, 90, 22);
        EXPECT_GT (countInk (background, caption), 40) << k.caption;

        EXPECT_GT (countInk (background, scaleEndArea (k, false)), 15) << k.caption << " low end";
        EXPECT_GT (countInk (background, scaleEndArea (k, true)), 15) << k.caption << " high end";
    }
}

TEST (BackgroundImage, EachKnobsScaleEndsSitNearerEachOtherThanTheNextKnobs)
{
    // Ends set wide apart read as pairs with the neighbour's ("20k bass").
    auto background = load ("background.png");
    for (size_t i = 0; i + 1 < std::size (knobs); ++i)
    {
        auto& left = knobs[i];
        auto& right = knobs[i + 1];
        auto leftLow = inkBounds (background, scaleEndArea (left, false));
        auto leftHigh = inkBounds (background, scaleEndArea (left, true));
        auto rightLow = inkBounds (background, scaleEndArea (right, false));
        auto rightHigh = inkBounds (background, scaleEndArea (right, true));
        for (auto end : { leftLow, leftHigh, rightLow, rightHigh })
            ASSERT_FALSE (end.isEmpty()) << left.caption << ", " << right.caption;

        auto between = rightLow.getX() - leftHigh.getRight();
        EXPECT_LT (leftHigh.getX() - leftLow.getRight(), between) << left.caption << " beside " << right.caption;
        EXPECT_LT (rightHigh.getX() - rightLow.getRight(), between) << right.caption << " beside " << left.caption;
    }
}

TEST (BackgroundImage, ReadOutsAndVersionLabelSitOnDarkGround)
{
    // White at half opacity, and the version's grey 0x72, must stand out.
    auto background = load ("background.png");
    auto areas = std::vector<juce::Rectangle<int>> { versionLabel };
    for (auto& k : knobs)
        areas.push_back (k.readout);

    for (auto area : areas)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ASSERT_LT (pixel (background, x, y).luminance(), 70.0f) << x << ", " << y;
}

// The dark window behind a read-out: the pixels in and beside its label's
// bounds that are far darker than the panel.
juce::Rectangle<int> readoutWindow (const juce::Image& background, juce::Rectangle<int> searched)
{
    return boundsOf (background, searched, [] (Straight p) { return p.luminance() < 25.0f; });
}

TEST (BackgroundImage, ReadOutWindowsAreCentredOnTheirLabelsWithRoomForTheWidestText)
{
    // The labels centre their text in their bounds, in the editor's 15 px font.
    auto background = load ("background.png");
    const juce::Font font (15.0f, juce::Font::plain);

    for (auto& k : knobs)
    {
        auto searched = k.readout.expanded (20, 0);
        auto window = readoutWindow (background, searched);
        ASSERT_FALSE (window.isEmpty()) << k.caption;
        EXPECT_GT (window.getX(), searched.getX()) << k.caption << ": the window reaches past the searched area";
        EXPECT_LT (window.getRight(), searched.getRight()) << k.caption << ": the window reaches past the searched area";

        auto windowCentre = 0.5 * (window.getX() + window.getRight());
        auto labelCentre = 0.5 * (k.readout.getX() + k.readout.getRight());
        EXPECT_NEAR (labelCentre, windowCentre, 1.0) << k.caption << " window " << window.toString();

        for (auto* text : k.widestTexts)
            EXPECT_GE ((float) window.getWidth(), font.getStringWidthFloat (text) + 2 * 4.0f)
                << k.caption << ": \"" << text << "\" needs 4 px of window either side";
    }
}

//==============================================================================
// Each lit image is the background at its place except inside its lamps, so the
// editor's fading of the button reads as the lamp coming on.
struct ButtonCase
{
    const char* name;
    juce::Rectangle<int> bounds;
    std::vector<juce::Rectangle<int>> litZones;   // button coordinates
};

const ButtonCase buttons[] = {
    { "bypass.png", { 783, 4, 96, 58 }, { { 12, 0, 25, 44 }, { 53, 5, 32, 32 } } },
    { "driveIndicator.png", { 390, 197, 119, 88 }, { { 7, 7, 105, 74 } } },
    { "more.png", { 563, 169, 26, 26 }, { { 2, 2, 22, 22 } } },
};

void PrintTo (const ButtonCase& c, std::ostream* os) { *os << c.name; }

class LitButton : public testing::TestWithParam<ButtonCase>
{
protected:
    juce::Image background = load ("background.png");
    juce::Image lit = load (GetParam().name);

    bool inLitZone (int x, int y) const
    {
        for (auto zone : GetParam().litZones)
            if (zone.contains (x, y))
                return true;
        return false;
    }

    Straight unlit (int x, int y) const { return pixel (background, GetParam().bounds.getX() + x, GetParam().bounds.getY() + y); }
};

TEST_P (LitButton, EqualsTheBackgroundOutsideItsLitElements)
{
    ASSERT_EQ (GetParam().bounds.getWidth(), lit.getWidth());
    ASSERT_EQ (GetParam().bounds.getHeight(), lit.getHeight());

    for (int y = 0; y < lit.getHeight(); ++y)
    {
        for (int x = 0; x < lit.getWidth(); ++x)
        {
            auto p = pixel (lit, x, y);
            ASSERT_EQ (255, p.a) << x << ", " << y;
            if (! inLitZone (x, y))
                ASSERT_EQ (background.getPixelAt (GetParam().bounds.getX() + x, GetParam().bounds.getY() + y).getARGB(),
                           lit.getPixelAt (x, y).getARGB()) << x << ", " << y;
        }
    }
}

TEST_P (LitButton, EveryLitZoneChangesSomething)
{
    for (auto zone : GetParam().litZones)
    {
        int changed = 0;
        for (int y = zone.getY(); y < zone.getBottom(); ++y)
            for (int x = zone.getX(); x < zone.getRight(); ++x)
                changed += std::abs (pixel (lit, x, y).luminance() - unlit (x, y).luminance()) > 30.0f ? 1 : 0;
        EXPECT_GT (changed, zone.getWidth() * zone.getHeight() / 10) << zone.toString();
    }
}

INSTANTIATE_TEST_SUITE_P (Resources, LitButton, testing::ValuesIn (buttons),
                          [] (const auto& info) { return juce::String (info.param.name).upToFirstOccurrenceOf (".", false, false).toStdString(); });

// The lit elements show what they say: the lever thrown up, a red lamp, a red
// key with a white plus.
TEST (LitButtonLook, BypassLeverUpAndLampRedWhereTheBackgroundHasItDownAndDark)
{
    auto background = load ("background.png").getClippedImage ({ 783, 4, 96, 58 });
    auto lit = load ("bypass.png");

    // Centre of the bright chrome in the lever's zone, relative to the pivot row.
    auto chromeCentreY = [] (const juce::Image& image)
    {
        double sum = 0; int n = 0;
        for (int y = 0; y < 44; ++y)
            for (int x = 12; x < 37; ++x)
                if (pixel (image, x, y).luminance() > 180.0f) { sum += y; ++n; }
        return n > 0 ? sum / n : -1.0;
    };
    EXPECT_LT (chromeCentreY (lit) + 5.0, chromeCentreY (background));

    // The lens: 7 px round the lamp's centre.
    auto lens = [] (const juce::Image& image) { return meanColour (image, 69, 21, 7, [] (int, int) { return true; }); };
    auto lampLit = lens (lit), lampDark = lens (background);
    EXPECT_GT (lampLit.r, 200);
    EXPECT_GT (lampLit.r, 2 * lampLit.g) << "red";
    EXPECT_GT (lampDark.r, 2 * lampDark.g) << "red glass";
    EXPECT_LT (lampDark.r, 120) << "dark";
}

TEST (LitButtonLook, MoreKeyBrightRedWithWhitePlusOverADarkRedKey)
{
    auto background = load ("background.png").getClippedImage ({ 563, 169, 26, 26 });
    auto lit = load ("more.png");

    auto plusLit = pixel (lit, 13, 13), plusDark = pixel (background, 13, 13);
    EXPECT_GT (plusLit.luminance(), 235.0f) << "white plus";
    EXPECT_LT (plusDark.luminance(), 120.0f);

    // The cap round the plus: within 7 px of the centre, off the plus's arms.
    auto cap = [] (const juce::Image& image)
    {
        return meanColour (image, 13, 13, 7, [] (int dx, int dy) { return std::abs (dx) > 2 && std::abs (dy) > 2; });
    };
    auto keyLit = cap (lit), keyDark = cap (background);
    EXPECT_GT (keyLit.r, 200);
    EXPECT_GT (keyLit.r, 2 * keyLit.g) << "red";
    EXPECT_GT (keyDark.r, 2 * keyDark.g) << "a red key";
    EXPECT_LT (keyDark.r, 140) << "dark";
}

TEST (LitButtonLook, ValveGlowsOrangeBehindTheGrille)
{
    auto background = load ("background.png").getClippedImage ({ 390, 197, 119, 88 });
    auto lit = load ("driveIndicator.png");

    // Round the valve's middle, bars and all.
    auto glow = [] (int, int) { return true; };
    auto hot = meanColour (lit, 59, 48, 20, glow), cold = meanColour (background, 59, 48, 20, glow);
    EXPECT_GT (hot.r, 2 * cold.r) << "glowing";
    EXPECT_GT (hot.r, 2 * hot.b) << "orange, not white";
    EXPECT_GT (hot.r, hot.g) << "orange, not yellow";
    EXPECT_LT (cold.luminance(), 60.0f) << "dark when cold";
}
} // namespace
