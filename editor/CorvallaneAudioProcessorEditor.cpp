#include "CorvallaneAudioProcessorEditor.h"

#include "CorvallaneAudioProcessor.h"
#include "CorvallaneUI.h"

CorvallaneAudioProcessorEditor::CorvallaneAudioProcessorEditor (CorvallaneAudioProcessor* ownerProcessor)
    : juce::AudioProcessorEditor (ownerProcessor),
      panel (nullptr)
{
    setSize (900, 300);

    panel = new CorvallaneUI (ownerProcessor);

    // Making the panel visible starts its refresh.
    addAndMakeVisible (panel, 0);
}

CorvallaneAudioProcessorEditor::~CorvallaneAudioProcessorEditor()
{
    delete panel;
    panel = nullptr;

   #if JUCE_LINUX || JUCE_BSD
    // See parentHierarchyChanged: take the holder's native window down while the
    // host's thread still runs the message loop.
    if (windowHolder != nullptr && windowHolder->isOnDesktop())
        windowHolder->removeFromDesktop();
   #endif
}

#if JUCE_LINUX || JUCE_BSD
// The Linux VST wrapper hands its message loop back to the framework's own thread
// before the holder around this editor takes its native window down. When the
// host closes the plug-in with the window still open, that thread then paints a
// window that is being destroyed. The holder has already let go of the editor by
// the time the destructor runs, so it is remembered here.
void CorvallaneAudioProcessorEditor::parentHierarchyChanged()
{
    if (auto* parent = getParentComponent())
        windowHolder = parent;
}
#endif
