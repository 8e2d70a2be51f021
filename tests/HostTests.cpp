// The plug-in binary as a host sees it, loaded and driven through the project's
// test host.

#include "PluginFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

namespace
{
// Path of the built plug-in binary. Each test here that is not fixture-based loads it into a
// vsthost::Library of its own.
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

// Adds nothing to PluginFixture. The fixture-based tests below reach the plug-in only through its
// plugin member.
struct HostFixture : PluginFixture {};
} // namespace

TEST (HostLoading, ExportsTheEntryPoints)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();
    EXPECT_NE (library.findSymbol ("VSTPluginMain"), nullptr);
    // Both sides are bools, so this passes only when a `main` export exists exactly on builds with
    // 4-byte pointers and is absent on every other build.
    EXPECT_EQ (library.findSymbol ("main") != nullptr, sizeof (void*) == 4);  // 32-bit builds only
}

TEST (HostLoading, HostAnsweringVersionZeroGetsNoPlugin)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded());

    vsthost::HostOptions options;
    // A host that answers the version query with zero must get no effect back, which isValid
    // reports as false.
    options.versionAnswer = 0;
    vsthost::Plugin refused (library, options);
    EXPECT_FALSE (refused.isValid());

    // A later, ordinary host still gets one.
    vsthost::Plugin accepted (library);
    // The refusal leaves nothing behind in the loaded library: a second instance from the same
    // Library with default options is valid.
    EXPECT_TRUE (accepted.isValid());
}

TEST_F (HostFixture, EffectStructure)
{
    auto* e = plugin->getEffect();
    EXPECT_EQ (e->magic, kEffectMagic);
    // Seven parameters, indexes 0 to 6, matching the name and text tables of the next test.
    EXPECT_EQ (e->numParams, 7);
    EXPECT_EQ (e->uniqueID, 0x42524151);
}

TEST_F (HostFixture, SevenParametersWithNamesAndTexts)
{
    const char* names[] = { "Freq", "Balance", "Drive", "More", "Shape", "Level", "Bypass" };
    // The display texts a freshly opened instance shows for each parameter, in index order.
    const char* texts[] = { "630 Hz", "50 %", "20 %", "OFF", "0 %", "+0.00 dB", "OFF" };

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (plugin->getParameterName (i), names[i]);
        EXPECT_EQ (plugin->getParameterDisplay (i), texts[i]);
        // Every label is empty; the unit (Hz, %, dB) is part of the display text instead.
        EXPECT_EQ (plugin->dispatchString (effGetParamLabel, i), "");
        EXPECT_EQ (plugin->dispatch (effCanBeAutomated, i), 1);
    }
}

TEST_F (HostFixture, TextsFollowSetParameter)
{
    // Worked values: Drive at 1.7 shows "170 %", so values above 1 are accepted. Shape at 0.999
    // shows "99 %", not 100. Level at zero shows "-INF dB" rather than a number.
    const struct { int index; float value; const char* text; } cases[] = {
        { 0, 1.0f, "19952 Hz" }, { 1, 0.25f, "25 %" }, { 2, 1.7f, "170 %" }, { 3, 0.5f, "ON" },
        { 4, 0.999f, "99 %" }, { 5, 0.25f, "-6.02 dB" }, { 6, 0.7f, "ON" }, { 5, 0.0f, "-INF dB" },
    };

    for (auto c : cases)
    {
        plugin->setParameter (c.index, c.value);
        EXPECT_EQ (plugin->getParameterDisplay (c.index), c.text);
    }

    // Bypass set to 0.7 reads back as exactly 1, while Drive keeps 1.7 unclamped.
    EXPECT_EQ (plugin->getParameter (6), 1.0f);
    EXPECT_EQ (plugin->getParameter (2), 1.7f);
}

TEST_F (HostFixture, HostWritesAreNotSentBack)
{
    // Clears earlier traffic so that only messages raised by the two writes below are checked.
    plugin->clearMessages();
    plugin->setParameter (2, 0.6f);
    plugin->setParameter (0, 0.3f);

    for (auto& m : plugin->takeMessages())
        EXPECT_NE (m.opcode, audioMasterAutomate);
}

// Hosts don't always clear the buffer before asking: a stale text must never
// come back as the answer for an index outside the parameter list.
TEST_F (HostFixture, OutOfRangeIndexesAreAnsweredNotSkipped)
{
    // Out-of-range display requests answer "0 %", while names and labels answer an empty text.
    const struct { VstInt32 opcode; const char* text; } answers[] = {
        { effGetParamName, "" }, { effGetParamDisplay, "0 %" }, { effGetParamLabel, "" },
    };

    // The int extremes catch index arithmetic that would overflow or wrap back into the valid
    // range.
    for (int index : { 7, 8, 64, -1, -7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        for (auto a : answers)
        {
            std::array<char, 64> buffer;
            buffer.fill ('x');
            // The 'x' fill shows any byte the call did not write. The last byte is zeroed so the
            // buffer is a terminated string even if nothing is written.
            buffer.back() = 0;

            EXPECT_EQ (plugin->dispatch (a.opcode, index, 0, buffer.data()), 0);
            EXPECT_STREQ (buffer.data(), a.text) << "opcode " << a.opcode << " index " << index;
            // For "0 %" (3 characters) the zero byte is at index 3, so index 4 must still hold
            // 'x'. For an empty text, index 1 must.
            EXPECT_EQ (buffer[std::strlen (a.text) + 1], 'x') << "nothing past the terminator";
        }
    }

    // No buffer at all is no answer, not a crash.
    for (auto a : answers)
        EXPECT_EQ (plugin->dispatch (a.opcode, 7, 0, nullptr), 0);
}
