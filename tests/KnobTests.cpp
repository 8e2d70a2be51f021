// The image knob's drawing: which pictures it draws, where, at what opacity and
// through which rotation, read from a recording graphics context.

#include "EmbeddedImages.h"
#include "QYVSlider.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>

struct QYVSliderTestAccess
{
    static float paintedValue (const QYVSlider& k) { return k.paintedValue; }
};

namespace
{
constexpr double pi = 3.141592653589793;

// What one paint drew: the body picture, then the pointer picture.
struct KnobPaint
{
    RecordedImage body, pointer;
    int saves = 0, restores = 0;
    size_t count = 0;
};

KnobPaint paintKnob (QYVSlider& knob)
{
    RecordingGraphics context (knob.getLocalBounds());
    juce::Graphics g (context);
    knob.paint (g);

    KnobPaint p;
    p.count = context.images.size();
    p.saves = context.saves;
    p.restores = context.restores;

    if (p.count >= 2)
    {
        p.body = context.images[0];
        p.pointer = context.images[1];
    }

    return p;
}

// Rotation angle of a uniformly scaled, rotated transform, in radians.
double angleOf (const juce::AffineTransform& t)
{
    return std::atan2 ((double) t.mat10, (double) t.mat00);
}

double scaleOf (const juce::AffineTransform& t)
{
    return std::hypot ((double) t.mat00, (double) t.mat10);
}

// The fixed point of a rotation about some pivot.
juce::Point<double> pivotOf (const juce::AffineTransform& r)
{
    const double a = 1.0 - r.mat00, b = -(double) r.mat01, c = -(double) r.mat10, d = 1.0 - r.mat11;
    const double det = a * d - b * c;
    return { (d * r.mat02 - b * r.mat12) / det, (a * r.mat12 - c * r.mat02) / det };
}

juce::Point<double> apply (const juce::AffineTransform& t, double x, double y)
{
    return { t.mat00 * x + t.mat01 * y + t.mat02, t.mat10 * x + t.mat11 * y + t.mat12 };
}

juce::Image knobPicture()    { return juce::ImageCache::getFromMemory (EmbeddedImages::knobPng, EmbeddedImages::knobPngSize); }
juce::Image pointerPicture() { return juce::ImageCache::getFromMemory (EmbeddedImages::pointerPng, EmbeddedImages::pointerPngSize); }

struct KnobTest : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;

    static std::unique_ptr<QYVSlider> makeKnob (int w, int h, double value)
    {
        auto knob = std::make_unique<QYVSlider> ("Freq");
        knob->setRange (0.0, 1.0, 0.0);
        knob->setBounds (0, 0, w, h);
        knob->setValue (value, juce::dontSendNotification);
        return knob;
    }
};
} // namespace

TEST_F (KnobTest, NewKnobIsTwoHundredSquareAtZero)
{
    QYVSlider knob ("Drive");

    EXPECT_EQ (knob.getName(), "Drive");
    EXPECT_EQ (knob.getWidth(), 200);
    EXPECT_EQ (knob.getHeight(), 200);
    EXPECT_EQ (knob.getValue(), 0.0);
    EXPECT_EQ (QYVSliderTestAccess::paintedValue (knob), 0.0f);

    const auto p = paintKnob (knob);
    ASSERT_EQ (p.count, 2u);
    EXPECT_NEAR (angleOf (p.pointer.transform), -0.75 * pi, 1e-6);
}

TEST_F (KnobTest, DrawsBothPicturesOpaqueAndUndoesTheRotation)
{
    auto knob = makeKnob (120, 120, 0.3);
    const auto p = paintKnob (*knob);

    ASSERT_EQ (p.count, 2u);
    EXPECT_TRUE (p.body.image == knobPicture());
    EXPECT_TRUE (p.pointer.image == pointerPicture());
    EXPECT_EQ (p.body.colour, juce::Colours::black);
    EXPECT_EQ (p.pointer.colour, juce::Colours::black);
    EXPECT_EQ (p.saves, 1);
    EXPECT_EQ (p.restores, 1);

    // The body is not rotated: a plain scale onto the whole component.
    EXPECT_FLOAT_EQ (p.body.transform.mat00, 0.6f);
    EXPECT_FLOAT_EQ (p.body.transform.mat11, 0.6f);
    EXPECT_EQ (p.body.transform.mat01, 0.0f);
    EXPECT_EQ (p.body.transform.mat10, 0.0f);
    EXPECT_EQ (p.body.transform.mat02, 0.0f);
    EXPECT_EQ (p.body.transform.mat12, 0.0f);
}

// -135 degrees at 0 through straight up at 0.5 to +135 at 1, 27 degrees a tenth,
// clockwise on screen (positive angles turn y-down coordinates clockwise).
TEST_F (KnobTest, PointerAngleFollowsTheValue)
{
    const struct { double value, degrees; } cases[] = {
        { 0.0, -135.0 }, { 0.1, -108.0 }, { 0.25, -67.5 }, { 0.5, 0.0 }, { 0.75, 67.5 }, { 1.0, 135.0 },
    };

    for (auto c : cases)
    {
        auto knob = makeKnob (120, 120, c.value);
        const auto p = paintKnob (*knob);
        ASSERT_EQ (p.count, 2u);

        EXPECT_NEAR (angleOf (p.pointer.transform), c.degrees * pi / 180.0, 2e-6) << c.value;

        // The tip direction on screen: the picture's "up" turned by the angle.
        const auto tip = apply (p.pointer.transform, 100.0, 50.0) - apply (p.pointer.transform, 100.0, 100.0);
        EXPECT_NEAR (std::atan2 (tip.x, -tip.y), c.degrees * pi / 180.0, 1e-5) << c.value;
    }
}

// Where the pointer turns and how big it is drawn, for square and non-square
// knobs. The pivot is found as the fixed point of the rotation between a paint at
// 0.5 (no turn) and one at 0.9.
TEST_F (KnobTest, PointerPivotAndPlacement)
{
    const struct { int w, h; double pivotX, pivotY, pointerScale, pointerX, bodyScaleX, bodyScaleY; } cases[] = {
        { 120, 120, 60.0, 60.0, 0.6,   0.0,  0.6,   0.6 },
        { 121, 121, 60.0, 60.0, 0.605, 0.0,  0.605, 0.605 },
        { 160, 160, 80.0, 80.0, 0.8,   0.0,  0.8,   0.8 },
        { 200, 100, 100.0, 50.0, 0.5,  50.0, 1.0,   0.5 },
    };

    for (auto c : cases)
    {
        auto knob = makeKnob (c.w, c.h, 0.5);
        const auto upright = paintKnob (*knob);
        knob->setValue (0.9, juce::dontSendNotification);
        const auto turned = paintKnob (*knob);

        ASSERT_EQ (upright.count, 2u);
        ASSERT_EQ (turned.count, 2u);

        EXPECT_NEAR (upright.body.transform.mat00, c.bodyScaleX, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR (upright.body.transform.mat11, c.bodyScaleY, 1e-6) << c.w << "x" << c.h;

        // Unturned: uniformly scaled to fit and centred.
        const auto& placed = upright.pointer.transform;
        EXPECT_NEAR (scaleOf (placed), c.pointerScale, 1e-6);
        EXPECT_NEAR (placed.mat10, 0.0, 1e-7);
        EXPECT_NEAR (placed.mat02, c.pointerX, 1e-4) << c.w << "x" << c.h;

        const auto rotation = placed.inverted().followedBy (turned.pointer.transform);
        const auto pivot = pivotOf (rotation);
        EXPECT_NEAR (pivot.x, c.pivotX, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR (pivot.y, c.pivotY, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR (angleOf (rotation), 0.4 * 1.5 * pi, 1e-5);
    }
}

TEST_F (KnobTest, PaintKeepsTheValueItDrew)
{
    auto knob = makeKnob (120, 120, 0.3);
    EXPECT_EQ (QYVSliderTestAccess::paintedValue (*knob), 0.0f);

    paintKnob (*knob);
    EXPECT_EQ (QYVSliderTestAccess::paintedValue (*knob), 0.3f);

    // Setting a value alone does not touch it; the next paint does.
    knob->setValue (0.8, juce::dontSendNotification);
    EXPECT_EQ (QYVSliderTestAccess::paintedValue (*knob), 0.3f);
    paintKnob (*knob);
    EXPECT_EQ (QYVSliderTestAccess::paintedValue (*knob), 0.8f);
}

TEST_F (KnobTest, KnobsShareTheDecodedPictures)
{
    QYVSlider a ("Freq"), b ("Level");
    auto pa = paintKnob (a), pb = paintKnob (b);

    EXPECT_TRUE (pa.body.image == pb.body.image);
    EXPECT_TRUE (pa.pointer.image == pb.pointer.image);
    EXPECT_EQ (pa.body.image.getWidth(), 200);
    EXPECT_EQ (pa.pointer.image.getHeight(), 200);
}

// Deleting through any framework base runs the whole destructor: the knob lets go
// of the shared pictures (and the address-sanitized run finds no leak).
TEST_F (KnobTest, DeletesThroughItsBases)
{
    const auto body = knobPicture(), pointer = pointerPicture();
    const int bodyUsers = body.getReferenceCount(), pointerUsers = pointer.getReferenceCount();

    juce::Component* asComponent = new QYVSlider ("Shape");
    juce::Slider* asSlider = new QYVSlider ("Level");
    ASSERT_EQ (body.getReferenceCount(), bodyUsers + 2);
    ASSERT_EQ (pointer.getReferenceCount(), pointerUsers + 2);

    delete asComponent;
    EXPECT_EQ (body.getReferenceCount(), bodyUsers + 1);
    EXPECT_EQ (pointer.getReferenceCount(), pointerUsers + 1);

    delete asSlider;
    EXPECT_EQ (body.getReferenceCount(), bodyUsers);
    EXPECT_EQ (pointer.getReferenceCount(), pointerUsers);
}
