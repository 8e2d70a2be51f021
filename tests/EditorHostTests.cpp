// The editor as a host sees it through the built binary: the window rectangle,
// opening into and closing from a real parent X window, and real pointer input
// (injected through XTest) turning into the host messages of edit gestures.

#include "VstHost.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

struct Edit
{
    VstInt32 opcode, index;
    float value;

    bool operator== (const Edit& o) const { return opcode == o.opcode && index == o.index && value == o.value; }
};

std::ostream& operator<< (std::ostream& os, const Edit& e)
{
    return os << vsthost::opcodeName (e.opcode) << "(" << e.index
              << (e.opcode == audioMasterAutomate ? ", " + std::to_string (e.value) : "") << ")";
}

Edit begin (int i)             { return { audioMasterBeginEdit, i, 0.0f }; }
Edit automate (int i, float v) { return { audioMasterAutomate, i, v }; }
Edit end (int i)               { return { audioMasterEndEdit, i, 0.0f }; }

// Knob centres and button spots on the panel, which sits at the screen's origin.
constexpr int freqX = 120, balanceX = 240, levelX = 780, knobRowY = 181;
constexpr int driveX = 450, driveY = 100;

struct EditorHost : ::testing::Test
{
    x11::Session x;
    vsthost::Library library { pluginPath };
    std::unique_ptr<vsthost::Plugin> plugin;
    unsigned long parent = 0;

    void SetUp() override
    {
        ASSERT_TRUE (x.isConnected());
        ASSERT_TRUE (x.hasXTest());
        ASSERT_TRUE (library.isLoaded()) << library.getError();

        plugin = std::make_unique<vsthost::Plugin> (library);
        ASSERT_TRUE (plugin->isValid());
        plugin->open();
        plugin->resume (44100.0, 256);

        parent = x.createParentWindow (900, 300);
        x.moveTo (1200, 700);   // off the window
    }

    void TearDown() override
    {
        // Hosts close the window before the plug-in (see HostClosingThePluginWithTheEditorOpen).
        if (plugin != nullptr)
            closeEditor();

        plugin.reset();
        if (parent != 0)
            x.destroyWindow (parent);
    }

    // The host's GUI thread between its own events: idle calls run the plug-in's
    // message loop (timers, repaints, mouse events).
    void idle (int milliseconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

        do
        {
            plugin->dispatch (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        while (std::chrono::steady_clock::now() < until);
    }

    void openEditor()
    {
        ASSERT_EQ (plugin->dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);
        idle (300);   // shown, painted and refreshed several times
        plugin->clearMessages();
    }

    void closeEditor()
    {
        plugin->dispatch (effEditClose);
        idle (20);
    }

    // The edit messages the plug-in sent since the last call, in order.
    std::vector<Edit> edits()
    {
        std::vector<Edit> result;

        for (auto& m : plugin->takeMessages())
            if (m.opcode == audioMasterAutomate || m.opcode == audioMasterBeginEdit || m.opcode == audioMasterEndEdit)
                result.push_back ({ m.opcode, m.index, m.opcode == audioMasterAutomate ? m.opt : 0.0f });

        return result;
    }

    void click (int px, int py)
    {
        x.moveTo (px, py);
        idle (20);
        x.press();
        idle (20);
        x.release();
        idle (20);
    }

    void drag (int px, int py, std::initializer_list<int> pixelsUp)
    {
        x.moveTo (px, py);
        idle (20);
        x.press();
        idle (20);

        for (auto up : pixelsUp)
        {
            x.moveTo (px, py - up);
            idle (20);
        }

        x.release();
        idle (20);
    }

    void wheelUp (int px, int py)
    {
        x.moveTo (px, py);
        idle (20);
        x.press (4);
        x.release (4);
        idle (20);
    }

    // What the window shows once refreshes and repaints have come to rest.
    x11::Screenshot grab()
    {
        auto shot = x.grab (900, 300);

        for (int attempt = 0; attempt < 40; ++attempt)
        {
            idle (60);
            auto next = x.grab (900, 300);

            if (next.pixels == shot.pixels)
                break;

            shot = std::move (next);
        }

        return shot;
    }
};

float dragged (float start, int pixelsUp) { return (float) ((double) start + pixelsUp * (1.0 / 250.0)); }

int changedPixels (const x11::Screenshot& a, const x11::Screenshot& b, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += a.at (x, y).distanceTo (b.at (x, y)) > 8 ? 1 : 0;
    return n;
}
} // namespace

//==============================================================================
TEST_F (EditorHost, RectangleIsNineHundredByThree)
{
    ERect* rect = nullptr;
    plugin->dispatch (effEditGetRect, 0, 0, &rect);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->top, 0);
    EXPECT_EQ (rect->left, 0);
    EXPECT_EQ (rect->bottom, 300);
    EXPECT_EQ (rect->right, 900);

    // The editor made for that answer is replaced on opening; the size stays.
    openEditor();
    rect = nullptr;
    plugin->dispatch (effEditGetRect, 0, 0, &rect);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->bottom, 300);
    EXPECT_EQ (rect->right, 900);
    closeEditor();
}

TEST_F (EditorHost, OpensIntoTheParentWindowAndClosesAgain)
{
    EXPECT_EQ (plugin->getEffect()->flags & effFlagsHasEditor, effFlagsHasEditor);

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        openEditor();
        EXPECT_TRUE (x.hasMappedChild (parent, 900, 300));

        // The panel covers the parent's black: its background picture is opaque.
        const auto shot = grab();
        int black = 0;
        for (auto& p : shot.pixels)
            black += (p.r | p.g | p.b) == 0 ? 1 : 0;
        EXPECT_LT (black, (int) shot.pixels.size() / 2);

        if (round == 0)
        {
            const std::string path = std::string (CORVALLANE_ARTEFACT_DIR) + "/editor-through-host.png";
            EXPECT_TRUE (shot.savePng (path));
            std::cout << "editor on screen through the host: " << path << std::endl;
        }

        closeEditor();
        EXPECT_FALSE (x.hasMappedChild (parent, 900, 300));
    }
}

// The plug-in closed with its window open: the editor goes first, and the
// framework's own message thread, which takes over afterwards, finds no window
// half torn down. Repeated, since what it guards against is a race.
TEST_F (EditorHost, HostClosingThePluginWithTheEditorOpen)
{
    for (int round = 0; round < 8; ++round)
    {
        auto instance = std::make_unique<vsthost::Plugin> (library);
        ASSERT_TRUE (instance->isValid());
        instance->open();
        ASSERT_EQ (instance->dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);

        for (int i = 0; i < 30; ++i)
        {
            instance->dispatch (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        instance.reset();
        EXPECT_FALSE (x.hasMappedChild (parent, 900, 300));
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
}

// Opening and closing the window leaves the processor's values and its audio
// exactly as an instance that never showed an editor.
TEST_F (EditorHost, EditorComingAndGoingLeavesTheAudioAlone)
{
    vsthost::Plugin twin (library);
    ASSERT_TRUE (twin.isValid());
    twin.open();
    twin.resume (44100.0, 256);

    const float values[] = { 0.3f, 0.6f, 0.8f, 1.0f, 0.4f, 0.45f, 0.0f };
    for (int i = 0; i < 7; ++i)
    {
        plugin->setParameter (i, values[i]);
        twin.setParameter (i, values[i]);
    }

    // One pointer per pin: the effect has six inputs and six outputs.
    const auto pins = (size_t) plugin->getEffect()->numInputs;
    std::vector<std::vector<float>> in (pins, std::vector<float> (256)), a (pins), b (pins);

    for (int block = 0; block < 6; ++block)
    {
        for (auto& channel : in)
            for (size_t s = 0; s < 256; ++s)
                channel[s] = 0.8f * (float) std::sin (0.05 * (double) (block * 256 + (int) s));

        if (block % 2 == 0)
        {
            openEditor();
            closeEditor();
        }

        plugin->process (in, a);
        twin.process (in, b);
        ASSERT_EQ (a, b) << block;
    }

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (plugin->getParameter (i), twin.getParameter (i)) << i;
}

//==============================================================================
// Pointer gestures through the window

TEST_F (EditorHost, KnobDragReachesTheHostAsOneGesture)
{
    openEditor();
    drag (freqX, knobRowY, { 10, 20, 35 });

    const std::vector<Edit> expected { begin (0), automate (0, dragged (0.5f, 10)), automate (0, dragged (0.5f, 20)),
                                       automate (0, dragged (0.5f, 35)), end (0) };
    EXPECT_EQ (edits(), expected);
    EXPECT_EQ (plugin->getParameter (0), dragged (0.5f, 35));
}

TEST_F (EditorHost, KnobDragStopsAtTheTop)
{
    openEditor();
    drag (levelX, knobRowY, { 60, 120, 170 });

    const auto sent = edits();
    ASSERT_GE (sent.size(), 3u);
    EXPECT_EQ (sent.front(), begin (5));
    EXPECT_EQ (sent.back(), end (5));
    for (auto& e : sent)
        EXPECT_TRUE (e.value >= 0.0f && e.value <= 1.0f) << e;
    EXPECT_EQ (plugin->getParameter (5), 1.0f);
}

TEST_F (EditorHost, ClickOnAKnobWithoutMovingSendsBeginAndEnd)
{
    openEditor();
    click (balanceX, knobRowY);
    idle (400);   // so the next test's click is no double-click
    EXPECT_EQ (edits(), (std::vector<Edit> { begin (1), end (1) }));
    EXPECT_EQ (plugin->getParameter (1), 0.5f);
}

TEST_F (EditorHost, DoubleClickOnAKnob)
{
    openEditor();
    click (freqX, knobRowY);
    click (freqX, knobRowY);

    EXPECT_EQ (edits(), (std::vector<Edit> { begin (0), end (0), begin (0), end (0), begin (0), automate (0, 0.6f), end (0) }));
    EXPECT_EQ (plugin->getParameter (0), 0.6f);
}

TEST_F (EditorHost, DoubleClickOnAKnobAtItsDoubleClickValue)
{
    plugin->setParameter (2, 0.5f);
    openEditor();
    click (driveX, driveY);
    click (driveX, driveY);

    EXPECT_EQ (edits(), (std::vector<Edit> { begin (2), end (2), begin (2), end (2), begin (2), end (2) }));
}

TEST_F (EditorHost, WheelStepOnAKnob)
{
    openEditor();
    wheelUp (balanceX, knobRowY);

    const auto sent = edits();
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[0], begin (1));
    EXPECT_EQ (sent[1].opcode, audioMasterAutomate);
    EXPECT_EQ (sent[1].index, 1);
    EXPECT_FLOAT_EQ (sent[1].value, (float) (0.5 + (50.0f / 256.0f) * 0.15));
    EXPECT_EQ (sent[2], end (1));
}

TEST_F (EditorHost, BypassAndMoreClicks)
{
    openEditor();
    const auto before = grab();

    click (800, 30);
    EXPECT_EQ (edits(), (std::vector<Edit> { begin (6), automate (6, 1.0f), end (6) }));
    EXPECT_EQ (plugin->getParameter (6), 1.0f);
    EXPECT_EQ (plugin->getParameterDisplay (6), "ON");

    idle (400);
    click (576, 182);
    EXPECT_EQ (edits(), (std::vector<Edit> { begin (3), automate (3, 1.0f), end (3) }));
    EXPECT_EQ (plugin->getParameter (3), 1.0f);

    // Both buttons change their look.
    const auto after = grab();
    EXPECT_GT (changedPixels (before, after, 783, 4, 96, 44), 0);
    EXPECT_GT (changedPixels (before, after, 563, 169, 26, 26), 0);
}

TEST_F (EditorHost, TwoClicksWithinOneRefresh)
{
    openEditor();
    x.moveTo (576, 182);
    idle (20);
    x.press();
    x.release();
    x.press();
    x.release();
    idle (30);

    EXPECT_EQ (edits(), (std::vector<Edit> { begin (3), automate (3, 1.0f), end (3), begin (3), automate (3, 0.0f), end (3) }));
    EXPECT_EQ (plugin->getParameter (3), 0.0f);
}

TEST_F (EditorHost, ClicksThatChangeNothing)
{
    openEditor();

    click (800, 55);    // on the version label, which lies over the bypass button
    idle (400);
    click (450, 240);   // on the drive indicator

    EXPECT_TRUE (edits().empty());
    EXPECT_EQ (plugin->getParameter (6), 0.0f);
    EXPECT_EQ (plugin->getParameter (2), 0.2f);
}

//==============================================================================
// Values the host sets

TEST_F (EditorHost, HostAutomationShowsAndIsNotSentBack)
{
    plugin->setParameter (2, 0.0f);
    openEditor();
    const auto before = grab();

    plugin->setParameter (2, 1.0f);   // Drive: knob, read-out and indicator
    plugin->setParameter (0, 0.9f);   // Freq: knob and read-out
    plugin->setParameter (6, 1.0f);   // Bypass: button hidden
    const auto after = grab();

    EXPECT_TRUE (edits().empty());
    EXPECT_GT (changedPixels (before, after, 390, 197, 119, 88), 50);     // indicator lit
    EXPECT_GT (changedPixels (before, after, 64, 104, 112, 17), 10);      // Freq read-out
    EXPECT_GT (changedPixels (before, after, 60, 121, 120, 120), 10);     // Freq knob
    EXPECT_GT (changedPixels (before, after, 783, 4, 96, 44), 20);        // bypass button
    EXPECT_EQ (changedPixels (before, after, 600, 121, 240, 120), 0);     // Shape and Level untouched

    // Bypass hidden, yet its whole rectangle still takes the click that turns it off.
    click (800, 30);
    EXPECT_EQ (edits(), (std::vector<Edit> { begin (6), automate (6, 0.0f), end (6) }));
}

TEST_F (EditorHost, LoadedStateShowsAndIsNotSentBack)
{
    const std::string xml = "<QYVBRAQSETTINGS Freq=\"0.25\" Balance=\"0.75\" Drive=\"1\" More=\"1\" Shape=\"0.5\" Level=\"0.25\" Bypass=\"1\"/>";
    // Magic and length (little-endian), the text, its NUL and one padding byte.
    std::vector<char> block (8 + xml.size() + 2, '\0');
    const VstInt32 magic = 0x21324356, length = (VstInt32) xml.size();
    std::memcpy (block.data(), &magic, 4);
    std::memcpy (block.data() + 4, &length, 4);
    std::memcpy (block.data() + 8, xml.data(), xml.size());

    openEditor();
    const auto before = grab();
    plugin->setChunk (block);

    ASSERT_EQ (plugin->getParameter (0), 0.25f) << "the state block did not load";

    const auto after = grab();
    EXPECT_TRUE (edits().empty());
    EXPECT_GT (changedPixels (before, after, 390, 197, 119, 88), 50);
    EXPECT_GT (changedPixels (before, after, 600, 121, 120, 120), 10);
}
