// The editor window and its panel straight after construction: children, names,
// bounds, z-order, settings and texts; and the whole editor rendered headless.

#include "EditorFixture.h"
#include "EmbeddedImages.h"

#include <cmath>

namespace
{
juce::Image cached (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

juce::Image backgroundPicture()     { return cached (EmbeddedImages::backgroundPng, EmbeddedImages::backgroundPngSize); }
juce::Image bypassPicture()         { return cached (EmbeddedImages::bypassPng, EmbeddedImages::bypassPngSize); }
juce::Image driveIndicatorPicture() { return cached (EmbeddedImages::driveIndicatorPng, EmbeddedImages::driveIndicatorPngSize); }
juce::Image morePicture()           { return cached (EmbeddedImages::morePng, EmbeddedImages::morePngSize); }

int channelDistance (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()) });
}

juce::Colour mix (juce::Colour under, juce::Colour over, float alpha)
{
    auto channel = [alpha] (juce::uint8 u, juce::uint8 o) { return (juce::uint8) std::lround (u + (o - u) * alpha); };
    return juce::Colour (channel (under.getRed(), over.getRed()), channel (under.getGreen(), over.getGreen()),
                         channel (under.getBlue(), over.getBlue()));
}

juce::File artefactDirectory()
{
    juce::File dir (CORVALLANE_ARTEFACT_DIR);
    dir.createDirectory();
    return dir;
}

void savePng (const juce::Image& image, const juce::String& name)
{
    auto file = artefactDirectory().getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    std::cout << "rendered editor: " << file.getFullPathName() << std::endl;
}

using EditorWindow = EditorFixture;
using Panel = EditorFixture;

struct EditorRendering : EditorFixture
{
    // An image button as rendered: its picture blended at the given opacity over
    // the background. Judged only where the two pictures differ clearly (the lit
    // zones), so that hidden, dimmed and full opacity each look different there,
    // and only where no other child lies over the button.
    void expectButtonOpacity (const juce::Image& shown, PanelChild z, const juce::Image& picture, float alpha)
    {
        const auto background = backgroundPicture();
        const auto bounds = child (z)->getBounds();
        int lit = 0, wrong = 0;
        juce::String firstWrong;

        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
        {
            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
            {
                const auto over = picture.getPixelAt (x - bounds.getX(), y - bounds.getY());
                const auto under = background.getPixelAt (x, y);

                if (panel->getComponentAt (x, y) != child (z) || channelDistance (over, under) < 64)
                    continue;

                ++lit;

                if (channelDistance (shown.getPixelAt (x, y), mix (under, over, alpha)) > 2 && wrong++ == 0)
                    firstWrong = juce::Point<int> (x, y).toString() + " shows " + shown.getPixelAt (x, y).toDisplayString (false)
                               + ", expected " + mix (under, over, alpha).toDisplayString (false);
            }
        }

        EXPECT_GE (lit, 20) << "too few lit pixels to tell opacities apart";
        EXPECT_EQ (wrong, 0) << "of " << lit << " lit pixels; first at " << firstWrong;
    }
};
} // namespace

TEST_F (EditorWindow, IsAFixedFrameAroundThePanel)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_TRUE (processor->hasEditor());
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    openEditor();

    EXPECT_EQ (editor->getAudioProcessor(), processor.get());
    EXPECT_EQ (processor->getActiveEditor(), editor.get());
    EXPECT_EQ (editor->getWidth(), 900);
    EXPECT_EQ (editor->getHeight(), 300);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 900, 300));
    EXPECT_TRUE (panel->isVisible());

    // No layout of its own: a resized window leaves the panel where it was.
    editor->setSize (1200, 500);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 900, 300));

    closeEditor();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}

TEST_F (EditorWindow, EachOpeningBuildsAFreshEditorAndLeavesTheProcessorAlone)
{
    hostSets (0, 0.3f);
    hostSets (6, 1.0f);

    openEditor();
    closeEditor();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);

    openEditor();
    EXPECT_EQ (processor->getActiveEditor(), editor.get());
    closeEditor();

    EXPECT_EQ (parameter (0), 0.3f);
    EXPECT_EQ (parameter (6), 1.0f);
}

TEST_F (Panel, FourteenChildrenInZOrderWithNamesBoundsAndTexts)
{
    openEditor();
    ASSERT_EQ (panel->getNumChildComponents(), (int) numPanelChildren);

    const struct { PanelChild z; const char* kind; const char* name; const char* text; juce::Rectangle<int> bounds; } table[] = {
        { levelValueLabel,   "label",  "new label", "0 dB",             { 728, 104, 112, 24 } },
        { shapeValueLabel,   "label",  "new label", "0 %",              { 608, 104, 112, 24 } },
        { driveValueLabel,   "label",  "new label", "0 %",              { 392, 16, 112, 24 } },
        { balanceValueLabel, "label",  "new label", "0 %",              { 184, 104, 112, 24 } },
        { freqValueLabel,    "label",  "new label", "0 Hz",             { 64, 104, 112, 24 } },
        { driveKnob,         "knob",   "Drive",     "",                 { 370, 20, 160, 160 } },
        { freqKnob,          "knob",   "Freq",      "",                 { 60, 121, 120, 120 } },
        { balanceKnob,       "knob",   "Balance",   "",                 { 180, 121, 120, 120 } },
        { shapeKnob,         "knob",   "Shape",     "",                 { 600, 121, 120, 120 } },
        { levelKnob,         "knob",   "Level",     "",                 { 720, 121, 120, 120 } },
        { bypassButton,      "button", "Bypass",    "new button",       { 783, 4, 96, 58 } },
        { driveIndicator,    "button", "BRAQ",      "new button",       { 390, 197, 119, 88 } },
        { versionLabel,      "label",  "Version",   "Corvallane 1.1.0", { 592, 48, 288, 24 } },
        { moreButton,        "button", "More",      "new button",       { 563, 169, 26, 26 } },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.z);
        auto* c = child (row.z);
        ASSERT_NE (c, nullptr);
        EXPECT_EQ (c->getName(), row.name);
        EXPECT_EQ (c->getBounds(), row.bounds);
        EXPECT_TRUE (c->isVisible());
        EXPECT_EQ (c->getAlpha(), 1.0f);

        if (juce::String (row.kind) == "label")
        {
            ASSERT_NE (label (row.z), nullptr);
            EXPECT_EQ (label (row.z)->getText(), row.text);
        }
        else if (juce::String (row.kind) == "knob")
        {
            ASSERT_NE (knob (row.z), nullptr);
            EXPECT_EQ (knob (row.z)->getValue(), 0.0);
        }
        else
        {
            ASSERT_NE (button (row.z), nullptr);
            EXPECT_EQ (button (row.z)->getButtonText(), row.text);
        }
    }
}

TEST_F (Panel, LabelFontsJustificationsAndColours)
{
    openEditor();

    const struct { PanelChild z; juce::Justification justification; juce::uint32 text, editorText; } table[] = {
        { levelValueLabel,   juce::Justification::centredBottom, 0x7dffffff, 0xffffffff },
        { shapeValueLabel,   juce::Justification::centredBottom, 0x7dffffff, 0xffffffff },
        { driveValueLabel,   juce::Justification::centred,       0x80ffffff, 0xffffffff },
        { balanceValueLabel, juce::Justification::centredBottom, 0x80ffffff, 0xffffffff },
        { freqValueLabel,    juce::Justification::centredBottom, 0x80ffffff, 0xffffffff },
        { versionLabel,      juce::Justification::centredRight,  0xff727272, 0xff000000 },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.z);
        auto* l = label (row.z);
        ASSERT_NE (l, nullptr);
        EXPECT_EQ (l->getFont().getHeight(), 15.0f);
        EXPECT_EQ (l->getFont().getStyleFlags(), (int) juce::Font::plain);
        EXPECT_EQ (l->getJustificationType(), row.justification);
        EXPECT_FALSE (l->isEditableOnSingleClick());
        EXPECT_FALSE (l->isEditableOnDoubleClick());
        EXPECT_FALSE (l->doesLossOfFocusDiscardChanges());
        EXPECT_EQ (l->findColour (juce::Label::textColourId).getARGB(), row.text);
        EXPECT_EQ (l->findColour (juce::TextEditor::textColourId).getARGB(), row.editorText);
        EXPECT_EQ (l->findColour (juce::TextEditor::backgroundColourId).getARGB(), 0x00000000u);
        EXPECT_TRUE (l->findColour (juce::Label::backgroundColourId).isTransparent());
        EXPECT_TRUE (l->findColour (juce::Label::outlineColourId).isTransparent());
    }
}

TEST_F (Panel, KnobSettings)
{
    openEditor();

    const struct { PanelChild z; double doubleClickValue; } table[] = {
        { driveKnob, 0.5 }, { freqKnob, 0.6 }, { balanceKnob, 0.6 }, { shapeKnob, 0.25 }, { levelKnob, 0.5 },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.z);
        auto* k = knob (row.z);
        ASSERT_NE (k, nullptr);
        EXPECT_EQ (k->getMinimum(), 0.0);
        EXPECT_EQ (k->getMaximum(), 1.0);
        EXPECT_EQ (k->getInterval(), 0.0);
        EXPECT_EQ (k->getSkewFactor(), 1.0);
        EXPECT_EQ (k->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (k->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_FALSE (k->isTextBoxEditable());
        EXPECT_EQ (k->getTextBoxWidth(), 80);
        EXPECT_EQ (k->getTextBoxHeight(), 20);
        EXPECT_TRUE (k->isDoubleClickReturnEnabled());
        EXPECT_EQ (k->getDoubleClickReturnValue(), row.doubleClickValue);
        EXPECT_TRUE (k->isScrollWheelEnabled());
    }
}

TEST_F (Panel, ImageButtonsShowOnePictureInEveryState)
{
    openEditor();

    const struct { PanelChild z; juce::Image picture; } table[] = {
        { bypassButton, bypassPicture() }, { driveIndicator, driveIndicatorPicture() }, { moreButton, morePicture() },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.z);
        auto* b = button (row.z);
        ASSERT_NE (b, nullptr);
        ASSERT_TRUE (row.picture.isValid());
        EXPECT_TRUE (b->getNormalImage() == row.picture);
        EXPECT_TRUE (b->getOverImage() == row.picture);
        EXPECT_TRUE (b->getDownImage() == row.picture);
        EXPECT_EQ (b->getWidth(), row.picture.getWidth());
        EXPECT_EQ (b->getHeight(), row.picture.getHeight());

        // Threshold 0: every pixel of the rectangle takes clicks.
        auto* asComponent = static_cast<juce::Component*> (b);
        EXPECT_TRUE (asComponent->hitTest (0, 0));
        EXPECT_TRUE (asComponent->hitTest (b->getWidth() - 1, b->getHeight() - 1));
    }
}

// The version label lies over the bypass button's lower rows and takes clicks
// there; the drive read-out and the four other read-outs lie under their knobs.
TEST_F (Panel, OverlapsFollowTheZOrder)
{
    openEditor();

    EXPECT_EQ (panel->getComponentAt (800, 55), child (versionLabel));
    EXPECT_EQ (panel->getComponentAt (800, 30), child (bypassButton));
    EXPECT_EQ (panel->getComponentAt (450, 30), child (driveKnob));
    EXPECT_EQ (panel->getComponentAt (120, 125), child (freqKnob));
    EXPECT_EQ (panel->getComponentAt (120, 110), child (freqValueLabel));
    EXPECT_EQ (panel->getComponentAt (450, 240), child (driveIndicator));
    EXPECT_EQ (panel->getComponentAt (576, 182), child (moreButton));
    EXPECT_EQ (panel->getComponentAt (20, 20), panel);

    // A button at opacity 0 is invisible but still hit.
    child (bypassButton)->setAlpha (0.0f);
    EXPECT_EQ (panel->getComponentAt (800, 30), child (bypassButton));
}

TEST_F (Panel, GivenAnotherSizeKeepsEveryChildInPlace)
{
    openEditor();
    const auto before = child (moreButton)->getBounds();
    panel->setSize (1000, 400);
    EXPECT_EQ (child (moreButton)->getBounds(), before);
    EXPECT_EQ (child (levelValueLabel)->getBounds(), juce::Rectangle<int> (728, 104, 112, 24));
}

//==============================================================================
namespace
{
// Direction of the pointer on screen, clockwise from straight up, for a value.
double pointerDegrees (double value) { return (value - 0.5) * 270.0; }

juce::Point<int> alongPointer (juce::Point<int> centre, double degrees, double radius)
{
    const double a = degrees * 3.141592653589793 / 180.0;
    return { centre.x + (int) std::lround (radius * std::sin (a)), centre.y - (int) std::lround (radius * std::cos (a)) };
}

juce::Image render (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}
} // namespace

TEST_F (EditorRendering, WholeEditorAtSamplePoints)
{
    hostSets (2, 0.2f);   // Drive at its default: indicator at level 51 of 255
    hostSets (6, 0.0f);
    hostSets (3, 0.0f);
    openEditor();

    const auto construction = render (*editor);
    savePng (construction, "editor-construction.png");

    tick();
    const auto shown = render (*editor);
    savePng (shown, "editor-render.png");

    ASSERT_EQ (shown.getWidth(), 900);
    ASSERT_EQ (shown.getHeight(), 300);

    const auto background = backgroundPicture();
    ASSERT_TRUE (background.isValid());

    // Where no child lies, the background picture shows 1:1.
    for (auto p : { juce::Point<int> (5, 5), juce::Point<int> (20, 280), juce::Point<int> (560, 60), juce::Point<int> (895, 295) })
        EXPECT_LE (channelDistance (shown.getPixelAt (p.x, p.y), background.getPixelAt (p.x, p.y)), 1) << p.toString();

    // Bypass off: its picture at full opacity. More off: only the background.
    // Drive 0.2: the indicator blended at 51/255 over the background.
    expectButtonOpacity (shown, bypassButton, bypassPicture(), 1.0f);
    expectButtonOpacity (shown, moreButton, morePicture(), 0.0f);
    expectButtonOpacity (shown, driveIndicator, driveIndicatorPicture(), 51.0f / 255.0f);

    // ...while before the first refresh every button was fully opaque.
    expectButtonOpacity (construction, bypassButton, bypassPicture(), 1.0f);
    expectButtonOpacity (construction, moreButton, morePicture(), 1.0f);
    expectButtonOpacity (construction, driveIndicator, driveIndicatorPicture(), 1.0f);

    // The Freq read-out's text, above the knob's rows: glyph pixels over the
    // background, and a different text gives different pixels.
    int differsFromBackground = 0, changedSinceConstruction = 0;

    for (int y = 104; y < 121; ++y)
    {
        for (int x = 64; x < 176; ++x)
        {
            const auto pixel = shown.getPixelAt (x, y);
            const auto under = background.getPixelAt (x, y);
            differsFromBackground += channelDistance (pixel, under) > 20 ? 1 : 0;
            changedSinceConstruction += channelDistance (pixel, construction.getPixelAt (x, y)) > 20 ? 1 : 0;
        }
    }

    EXPECT_GT (differsFromBackground, 20);
    EXPECT_GT (changedSinceConstruction, 20);
}

// The Drive read-out lies under the knob's top scale mark, which the knob draws in
// front of it: the window must hold the widest text and still end a few rows above the mark.
TEST_F (EditorRendering, DriveReadOutWindowHoldsItsTextClearOfTheKnobsTopMark)
{
    hostSets (2, 1.0f);   // "100 %"
    openEditor();
    tick();

    const auto shown = render (*editor);
    const auto background = backgroundPicture();
    const juce::Rectangle<int> label (392, 16, 112, 24);
    const int markX = 450;   // the knob's axis

    // The window: dark background in the label's rows. The text: what the label
    // draws over the background, away from the mark's columns.
    juce::Rectangle<int> window, text;

    for (int y = label.getY(); y < label.getBottom(); ++y)
    {
        for (int x = label.getX(); x < label.getRight(); ++x)
        {
            const auto under = background.getPixelAt (x, y);
            if (under.getPerceivedBrightness() < 0.1f)
                window = window.getUnion ({ x, y, 1, 1 });
            if (std::abs (x - markX) > 4 && channelDistance (shown.getPixelAt (x, y), under) > 40)
                text = text.getUnion ({ x, y, 1, 1 });
        }
    }

    ASSERT_FALSE (window.isEmpty());
    ASSERT_FALSE (text.isEmpty());
    EXPECT_TRUE (window.expanded (1).contains (text)) << "text " << text.toString() << ", window " << window.toString();

    // The mark: the first row below the window where the knob changes the picture
    // on its axis, however faintly; its shadow there changes a level or two at most.
    int markTop = window.getBottom();
    while (markTop < label.getBottom() + 10 && channelDistance (shown.getPixelAt (markX, markTop), background.getPixelAt (markX, markTop)) <= 8)
        ++markTop;

    ASSERT_LT (markTop, label.getBottom() + 10) << "no mark under the window";
    EXPECT_GE (markTop - window.getBottom(), 3) << "rows of bare panel between the window " << window.toString() << " and the mark";
}

// Stand-in knob pictures, put into the image cache under the embedded data's
// addresses so that knobs made meanwhile draw them: an opaque black body and a
// white bar on the centre line from 29 to 67 pixels above the centre.
struct TestKnobPictures
{
    TestKnobPictures()
    {
        juce::ImageCache::releaseUnusedImages();

        juce::Image body (juce::Image::ARGB, 200, 200, true), pointer (juce::Image::ARGB, 200, 200, true);
        body.clear (body.getBounds(), juce::Colours::black);
        pointer.clear ({ 98, 33, 4, 38 }, juce::Colours::white);

        juce::ImageCache::addImageToCache (body, (juce::int64) (juce::pointer_sized_int) EmbeddedImages::knobPng);
        juce::ImageCache::addImageToCache (pointer, (juce::int64) (juce::pointer_sized_int) EmbeddedImages::pointerPng);
        injected = juce::ImageCache::getFromMemory (EmbeddedImages::pointerPng, EmbeddedImages::pointerPngSize) == pointer;
    }

    ~TestKnobPictures() { juce::ImageCache::releaseUnusedImages(); }

    bool injected = false;
};

// The Drive knob's pointer on screen: white along the direction its value gives,
// black body at right angles to it.
TEST_F (EditorRendering, KnobPointerPointsWhereTheValueSays)
{
    TestKnobPictures pictures;
    ASSERT_TRUE (pictures.injected);

    const juce::Point<int> centre (450, 100);
    const double scale = 160.0 / 200.0;
    openEditor();

    for (double value : { 0.0, 0.1, 0.5, 0.8, 1.0 })
    {
        SCOPED_TRACE (value);
        hostSets (2, (float) value);
        tick();
        const auto shown = render (*editor);
        const double degrees = pointerDegrees (value);

        for (double r = 31.0 * scale; r <= 65.0 * scale; r += 2.0)
        {
            const auto on = alongPointer (centre, degrees, r);
            const auto across = alongPointer (centre, degrees + 90.0, r);
            EXPECT_GT (shown.getPixelAt (on.x, on.y).getBrightness(), 0.9f) << r;
            EXPECT_LT (shown.getPixelAt (across.x, across.y).getBrightness(), 0.05f) << r;
        }
    }

    closeEditor();
}

TEST_F (EditorRendering, HiddenBypassAndOpaqueIndicator)
{
    hostSets (6, 1.0f);   // Bypass on: its button invisible
    hostSets (3, 1.0f);   // More on: its button fully opaque
    hostSets (2, 1.5f);   // Drive beyond the range: indicator fully opaque
    openEditor();
    tick();

    const auto shown = render (*editor);
    expectButtonOpacity (shown, bypassButton, bypassPicture(), 0.0f);
    expectButtonOpacity (shown, moreButton, morePicture(), 1.0f);
    expectButtonOpacity (shown, driveIndicator, driveIndicatorPicture(), 1.0f);
}
