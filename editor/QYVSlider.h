#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The image knob: an ordinary slider that draws a body picture over its whole
// area and a pointer picture turned about its centre, -135 degrees at 0 through
// straight up at 0.5 to +135 degrees at 1. Expects a 0..1 range, no text box and
// a square size.
class QYVSlider : public juce::Slider
{
public:
    explicit QYVSlider (juce::String name);
    ~QYVSlider() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image pointerImage;
    float paintedValue;
    juce::Image knobImage;

    friend struct QYVSliderTestAccess;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QYVSlider)
};
