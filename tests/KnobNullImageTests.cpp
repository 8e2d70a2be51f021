// A knob whose pictures do not decode: it draws nothing and still works as a
// slider. Built with stand-in image data that is not a picture.

#include "CorvallaneBinaryData.h"
#include "QYVSlider.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

namespace CorvallaneBinaryData
{
static const char notAPicture[16] = "not a picture..";
const char* knob_png = notAPicture;
const char* pointer_png = notAPicture + 1;
const char* background_png = notAPicture + 2;
const char* bypass_png = notAPicture + 3;
const char* driveIndicator_png = notAPicture + 4;
const char* more_png = notAPicture + 5;
} // namespace CorvallaneBinaryData

namespace
{
struct CountingListener : juce::Slider::Listener
{
    int changes = 0, starts = 0, ends = 0;
    void sliderValueChanged (juce::Slider*) override { ++changes; }
    void sliderDragStarted (juce::Slider*) override  { ++starts; }
    void sliderDragEnded (juce::Slider*) override    { ++ends; }
};
} // namespace

TEST (KnobWithoutPictures, PaintsNothingAndStillReactsToTheMouse)
{
    juce::ScopedJuceInitialiser_GUI gui;

    QYVSlider knob ("Freq");
    knob.setRange (0.0, 1.0, 0.0);
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
    knob.setBounds (0, 0, 120, 120);

    CountingListener listener;
    knob.addListener (&listener);

    // No picture, so nothing is drawn, but the paint itself runs to the end.
    {
        knob.setValue (0.4, juce::dontSendNotification);
        RecordingGraphics context (knob.getLocalBounds());
        juce::Graphics g (context);
        knob.paint (g);
        EXPECT_TRUE (context.images.empty());
        EXPECT_EQ (context.saves, 1);
        EXPECT_EQ (context.restores, 1);
    }

    // Rendered for real: every pixel stays untouched.
    juce::Image canvas (juce::Image::ARGB, 120, 120, true);
    {
        juce::Graphics g (canvas);
        knob.paintEntireComponent (g, false);
    }

    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ (canvas.getPixelAt (x, y).getARGB(), 0u) << x << "," << y;

    // A drag 25 pixels up still turns the value by a tenth.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    auto event = [&] (float y, bool dragged)
    {
        return juce::MouseEvent (source, { 60.0f, y }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, now, { 60.0f, 60.0f }, now, 1, dragged);
    };

    knob.mouseDown (event (60.0f, false));
    knob.mouseDrag (event (35.0f, true));
    knob.mouseUp (event (35.0f, true));

    EXPECT_NEAR (knob.getValue(), 0.5, 1e-12);
    EXPECT_EQ (listener.starts, 1);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (listener.ends, 1);

    knob.removeListener (&listener);
}
