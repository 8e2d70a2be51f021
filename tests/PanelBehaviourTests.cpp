// The panel's gestures and refresh inside the test process: what the processor
// tells its listeners (the host's view, as the plug-in wrapper forwards it) and
// what the children show after each refresh.

#include "EditorFixture.h"

#include <mutex>
#include <vector>

namespace
{
enum class Kind { begin, automate, end };

struct Message
{
    Kind kind;
    int index;
    float value;

    bool operator== (const Message& o) const { return kind == o.kind && index == o.index && value == o.value; }
};

std::ostream& operator<< (std::ostream& os, const Message& m)
{
    const char* names[] = { "begin", "automate", "end" };
    return os << names[(int) m.kind] << "(" << m.index << (m.kind == Kind::automate ? ", " + std::to_string (m.value) : "") << ")";
}

Message begin (int i)                { return { Kind::begin, i, 0.0f }; }
Message automate (int i, float v)    { return { Kind::automate, i, v }; }
Message end (int i)                  { return { Kind::end, i, 0.0f }; }

// Records what the processor reports, as the wrapper would pass it to the host.
struct HostRecorder : juce::AudioProcessorListener
{
    std::vector<Message> messages;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { messages.push_back (automate (index, value)); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override   { messages.push_back (begin (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override     { messages.push_back (end (index)); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<Message> take() { return std::exchange (messages, {}); }
};

struct PanelBehaviour : EditorFixture
{
    HostRecorder host;

    void SetUp() override
    {
        processor->addListener (&host);
        openEditor();
    }

    void TearDown() override
    {
        closeEditor();
        processor->removeListener (&host);
        EditorFixture::TearDown();
    }

    juce::MouseEvent mouse (juce::Component& c, juce::Point<float> at, juce::Point<float> downAt,
                            juce::ModifierKeys mods, int clicks = 1, bool dragged = false)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &c, &c, eventTime, downAt, eventTime, clicks, dragged);
    }

    // Press at the knob's centre, move by the given vertical steps, release.
    void drag (PanelChild z, std::initializer_list<float> offsets)
    {
        auto& k = *knob (z);
        const juce::Point<float> centre (k.getWidth() / 2.0f, k.getHeight() / 2.0f);
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        eventTime = eventTime + juce::RelativeTime::milliseconds (500);

        k.mouseDown (mouse (k, centre, centre, left));
        auto at = centre;

        for (auto dy : offsets)
        {
            at = centre.translated (0.0f, dy);
            k.mouseDrag (mouse (k, at, centre, left, 1, true));
        }

        k.mouseUp (mouse (k, at, centre, {}, 1, offsets.size() > 0));
    }

    // The framework's order: two clicks, then the double-click on the second release.
    void doubleClick (PanelChild z)
    {
        drag (z, {});
        drag (z, {});
        auto& k = *knob (z);
        const juce::Point<float> centre (k.getWidth() / 2.0f, k.getHeight() / 2.0f);
        k.mouseDoubleClick (mouse (k, centre, centre, {}, 2));
    }

    void wheel (PanelChild z, float deltaY)
    {
        auto& k = *knob (z);
        const juce::Point<float> centre (k.getWidth() / 2.0f, k.getHeight() / 2.0f);
        eventTime = eventTime + juce::RelativeTime::milliseconds (100);
        juce::MouseWheelDetails w { 0.0f, deltaY, false, false, false };
        k.mouseWheelMove (mouse (k, centre, centre, {}), w);
    }

    void click (PanelChild z)
    {
        button (z)->triggerClick();
        pumpMessages (5);
    }

    juce::Time eventTime { juce::Time::getCurrentTime() };
};

float dragged (float start, float pixelsUp) { return (float) ((double) start + pixelsUp * (1.0 / 250.0)); }
} // namespace

//==============================================================================
// Knob gestures

TEST_F (PanelBehaviour, DragSendsBeginEveryChangeAndEnd)
{
    // Brings every knob to the processor's values first, so Freq starts at 0.5 and the drag's
    // values are predictable; take() then throws away anything sent before the gesture.
    tick();   // knobs at the processor's values: Freq 0.5
    host.take();

    // Negative offsets move up. The repeated -20 moves nothing, so it sends no message; 10, 20 and
    // 35 pixels give 0.54, 0.58 and 0.64.
    drag (freqKnob, { -10.0f, -20.0f, -20.0f, -35.0f });

    const std::vector<Message> expected { begin (0), automate (0, dragged (0.5f, 10)), automate (0, dragged (0.5f, 20)),
                                          automate (0, dragged (0.5f, 35)), end (0) };
    EXPECT_EQ (host.take(), expected);
    EXPECT_EQ (parameter (0), dragged (0.5f, 35));
}

TEST_F (PanelBehaviour, EachKnobServesItsOwnParameter)
{
    tick();

    // Index 3 is absent because it belongs to the More button, not a knob.
    const struct { PanelChild z; int index; } table[] = {
        { freqKnob, 0 }, { balanceKnob, 1 }, { driveKnob, 2 }, { shapeKnob, 4 }, { levelKnob, 5 },
    };

    for (auto row : table)
    {
        host.take();
        const float before = parameter (row.index);
        drag (row.z, { -25.0f });
        const std::vector<Message> expected { begin (row.index), automate (row.index, dragged (before, 25)), end (row.index) };
        EXPECT_EQ (host.take(), expected) << row.index;
    }
}

TEST_F (PanelBehaviour, ClickWithoutMovingSendsOnlyBeginAndEnd)
{
    tick();
    host.take();
    drag (levelKnob, {});
    EXPECT_EQ (host.take(), (std::vector<Message> { begin (5), end (5) }));
    // With no movement the value stays where the refresh put it, 0.5.
    EXPECT_EQ (parameter (5), 0.5f);
}

TEST_F (PanelBehaviour, DragStopsAtTheEndsOfTheRange)
{
    tick();
    host.take();
    // 300 pixels up would reach 0.5 + 1.2, so the knob stops at 1; Shape dragged down stops at 0.
    // Every value sent along the way must stay within 0 to 1.
    drag (levelKnob, { -100.0f, -200.0f, -300.0f });
    drag (shapeKnob, { 100.0f });

    for (auto& m : host.take())
    {
        EXPECT_GE (m.value, 0.0f);
        EXPECT_LE (m.value, 1.0f);
    }

    EXPECT_EQ (parameter (5), 1.0f);
    EXPECT_EQ (parameter (4), 0.0f);
}

TEST_F (PanelBehaviour, DoubleClickJumpsToItsValueInAGestureOfItsOwn)
{
    tick();

    const struct { PanelChild z; int index; float value; } table[] = {
        { freqKnob, 0, 0.6f }, { balanceKnob, 1, 0.6f }, { driveKnob, 2, 0.5f }, { shapeKnob, 4, 0.25f }, { levelKnob, 5, 0.5f },
    };

    // Level already sits at its double-click value 0.5 after a plain refresh. Moving it to 0.9
    // makes its row send an automate message like the others.
    hostSets (5, 0.9f);   // Level away from its double-click value
    tick();

    for (auto row : table)
    {
        host.take();
        doubleClick (row.z);
        // Two begin/end pairs come from the two plain clicks in doubleClick(); only the third
        // gesture carries the jump.
        const std::vector<Message> expected { begin (row.index), end (row.index), begin (row.index), end (row.index),
                                              begin (row.index), automate (row.index, row.value), end (row.index) };
        EXPECT_EQ (host.take(), expected) << row.index;
        EXPECT_EQ (parameter (row.index), row.value);
    }
}

TEST_F (PanelBehaviour, DoubleClickAtTheDoubleClickValueChangesNothing)
{
    // Drive already at its double-click value: the third gesture still opens and closes, but
    // carries no automate message.
    hostSets (2, 0.5f);
    tick();
    host.take();

    doubleClick (driveKnob);
    EXPECT_EQ (host.take(), (std::vector<Message> { begin (2), end (2), begin (2), end (2), begin (2), end (2) }));
}

TEST_F (PanelBehaviour, WheelStepIsOneGesture)
{
    tick();
    host.take();

    // One wheel step moves by deltaY times 0.15: 50/256 * 0.15 is about 0.0293, so Balance goes
    // from 0.5 to about 0.5293.
    wheel (balanceKnob, 50.0f / 256.0f);
    const auto up = host.take();
    ASSERT_EQ (up.size(), 3u);
    EXPECT_EQ (up[0], begin (1));
    EXPECT_EQ (up[1].kind, Kind::automate);
    EXPECT_EQ (up[1].index, 1);
    EXPECT_FLOAT_EQ (up[1].value, (float) (0.5 + (50.0f / 256.0f) * 0.15));
    EXPECT_EQ (up[2], end (1));

    // At the top of the range a step up changes nothing and sends nothing.
    hostSets (1, 1.0f);
    tick();
    host.take();
    wheel (balanceKnob, 50.0f / 256.0f);
    EXPECT_TRUE (host.take().empty());
}

//==============================================================================
// Buttons

TEST_F (PanelBehaviour, BypassAndMoreClicksToggleTheStoredValue)
{
    // The first press of each button turns its parameter from 0 to 1 in a gesture of its own.
    click (bypassButton);
    EXPECT_EQ (host.take(), (std::vector<Message> { begin (6), automate (6, 1.0f), end (6) }));
    EXPECT_EQ (parameter (6), 1.0f);

    click (moreButton);
    EXPECT_EQ (host.take(), (std::vector<Message> { begin (3), automate (3, 1.0f), end (3) }));
    EXPECT_EQ (parameter (3), 1.0f);

    // The opacity follows at the next refresh, not at the click.
    EXPECT_EQ (child (bypassButton)->getAlpha(), 1.0f);
    // Bypass opacity runs opposite to its value: on is drawn at 0, while More on is drawn at 1.
    tick();
    EXPECT_EQ (child (bypassButton)->getAlpha(), 0.0f);
    EXPECT_EQ (child (moreButton)->getAlpha(), 1.0f);
}

TEST_F (PanelBehaviour, TwoClicksWithinOneTickSwitchTwice)
{
    tick();
    host.take();
    click (moreButton);
    click (moreButton);
    // The second click reads the processor's 1, already written by the first, rather than waiting
    // for a refresh, so it switches back to 0.
    EXPECT_EQ (host.take(), (std::vector<Message> { begin (3), automate (3, 1.0f), end (3), begin (3), automate (3, 0.0f), end (3) }));
    EXPECT_EQ (parameter (3), 0.0f);
}

TEST_F (PanelBehaviour, ToggleReadsTheProcessorNotTheButton)
{
    // Any non-zero stored value counts as on, so 0.7 shows the bypass picture at opacity 0.
    hostSets (6, 0.7f);   // stored as on
    tick();
    EXPECT_EQ (child (bypassButton)->getAlpha(), 0.0f);

    // A host write after the last refresh: the display still shows "on".
    hostSets (6, 0.0f);
    host.take();
    // The click writes 1 because the processor holds 0, even though the button still shows on.
    click (bypassButton);
    EXPECT_EQ (host.take(), (std::vector<Message> { begin (6), automate (6, 1.0f), end (6) }));

    click (bypassButton);
    EXPECT_EQ (host.take(), (std::vector<Message> { begin (6), automate (6, 0.0f), end (6) }));
}

TEST_F (PanelBehaviour, DriveIndicatorTakesNoAction)
{
    tick();
    host.take();
    click (driveIndicator);
    EXPECT_TRUE (host.take().empty());
    // 0.2 is Drive's untouched value, also checked by the start-up test.
    EXPECT_EQ (parameter (2), 0.2f);
}

//==============================================================================
// Refresh

TEST_F (PanelBehaviour, RefreshShowsHostValuesAndSendsNothingBack)
{
    hostSets (0, 0.25f);
    hostSets (1, 0.75f);
    hostSets (2, 0.4f);
    hostSets (3, 1.0f);
    hostSets (4, 0.125f);
    hostSets (5, 0.0f);
    hostSets (6, 1.0f);
    tick();

    EXPECT_EQ (knob (freqKnob)->getValue(), 0.25);
    EXPECT_EQ (knob (balanceKnob)->getValue(), 0.75);
    // The parameter stores floats, so the knob holds 0.4f widened to double, not 0.4.
    EXPECT_EQ (knob (driveKnob)->getValue(), (double) 0.4f);
    EXPECT_EQ (knob (shapeKnob)->getValue(), 0.125);
    EXPECT_EQ (knob (levelKnob)->getValue(), 0.0);

    // Indicator opacity is Drive times 255, rounded, over 255: 0.4 gives 102 and the default 0.2
    // gives 51.
    EXPECT_EQ (child (driveIndicator)->getAlpha(), 102.0f / 255.0f);
    EXPECT_EQ (child (bypassButton)->getAlpha(), 0.0f);
    EXPECT_EQ (child (moreButton)->getAlpha(), 1.0f);

    const struct { PanelChild z; int index; } readOuts[] = {
        { freqValueLabel, 0 }, { balanceValueLabel, 1 }, { driveValueLabel, 2 }, { shapeValueLabel, 4 }, { levelValueLabel, 5 },
    };

    for (auto r : readOuts)
        EXPECT_EQ (label (r.z)->getText(), parameterText (r.index)) << r.index;

    EXPECT_EQ (label (freqValueLabel)->getText(), "112 Hz");
    EXPECT_EQ (label (levelValueLabel)->getText(), "-INF dB");
    EXPECT_EQ (label (versionLabel)->getText(), "Corvallane 1.1.0");
    // A refresh moves the children with notifications that never reach the processor, so the host
    // hears nothing back.
    EXPECT_TRUE (host.take().empty());
}

TEST_F (PanelBehaviour, DefaultDriveDimsTheIndicatorToLevel51)
{
    tick();
    EXPECT_EQ (child (driveIndicator)->getAlpha(), 51.0f / 255.0f);

    hostSets (2, 0.0f);
    tick();
    EXPECT_EQ (child (driveIndicator)->getAlpha(), 0.0f);
}

TEST_F (PanelBehaviour, OutOfRangeDriveShowsTheEndsAndIsNotWrittenBack)
{
    hostSets (2, 1.5f);
    tick();

    // Knob and indicator clamp to the ends, while the label and the stored value keep the host's
    // out-of-range number.
    EXPECT_EQ (knob (driveKnob)->getValue(), 1.0);
    EXPECT_EQ (child (driveIndicator)->getAlpha(), 1.0f);
    EXPECT_EQ (label (driveValueLabel)->getText(), parameterText (2));
    EXPECT_EQ (label (driveValueLabel)->getText(), "150 %");

    hostSets (2, -0.5f);
    tick();
    EXPECT_EQ (knob (driveKnob)->getValue(), 0.0);
    EXPECT_EQ (child (driveIndicator)->getAlpha(), 0.0f);

    EXPECT_TRUE (host.take().empty());
    EXPECT_EQ (parameter (2), -0.5f);
}

// A refresh during a drag puts the knob where the drag has just put it, rounded
// to float, so nothing moves and nothing is sent; host automation in the middle
// of a drag shows at the next refresh and the next move reports the drag again.
TEST_F (PanelBehaviour, RefreshDuringADrag)
{
    tick();
    host.take();

    auto& k = *knob (freqKnob);
    const juce::Point<float> centre (60.0f, 60.0f);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);

    k.mouseDown (mouse (k, centre, centre, left));
    k.mouseDrag (mouse (k, centre.translated (0, -30), centre, left, 1, true));
    tick();
    // The refresh sets the knob to the drag's value rounded to float; that equals what it already
    // shows, so no message is sent.
    EXPECT_EQ (k.getValue(), (double) dragged (0.5f, 30));

    hostSets (0, 0.1f);
    tick();
    EXPECT_EQ (k.getValue(), (double) 0.1f);

    // The move is measured from where the press began. It reports 0.5 + 40/250 = 0.66, not a step
    // from the host's 0.1.
    k.mouseDrag (mouse (k, centre.translated (0, -40), centre, left, 1, true));
    k.mouseUp (mouse (k, centre.translated (0, -40), centre, {}, 1, true));

    const std::vector<Message> expected { begin (0), automate (0, dragged (0.5f, 30)), automate (0, dragged (0.5f, 40)), end (0) };
    EXPECT_EQ (host.take(), expected);
}

TEST_F (PanelBehaviour, LoadedStateShowsAtTheNextRefresh)
{
    // The state block as the host stores it: magic, length, the document, NUL and padding.
    const juce::String xml ("<QYVBRAQSETTINGS Freq=\"0.25\" Balance=\"0.75\" Drive=\"0.9\" More=\"1\" Shape=\"0.5\" Level=\"0.25\" Bypass=\"1\"/>");
    // JUCE writes these ints little-endian, matching the header the processor reads: magic, then
    // the byte length of the XML.
    juce::MemoryOutputStream block;
    block.writeInt (0x21324356);
    block.writeInt ((int) xml.getNumBytesAsUTF8());
    block.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    // A terminating NUL and one padding byte follow the document.
    block.writeByte (0);
    block.writeByte (0);

    tick();
    host.take();
    processor->setStateInformation (block.getData(), (int) block.getDataSize());

    // Stops the case here if loading failed, so later mismatches are not mistaken for refresh
    // faults.
    ASSERT_EQ (parameter (0), 0.25f) << "the state block did not load";

    tick();
    EXPECT_EQ (knob (freqKnob)->getValue(), 0.25);
    EXPECT_EQ (knob (driveKnob)->getValue(), (double) 0.9f);
    EXPECT_EQ (child (bypassButton)->getAlpha(), 0.0f);
    EXPECT_EQ (child (moreButton)->getAlpha(), 1.0f);
    EXPECT_EQ (child (driveIndicator)->getAlpha(), 229.0f / 255.0f);  // 0.9f * 255 lies just below 229.5
    EXPECT_EQ (label (levelValueLabel)->getText(), parameterText (5));
    EXPECT_EQ (label (shapeValueLabel)->getText(), "50 %");
    EXPECT_TRUE (host.take().empty());
}

//==============================================================================
// The timer

TEST_F (PanelBehaviour, VisibilityRunsTheFiftyMillisecondTimer)
{
    // Timer 0 drives the refresh; showing the panel starts it at 50 ms and hiding stops it.
    EXPECT_TRUE (panel->isTimerRunning (0));
    EXPECT_EQ (panel->getTimerInterval (0), 50);

    panel->setVisible (false);
    EXPECT_FALSE (panel->isTimerRunning (0));

    panel->setVisible (true);
    EXPECT_TRUE (panel->isTimerRunning (0));
    EXPECT_EQ (panel->getTimerInterval (0), 50);

    // Other timer ids do nothing.
    hostSets (0, 0.9f);
    // Calls the callback directly with another id; Freq keeps its construction value because no
    // refresh has run.
    static_cast<juce::MultiTimer*> (panel)->timerCallback (1);
    EXPECT_EQ (knob (freqKnob)->getValue(), 0.0);
}

// Values set before the window opens show from the first refresh, one interval
// after the editor is made; until then the children show construction state.
TEST (PanelStart, FirstRefreshComesOneIntervalAfterOpening)
{
    juce::ScopedJuceInitialiser_GUI gui;
    CorvallaneAudioProcessor processor;

    // setParameter is deprecated; the warning is silenced only around these calls.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.setParameter (0, 0.9f);
    processor.setParameter (6, 1.0f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    const auto opened = juce::Time::getMillisecondCounterHiRes();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    // The panel is the editor's first child, and its children are indexed by the PanelChild
    // values.
    auto* panel = editor->getChildComponent (0);
    auto* freq = dynamic_cast<juce::Slider*> (panel->getChildComponent (freqKnob));
    auto* freqText = dynamic_cast<juce::Label*> (panel->getChildComponent (freqValueLabel));
    auto* bypass = panel->getChildComponent (bypassButton);

    // Before the first tick the children show construction state, not the 0.9 and on set above.
    EXPECT_EQ (freq->getValue(), 0.0);
    EXPECT_EQ (freqText->getText(), "0 Hz");
    EXPECT_EQ (bypass->getAlpha(), 1.0f);

    double firstChange = 0.0;

    // Dispatches messages for up to two seconds and sleeps a millisecond when the queue is empty,
    // so the loop does not spin.
    while (juce::Time::getMillisecondCounterHiRes() - opened < 2000.0)
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);

        if (freq->getValue() != 0.0)
        {
            firstChange = juce::Time::getMillisecondCounterHiRes() - opened;
            break;
        }
    }

    ASSERT_GT (firstChange, 0.0) << "no refresh within two seconds";
    // The first change must come no earlier than about one 50 ms interval after opening.
    EXPECT_GE (firstChange, 45.0);   // the timer's resolution, not load, sets the slack
    EXPECT_EQ (freq->getValue(), (double) 0.9f);
    EXPECT_EQ (freqText->getText(), "9999 Hz");
    EXPECT_EQ (bypass->getAlpha(), 0.0f);
}

// The timer keeps refreshing while the editor lives and stops with it: the panel
// and its timer go with the editor, and in the address-sanitized run a tick
// reaching the deleted panel fails the case.
TEST (PanelStart, RefreshRunsOnItsOwnAndEndsWithTheEditor)
{
    juce::ScopedJuceInitialiser_GUI gui;
    CorvallaneAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    // SafePointer turns null when the panel is deleted, which lets the check below see that it
    // went with the editor.
    juce::Component::SafePointer<juce::Component> panel (editor->getChildComponent (0));
    auto* drive = dynamic_cast<juce::Slider*> (panel->getChildComponent (driveKnob));

    // The timer alone, with no manual tick, must bring Drive to its default 0.2f.
    EXPECT_TRUE (EditorFixture::pumpUntil ([&] { return drive->getValue() == (double) 0.2f; }));

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.setParameter (2, 0.7f);
    EXPECT_TRUE (EditorFixture::pumpUntil ([&] { return drive->getValue() == (double) 0.7f; }));

    editor.reset();
    EXPECT_EQ (panel.getComponent(), nullptr);

    // A parameter change after the editor is gone, then pumping, gives any leftover timer a chance
    // to reach the deleted panel.
    processor.setParameter (2, 0.1f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    EditorFixture::pumpMessages (120);
}
