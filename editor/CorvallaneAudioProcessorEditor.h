#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class CorvallaneAudioProcessor;
class CorvallaneUI;

// The plug-in window: a fixed 900x300 frame around the panel, which draws and
// does everything. The host's wrapper owns it.
class CorvallaneAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit CorvallaneAudioProcessorEditor (CorvallaneAudioProcessor* ownerProcessor);
    ~CorvallaneAudioProcessorEditor() override;

   #if JUCE_LINUX || JUCE_BSD
    void parentHierarchyChanged() override;
   #endif

private:
    CorvallaneUI* panel;

   #if JUCE_LINUX || JUCE_BSD
    juce::Component::SafePointer<juce::Component> windowHolder;
   #endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvallaneAudioProcessorEditor)
};
