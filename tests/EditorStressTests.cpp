// The editor coming and going many times while the host automates every
// parameter from one thread and processes audio on another, with pointer input
// on the window in between. Built with the address sanitizer against a sanitized
// copy of the plug-in: a refresh reaching a deleted panel, any other use of freed
// memory, and (at exit) any leak fail the run.

#include "VstHost.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

void idle (vsthost::Plugin& plugin, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    do
    {
        plugin.dispatch (effEditIdle);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    while (std::chrono::steady_clock::now() < until);
}

// Small deterministic generator, so a failing run can be repeated.
struct Random
{
    uint32_t state;
    uint32_t next() { state = state * 1664525u + 1013904223u; return state >> 8; }
    int upTo (int n) { return (int) (next() % (uint32_t) n); }
    float between (float lo, float hi) { return lo + (hi - lo) * (float) (next() & 0xffff) / 65535.0f; }
};
} // namespace

TEST (EditorStress, OpenAndCloseWhileTheHostAutomatesAndProcesses)
{
    x11::Session x;
    ASSERT_TRUE (x.isConnected());
    ASSERT_TRUE (x.hasXTest());

    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();

    auto plugin = std::make_unique<vsthost::Plugin> (library);
    ASSERT_TRUE (plugin->isValid());
    plugin->open();
    plugin->resume (44100.0, 128);

    const auto parent = x.createParentWindow (900, 300);
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, writes { 0 };

    std::thread audio ([&]
    {
        const auto pins = (size_t) plugin->getEffect()->numInputs;
        std::vector<std::vector<float>> in (pins, std::vector<float> (128)), out (pins);
        double phase = 0.0;

        while (running)
        {
            for (auto& channel : in)
                for (auto& s : channel)
                    s = 0.7f * (float) std::sin (phase += 0.03);

            plugin->process (in, out);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });

    std::thread automation ([&]
    {
        Random random { 7 };

        while (running)
        {
            const int index = random.upTo (7);
            plugin->setParameter (index, random.between (-0.25f, 1.5f));
            plugin->getParameter (random.upTo (7));
            ++writes;
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });

    // Knob centres and button spots on the panel, at the screen's origin.
    const int spots[][2] = { { 120, 181 }, { 240, 181 }, { 450, 100 }, { 660, 181 }, { 780, 181 },
                             { 800, 30 }, { 576, 182 }, { 450, 240 }, { 800, 55 } };
    Random random { 11 };
    int opened = 0;

    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE (round);

        if (round % 3 == 0)
        {
            ERect* rect = nullptr;
            plugin->dispatch (effEditGetRect, 0, 0, &rect);
            ASSERT_NE (rect, nullptr);
            EXPECT_EQ (rect->right, 900);
        }

        ASSERT_EQ (plugin->dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);
        ++opened;

        // Closed after anything from no refresh at all to a few of them.
        idle (*plugin, random.upTo (4) * 35);

        if (round % 2 == 1)
        {
            const auto* spot = spots[random.upTo (9)];
            x.moveTo (spot[0], spot[1]);
            idle (*plugin, 5);
            x.press();
            x.moveTo (spot[0], spot[1] - random.upTo (40));
            idle (*plugin, 5);
            x.release();
            idle (*plugin, random.upTo (3) * 30);
        }

        // Now and then the host opens again without closing: the editor is replaced.
        if (round % 5 != 4)
            plugin->dispatch (effEditClose);

        idle (*plugin, 5);
    }

    // Last, the host closes the plug-in while its window is open.
    ASSERT_EQ (plugin->dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);
    idle (*plugin, 120);

    running = false;
    audio.join();
    automation.join();

    // Every gesture the pointer started was also ended, for each parameter.
    int balance[7] = {};
    for (auto& m : plugin->takeMessages())
    {
        if (m.opcode == audioMasterBeginEdit) ++balance[m.index];
        if (m.opcode == audioMasterEndEdit)   --balance[m.index];
        if (m.opcode == audioMasterAutomate)
            EXPECT_TRUE (m.opt >= 0.0f && m.opt <= 1.0f) << m.opt;
    }

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (balance[i], 0) << i;

    plugin.reset();
    x.destroyWindow (parent);

    EXPECT_EQ (opened, 40);
    EXPECT_GT (blocks.load(), 100);
    EXPECT_GT (writes.load(), 100);
}
