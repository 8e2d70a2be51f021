// The plug-in binary as a host sees it, loaded and driven through the project's
// test host.

#include "VstHost.h"

#include <gtest/gtest.h>

namespace
{
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

struct HostFixture : ::testing::Test
{
    vsthost::Library library { pluginPath };
    std::unique_ptr<vsthost::Plugin> plugin;

    void SetUp() override
    {
        ASSERT_TRUE (library.isLoaded()) << library.getError();
        plugin = std::make_unique<vsthost::Plugin> (library);
        ASSERT_TRUE (plugin->isValid());
        plugin->open();
    }

    void TearDown() override { plugin.reset(); }
};
} // namespace

TEST (HostLoading, ExportsTheEntryPoints)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();
    EXPECT_NE (library.findSymbol ("VSTPluginMain"), nullptr);

    // "main" is the 32-bit deliverable's second name for the entry point; hosts
    // of 64-bit Windows never ask for it.
   #if ! defined (_WIN64)
    EXPECT_NE (library.findSymbol ("main"), nullptr);
   #endif
}

TEST (HostLoading, HostAnsweringVersionZeroGetsNoPlugin)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded());

    vsthost::HostOptions options;
    options.versionAnswer = 0;
    vsthost::Plugin refused (library, options);
    EXPECT_FALSE (refused.isValid());

    // A later, ordinary host still gets one.
    vsthost::Plugin accepted (library);
    EXPECT_TRUE (accepted.isValid());
}

TEST_F (HostFixture, EffectStructure)
{
    auto* e = plugin->getEffect();
    EXPECT_EQ (e->magic, kEffectMagic);
    EXPECT_EQ (e->numParams, 7);
    EXPECT_EQ (e->uniqueID, 0x42524151);
}

TEST_F (HostFixture, SevenParametersWithNamesAndTexts)
{
    const char* names[] = { "Freq", "Balance", "Drive", "More", "Shape", "Level", "Bypass" };
    const char* texts[] = { "630 Hz", "50 %", "20 %", "OFF", "0 %", "+0.00 dB", "OFF" };

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (plugin->getParameterName (i), names[i]);
        EXPECT_EQ (plugin->getParameterDisplay (i), texts[i]);
        EXPECT_EQ (plugin->dispatchString (effGetParamLabel, i), "");
        EXPECT_EQ (plugin->dispatch (effCanBeAutomated, i), 1);
    }
}

TEST_F (HostFixture, TextsFollowSetParameter)
{
    const struct { int index; float value; const char* text; } cases[] = {
        { 0, 1.0f, "19952 Hz" }, { 1, 0.25f, "25 %" }, { 2, 1.7f, "170 %" }, { 3, 0.5f, "ON" },
        { 4, 0.999f, "99 %" }, { 5, 0.25f, "-6.02 dB" }, { 6, 0.7f, "ON" }, { 5, 0.0f, "-INF dB" },
    };

    for (auto c : cases)
    {
        plugin->setParameter (c.index, c.value);
        EXPECT_EQ (plugin->getParameterDisplay (c.index), c.text);
    }

    EXPECT_EQ (plugin->getParameter (6), 1.0f);
    EXPECT_EQ (plugin->getParameter (2), 1.7f);
}

TEST_F (HostFixture, HostWritesAreNotSentBack)
{
    plugin->clearMessages();
    plugin->setParameter (2, 0.6f);
    plugin->setParameter (0, 0.3f);

    for (auto& m : plugin->takeMessages())
        EXPECT_NE (m.opcode, audioMasterAutomate);
}
