// The engine as a host hears it: the built binary, loaded and driven through the
// project's test host.

#include "EngineExamples.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

enum { freqIndex, balanceIndex, driveIndex, moreIndex, shapeIndex, levelIndex, bypassIndex };

struct EngineHost : ::testing::Test
{
    vsthost::Library library { pluginPath };
    std::unique_ptr<vsthost::Plugin> plugin;

    void SetUp() override { ASSERT_TRUE (library.isLoaded()) << library.getError(); freshInstance(); }

    // A new instance: zero filter history and zero shaper memory.
    void freshInstance()
    {
        plugin = std::make_unique<vsthost::Plugin> (library);
        ASSERT_TRUE (plugin->isValid());
        plugin->open();
    }

    void TearDown() override { plugin.reset(); }

    // One processReplacing call. The plug-in reads as many inputs as its current
    // arrangement has (six until a host sets another), so the given channels come
    // first and the rest get silence; they are processed after ours and cannot
    // reach back into them.
    std::vector<std::vector<float>> process (const std::vector<std::vector<float>>& channels)
    {
        const auto* effect = plugin->getEffect();
        const size_t n = channels.front().size();

        std::vector<std::vector<float>> in (std::max ((size_t) effect->numInputs, channels.size()), std::vector<float> (n, 0.0f));
        std::copy (channels.begin(), channels.end(), in.begin());
        in.resize ((size_t) effect->numInputs);

        std::vector<std::vector<float>> out ((size_t) effect->numOutputs);
        plugin->process (in, out);

        EXPECT_GE (out.size(), channels.size());
        out.resize (channels.size());
        return out;
    }
};
} // namespace

TEST_F (EngineHost, ExamplesAt44100)
{
    for (auto& e : blockExamples())
    {
        SCOPED_TRACE (e.name);
        freshInstance();
        plugin->setParameter (driveIndex, e.drive);
        plugin->setParameter (shapeIndex, e.shape);
        plugin->setParameter (moreIndex, e.more ? 1.0f : 0.0f);
        plugin->resume (44100.0, 512);

        const auto out = process (e.input);

        for (size_t c = 0; c < out.size(); ++c)
            for (size_t i = 0; i < out[c].size(); ++i)
                EXPECT_NEAR (out[c][i], e.output[c][i], exampleTolerance) << "channel " << c << " sample " << i;
    }
}

TEST_F (EngineHost, UnusableHostRateMeans44100)
{
    const auto impulse = blockExamples().front();

    for (double rate : { 0.0, -48000.0, (double) std::numeric_limits<float>::quiet_NaN() })
    {
        freshInstance();
        plugin->resume (rate, 512);
        const auto out = process (impulse.input);

        for (size_t i = 0; i < out[0].size(); ++i)
            EXPECT_NEAR (out[0][i], impulse.output[0][i], exampleTolerance) << "rate " << rate << " sample " << i;
    }
}

TEST_F (EngineHost, ConstantInputSettles)
{
    for (auto& e : settledExamples())
    {
        freshInstance();
        plugin->setParameter (moreIndex, e.more ? 1.0f : 0.0f);
        plugin->resume (44100.0, 4096);
        EXPECT_NEAR (process ({ std::vector<float> (4096, 0.01f) })[0].back(), e.output, exampleTolerance) << "more " << e.more;
    }
}

TEST_F (EngineHost, BypassHandsTheInputBackBitForBit)
{
    plugin->resume (48000.0, 64);
    process ({ std::vector<float> (64, 0.7f) });

    std::vector<float> odd { 0.5f, -0.0f, std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(), 1.0e30f, -2.0f, 0.1f };
    plugin->setParameter (bypassIndex, 1.0f);
    const auto out = process ({ odd, odd });

    for (auto& channel : out)
        EXPECT_EQ (std::memcmp (channel.data(), odd.data(), odd.size() * sizeof (float)), 0);
}
