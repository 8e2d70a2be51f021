// The engine as a host hears it: the built binary, loaded and driven through the
// project's test host.

#include "EngineExamples.h"
#include "PluginFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace
{
enum { freqIndex, balanceIndex, driveIndex, moreIndex, shapeIndex, levelIndex, bypassIndex };

struct EngineHost : PluginFixture
{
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

// "Freq" far below its range: a crossover of a fraction of a hertz rounds the
// low-pass onto the unit circle (its history grows, both bands clip, a sine comes
// out as silence), and 0 Hz gives NaN. The split must stay finite and stable.
TEST_F (EngineHost, FreqFarBelowItsRangeKeepsTheSplitStable)
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 441, blocksPerSecond = 100, seconds = 10;

    // Seconds of a 100 Hz sine at half scale (0.354 rms); the rms of each output.
    struct Signal
    {
        EngineHost& host;
        long long t = 0;

        double nextSecondRms()
        {
            double sum = 0.0;

            for (int b = 0; b < blocksPerSecond; ++b)
            {
                std::vector<float> in (blockSize);
                for (auto& x : in)
                    x = 0.5f * (float) std::sin (6.283185307179586 * 100.0 * (double) t++ / rate);

                const auto out = host.process ({ in });

                for (float y : out[0])
                {
                    if (! std::isfinite (y))
                        return std::numeric_limits<double>::quiet_NaN();
                    sum += (double) y * y;
                }
            }

            return std::sqrt (sum / (blocksPerSecond * blockSize));
        }
    };

    plugin->resume (rate, blockSize);
    Signal reference { *this };
    reference.nextSecondRms();
    const double normal = reference.nextSecondRms();

    for (float freq : { -0.3f, -1.8f, -2.0f, -16.0f, -std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (freq);
        freshInstance();
        plugin->setParameter (freqIndex, freq);
        plugin->resume (rate, blockSize);

        Signal signal { *this };
        std::vector<double> rms;
        for (int s = 0; s < seconds; ++s)
            rms.push_back (signal.nextSecondRms());

        ASSERT_TRUE (std::isfinite (rms.back()));
        EXPECT_GT (rms.back(), 0.2) << "silent";
        EXPECT_NEAR (rms.back(), rms[1], rms[1] * 1.0e-3) << "drifts";

        // Back inside the range, the split works as for any instance.
        plugin->setParameter (freqIndex, 0.5f);
        signal.nextSecondRms();
        EXPECT_NEAR (signal.nextSecondRms(), normal, normal * 1.0e-3);
    }
}

// "Freq" next to half the sample rate, where some low-pass designs can't run: the
// split there is all-low, exactly as at half the rate, never an empty low band
// (which, between two all-low neighbours, jumps the level by 2.3 dB). A usable
// design just below keeps its own, nearly all-pass, split. Balance 0.15 and
// Drive 0.8 make the two bands sound different; a 3 kHz sine at -6 dBFS.
TEST_F (EngineHost, FreqNextToHalfTheRateSplitsAsAtHalfTheRate)
{
    enum Split { asAtHalfTheRate, ownDesign };
    const struct { double rate; float freq; Split split; } cases[] = {
        { 32000.0, 0.9680347f, asAtHalfTheRate },   // 15999.4 Hz
        { 32000.0, 0.9680375f, asAtHalfTheRate },   // 15999.7 Hz
        { 32000.0, 0.9680397f, asAtHalfTheRate },   // 15999.9 Hz
        { 32000.0, 0.9680360f, ownDesign },         // 15999.6 Hz
        { 22050.0, 0.9141225f, asAtHalfTheRate },   // 11024.6 Hz
        { 22050.0, 0.9141254f, asAtHalfTheRate },   // 11024.9 Hz
        { 22050.0, 0.9141210f, ownDesign },         // 11024.4 Hz
    };

    const auto output = [this] (double rate, float freq)
    {
        freshInstance();
        plugin->setParameter (balanceIndex, 0.15f);
        plugin->setParameter (driveIndex, 0.8f);
        plugin->setParameter (freqIndex, freq);
        plugin->resume (rate, 4000);

        std::vector<float> out;
        for (int b = 0; b < 2; ++b)
        {
            std::vector<float> in (4000);
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = 0.5f * (float) std::sin (6.283185307179586 * 3000.0 * (double) (b * 4000 + (int) i) / rate);

            const auto block = process ({ in }).front();
            out.insert (out.end(), block.begin(), block.end());
        }
        return out;
    };

    const auto rms = [] (const std::vector<float>& x)
    {
        double sum = 0.0;
        for (float y : x)
            sum += (double) y * y;
        return std::sqrt (sum / (double) x.size());
    };

    // Half the rate: 16000.6 and 11025.3 Hz.
    const std::map<double, std::vector<float>> atHalfTheRate { { 32000.0, output (32000.0, 0.968045f) },
                                                               { 22050.0, output (22050.0, 0.91413f) } };

    for (auto c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, Freq " << c.freq);
        const auto& reference = atHalfTheRate.at (c.rate);
        const auto out = output (c.rate, c.freq);

        if (c.split == asAtHalfTheRate)
        {
            EXPECT_EQ (out, reference);
            continue;
        }

        EXPECT_NE (out, reference);
        EXPECT_NEAR (rms (out), rms (reference), rms (reference) * 0.01);
    }
}
