#pragma once

// An editor made the way the plug-in wrapper makes it, inside the test process,
// with helpers to reach the panel's children by their place in the z-order and
// to run the panel's refresh.

#include "CorvallaneAudioProcessor.h"
#include "CorvallaneUI.h"
#include "QYVSlider.h"

#include <gtest/gtest.h>

// Declared by the framework's Linux message loop; dispatches one pending message.
namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

// The panel's children, bottom-most first.
enum PanelChild
{
    levelValueLabel, shapeValueLabel, driveValueLabel, balanceValueLabel, freqValueLabel,
    driveKnob, freqKnob, balanceKnob, shapeKnob, levelKnob,
    bypassButton, driveIndicator, versionLabel, moreButton,
    numPanelChildren
};

struct EditorFixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<CorvallaneAudioProcessor> processor { std::make_unique<CorvallaneAudioProcessor>() };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    CorvallaneUI* panel = nullptr;

    void openEditor()
    {
        editor.reset (processor->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        ASSERT_EQ (editor->getNumChildComponents(), 1);
        panel = dynamic_cast<CorvallaneUI*> (editor->getChildComponent (0));
        ASSERT_NE (panel, nullptr);
    }

    void closeEditor()
    {
        editor.reset();
        panel = nullptr;
    }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
    }

    juce::Component* child (PanelChild z) const { return panel->getChildComponent ((int) z); }
    QYVSlider* knob (PanelChild z) const                { return dynamic_cast<QYVSlider*> (child (z)); }
    juce::Label* label (PanelChild z) const             { return dynamic_cast<juce::Label*> (child (z)); }
    juce::ImageButton* button (PanelChild z) const      { return dynamic_cast<juce::ImageButton*> (child (z)); }

    // One refresh, as the panel's timer runs it.
    void tick() { static_cast<juce::MultiTimer*> (panel)->timerCallback (0); }

    // Runs the message loop for a while: timers, posted clicks, repaints.
    static void pumpMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

        while (juce::Time::getMillisecondCounterHiRes() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    // Runs the message loop until the condition holds; false after two seconds.
    template <typename Condition>
    static bool pumpUntil (Condition condition)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + 2000.0;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }

        return true;
    }

    // Sets a parameter the way the host does: stored, nobody told.
    void hostSets (int index, float value)
    {
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        processor->setParameter (index, value);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    float parameter (int index)
    {
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        return processor->getParameter (index);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    juce::String parameterText (int index)
    {
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        return processor->getParameterText (index);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }
};
