// The state chunk as a host sees it: effGetChunk and effSetChunk through the
// built plug-in, for the bank (index 0) and for a program (any other index).

#include "VstHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// The location of the built plug-in is fixed at build time through this macro.
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

// Every test loads the library afresh, and SetUp stops the test with the library's own error text
// when loading failed.
struct StateHostFixture : ::testing::Test
{
    vsthost::Library library { pluginPath };

    // Each call opens a separate instance, so a test can move state from one instance into
    // another.
    std::unique_ptr<vsthost::Plugin> openPlugin()
    {
        auto plugin = std::make_unique<vsthost::Plugin> (library);
        plugin->open();
        return plugin;
    }

    void SetUp() override { ASSERT_TRUE (library.isLoaded()) << library.getError(); }
};

// Builds the chunk a host should receive: four fixed bytes, the text length as four little-endian
// bytes, the text, then two zero bytes. A 115-character text gives 8 + 115 + 2 = 125 bytes.
std::vector<char> blockOf (const std::string& text)
{
    std::vector<char> bytes = { 0x56, 0x43, 0x32, 0x21 };

    for (int i = 0; i < 4; ++i)
        bytes.push_back ((char) ((text.size() >> (8 * i)) & 0xff));

    bytes.insert (bytes.end(), text.begin(), text.end());
    bytes.insert (bytes.end(), { 0, 0 });
    return bytes;
}

// Bitwise comparison, so that -0 and 0 count as different and a value has to come back exactly.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }
} // namespace

TEST_F (StateHostFixture, BankAndProgramChunksCarryTheSameDocument)
{
    auto plugin = openPlugin();
    // The bank chunk (false) and the program chunk (true) must be byte-identical, both for the
    // defaults and after the changes below.
    const auto defaults = blockOf (R"(<QYVBRAQSETTINGS Freq="0.5" Balance="0.5" Drive="0.200000003" More="0" Shape="0" Level="0.5" Bypass="0"/>)");

    EXPECT_EQ (plugin->getChunk (false), defaults);
    EXPECT_EQ (plugin->getChunk (true), defaults);

    const float values[] = { 0.75f, 0.3f, 1.0f, 1.0f, 0.6f, 0.25f, 0.0f };

    for (int i = 0; i < 7; ++i)
        plugin->setParameter (i, values[i]);

    const auto example = blockOf (R"(<QYVBRAQSETTINGS Freq="0.75" Balance="0.300000012" Drive="1" More="1" Shape="0.600000024" Level="0.25" Bypass="0"/>)");
    ASSERT_EQ (example.size(), 125u);
    EXPECT_EQ (plugin->getChunk (false), example);
    EXPECT_EQ (plugin->getChunk (true), example);
}

TEST_F (StateHostFixture, RandomValuesComeBackThroughEitherChunk)
{
    // A fixed seed makes all fifty rounds repeat from run to run.
    std::mt19937 random (7);

    for (int round = 0; round < 50; ++round)
    {
        for (bool isProgram : { false, true })
        {
            auto source = openPlugin();

            for (int i = 0; i < 7; ++i)
            {
                float v;

                // Raw bits reach negative, huge and subnormal values; only infinities and NaN are
                // redrawn, since those are stored as words that read back as 0.
                do
                {
                    const auto bits = (std::uint32_t) random();
                    std::memcpy (&v, &bits, sizeof (v));
                } while (! std::isfinite (v));

                source->setParameter (i, v);
            }

            const auto chunk = source->getChunk (isProgram);

            auto target = openPlugin();
            // Messages from opening are dropped, so the check below only sees what setChunk
            // caused.
            target->clearMessages();
            target->setChunk (chunk, isProgram);

            for (int i = 0; i < 7; ++i)
                ASSERT_TRUE (sameBits (target->getParameter (i), source->getParameter (i)))
                    << (isProgram ? "program" : "bank") << " chunk, parameter " << i << ": "
                    << std::string (chunk.begin() + 8, chunk.end() - 2);

            // The host supplied the values itself: nothing is sent back.
            for (auto& m : target->takeMessages())
                EXPECT_NE (m.opcode, audioMasterAutomate);
        }
    }
}

TEST_F (StateHostFixture, AChunkThatIsNoDocumentChangesNothing)
{
    auto plugin = openPlugin();
    plugin->setParameter (0, 0.25f);

    // Header bytes alone, a different tag, a text cut inside a value, and filler bytes without the
    // expected header.
    const std::vector<std::vector<char>> broken = {
        { 'V', 'C', '2', '!' },
        blockOf ("<OTHER Freq=\"0.9\"/>"),
        blockOf ("<QYVBRAQSETTINGS Freq=\"0.9"),
        std::vector<char> (300, '\x55'),
    };

    for (auto& chunk : broken)
    {
        for (bool isProgram : { false, true })
        {
            // Each broken chunk is tried as bank and as program; Freq has to stay at 0.25 either
            // way.
            plugin->setChunk (chunk, isProgram);
            EXPECT_EQ (plugin->getParameter (0), 0.25f);
        }
    }

    // A partial document loads what it holds, through the program chunk too.
    plugin->setChunk (blockOf ("<qyvbraqsettings FREQ='0.125' Level=\"0.75\" Balance"), true);
    // The tag and names match regardless of letter case, and single quotes are read. The bare
    // trailing name ends reading without undoing the two values before it, and Balance keeps its
    // default of 0.5.
    EXPECT_EQ (plugin->getParameter (0), 0.125f);
    EXPECT_EQ (plugin->getParameter (5), 0.75f);
    EXPECT_EQ (plugin->getParameter (1), 0.5f);
}
