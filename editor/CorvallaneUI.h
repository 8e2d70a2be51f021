#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CorvallaneAudioProcessor;
class QYVSlider;

// The whole face of the editor: a 900x300 background, five image knobs, three
// image buttons, five value read-outs and the version label, all at fixed
// bounds. Polls the processor every 50 ms and turns knob and button gestures
// into parameter changes the host is told of.
class CorvallaneUI : public juce::Component,
                     public juce::MultiTimer,
                     public juce::Slider::Listener,
                     public juce::Button::Listener
{
public:
    explicit CorvallaneUI (CorvallaneAudioProcessor* ownerProcessor);
    ~CorvallaneUI() override;

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void timerCallback (int timerId) override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;

    void buttonClicked (juce::Button* button) override;

private:
    void updateFromProcessor();

    // The parameter a knob serves, or -1 for anything else.
    int parameterIndexOf (juce::Slider* slider) const;

    CorvallaneAudioProcessor* processor;
    juce::Label* levelValueLabel;
    juce::Label* shapeValueLabel;
    juce::Label* driveValueLabel;
    juce::Label* balanceValueLabel;
    juce::Label* freqValueLabel;
    QYVSlider* driveKnob;
    QYVSlider* freqKnob;
    QYVSlider* balanceKnob;
    QYVSlider* shapeKnob;
    QYVSlider* levelKnob;
    juce::ImageButton* bypassButton;
    juce::ImageButton* driveIndicator;
    juce::Label* versionLabel;
    juce::ImageButton* moreButton;
    juce::Image backgroundImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvallaneUI)
};
