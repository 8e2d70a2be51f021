// The audio path as an impolite host drives it: calls out of order, blocks
// longer than announced, shared, in-place and null arrays, settings changed while
// switched on. Each row drives one instance the hostile way and another the
// polite way that means the same; the first must neither crash nor write outside
// a buffer, and must sound like the second, bit for bit. This program is also
// built with the address sanitizer and run against the sanitized plug-in, which
// sees every write outside a buffer, the plug-in's own included.

#include "VstHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{
// The path of the built plug-in, supplied by the build as a macro.
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

// How a block's arrays are laid out. The polite layouts are distinct and
// present; silentOdd and silentAll are what nullOddInputs and nullLists mean.
enum class Arrays { distinct, inPlace, sharedPairs, nullOddOutputs, nullOddInputs, nullLists, silentOdd, silentAll };

// One host array with a fenced margin on each side.
template <typename Sample>
struct FencedArray
{
    // The margin is 64 samples on each side of the region the plug-in is given.
    static constexpr size_t margin = 64;
    // The test signal stays within -0.5 to 0.56, far from this value.
    static constexpr Sample fence = (Sample) 12345.0;

    // Holds n samples plus both margins, every one set to the fence at first. Only the middle n
    // are handed to the plug-in.
    explicit FencedArray (size_t n) : data (n + 2 * margin, fence) {}

    Sample* samples() { return data.data() + margin; }

    // A write before the first sample or past the last changes a margin, so this returns false.
    bool fencesIntact() const
    {
        for (size_t i = 0; i < margin; ++i)
            if (data[i] != fence || data[data.size() - 1 - i] != fence)
                return false;
        return true;
    }

    std::vector<Sample> data;
};

// One plug-in instance and the host's side of its blocks.
class Session
{
public:
    // Each Session opens its own instance, so the hostile and polite runs of a row never share
    // plug-in state.
    explicit Session (const vsthost::Library& library) : plugin (library)
    {
        EXPECT_TRUE (plugin.isValid());
        plugin.open();
    }

    // Resumes the plug-in at 44100 Hz with 512-sample blocks unless told otherwise.
    void on (double rate = 44100.0, VstInt32 blockSize = 512) { plugin.resume (rate, blockSize); }
    void off() { plugin.suspend(); }
    // Switches on with no rate or block size sent just before. The absurd-block-size row uses this
    // after setBlockSize.
    void switchOn() { plugin.dispatch (effMainsChanged, 0, 1); }
    // The rate goes in the float argument of the dispatch call.
    void setRate (float rate) { plugin.dispatch (effSetSampleRate, 0, 0, nullptr, rate); }
    void setBlockSize (VstIntPtr size) { plugin.dispatch (effSetBlockSize, 0, size); }

    // "Drive" 1, "More" on and "Shape" 0.75: the shaper memory then shapes the
    // sound, so a block cut anywhere but where the polite host cuts it no longer
    // sounds like the polite host's.
    void driveHard() { plugin.setParameter (2, 1.0f); plugin.setParameter (3, 1.0f); plugin.setParameter (4, 0.75f); }

    // Sets the same channel count for input and output. numChannels changes only if the plug-in
    // accepts, because a failed ASSERT returns from this function first.
    void arrange (VstInt32 channels)
    {
        VstSpeakerArrangement in {}, out {};
        in.numChannels = out.numChannels = channels;
        in.type = out.type = kSpeakerArrEmpty;
        ASSERT_EQ (plugin.dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &in, &out), 1);
        numChannels = channels;
    }

    // One block on the current channels; keeps what each channel reads back as,
    // for every channel whose array holds its own result (the highest channel of
    // a shared array, none of a null one): this block's alone, or, with
    // appendHeard, after what the blocks before it gave.
    void block (VstInt32 n, Arrays arrays)
    {
        // A negative n gives empty host arrays, but n itself is still passed unchanged to
        // processReplacing.
        const size_t length = (size_t) std::max (n, 0);
        std::vector<FencedArray<float>> ins, outs;
        std::vector<float*> in, out;

        for (int c = 0; c < numChannels; ++c)
        {
            ins.emplace_back (length);
            outs.emplace_back (length);
        }

        for (int c = 0; c < numChannels; ++c)
        {
            // Odd channels (1, 3, 5 of six) are the ones that a layout nulls or silences.
            const bool odd = c % 2 == 1;
            const bool silent = arrays == Arrays::silentAll || (arrays == Arrays::silentOdd && odd);

            // The input is indexed by the running clock, so consecutive blocks continue one
            // waveform. A hostile and a polite run that have fed the same number of samples
            // therefore feed the same input.
            for (size_t j = 0; j < length; ++j)
                ins[(size_t) c].samples()[j] = silent ? 0.0f : signal (c, clock + (long long) j);

            in.push_back (arrays == Arrays::nullOddInputs && odd ? nullptr : ins[(size_t) c].samples());

            switch (arrays)
            {
                // Each output array is the same array as that channel's input.
                case Arrays::inPlace:        out.push_back (in.back()); break;
                // Channels 0 and 1 write to outs[0], 2 and 3 to outs[1], and 4 and 5 to outs[2].
                // The unused outs are still checked for fences.
                case Arrays::sharedPairs:    out.push_back (outs[(size_t) c / 2].samples()); break;
                case Arrays::nullOddOutputs: out.push_back (odd ? nullptr : outs[(size_t) c].samples()); break;
                default:                     out.push_back (outs[(size_t) c].samples()); break;
            }
        }

        const bool noLists = arrays == Arrays::nullLists;
        auto* effect = plugin.getEffect();
        // With nullLists both channel lists are null, yet the length n is still passed.
        effect->processReplacing (effect, noLists ? nullptr : in.data(), noLists ? nullptr : out.data(), n);
        // The clock advances even for null lists. This keeps the hostile input aligned with the
        // polite rows that pass silence for the same length.
        clock += (long long) length;

        for (auto* fenced : { &ins, &outs })
            for (auto& a : *fenced)
                EXPECT_TRUE (a.fencesIntact()) << "a write outside a host array";

        // Without appendHeard, heard keeps only the last block.
        if (! appendHeard)
            heard.clear();

        for (int c = 0; c < numChannels; ++c)
        {
            // A channel counts only if no higher channel writes to the same array, because the
            // highest channel's result is what stays. In sharedPairs only channels 1, 3 and 5 are
            // kept. In inPlace and distinct every channel is kept.
            const bool holdsOwn = ! noLists && out[(size_t) c] != nullptr
                                  && std::find (out.begin() + c + 1, out.end(), out[(size_t) c]) == out.end();
            if (holdsOwn)
                heard[c].insert (heard[c].end(), out[(size_t) c], out[(size_t) c] + length);
        }
    }

    // A block with no arrays at all, whose length the host only claims.
    void claimedBlock (VstInt32 n)
    {
        auto* effect = plugin.getEffect();
        effect->processReplacing (effect, nullptr, nullptr, n);
        // The clock moves by the claimed length although no samples exist. The matching polite row
        // feeds 4 × 262144 = 2^20 silent samples.
        clock += std::max (n, 0);
    }

    // The double-precision callback, which the plug-in does not offer; a host may
    // still call it. Only its safety counts here, not what it outputs.
    void doubleBlock (VstInt32 n)
    {
        // The first numChannels arrays serve as inputs and the rest as outputs.
        std::vector<FencedArray<double>> arrays;
        for (int c = 0; c < 2 * numChannels; ++c)
            arrays.emplace_back ((size_t) std::max (n, 0));

        std::vector<double*> in, out;
        for (int c = 0; c < numChannels; ++c)
        {
            in.push_back (arrays[(size_t) c].samples());
            // Channel 1 gets a null output, to check that it is never written through.
            out.push_back (c == 1 ? nullptr : arrays[(size_t) (numChannels + c)].samples());
        }

        auto* effect = plugin.getEffect();
        // Called straight through the effect's callback pointer. Only the fences are checked
        // afterwards.
        effect->processDoubleReplacing (effect, in.data(), out.data(), n);

        for (auto& a : arrays)
            EXPECT_TRUE (a.fencesIntact()) << "a write outside a host array";
    }

    // The samples read back, keyed by channel. Only channels that held their own array appear.
    std::map<int, std::vector<float>> heard;
    bool appendHeard = false;

private:
    // Each channel gets its own sine frequency, 0.01 × (channel + 1) radians per sample, plus a
    // small step of t mod 7. So channels differ and no channel is silent.
    static float signal (int channel, long long t)
    {
        return 0.5f * (float) std::sin (0.01 * (double) (channel + 1) * (double) t) + 0.01f * (float) (t % 7);
    }

    vsthost::Plugin plugin;
    // Six channels until arrange is called.
    int numChannels = 6;
    long long clock = 0;
};

// A row pairs a hostile driver with the polite driver that means the same thing. The row's name
// also becomes the test name.
struct Row
{
    const char* name;
    std::function<void (Session&)> hostile, polite;
};

const std::vector<Row>& rows()
{
    using A = Arrays;
    // The largest VstInt32, announced as a block size in the absurd-sizes row.
    constexpr auto huge = (VstIntPtr) std::numeric_limits<VstInt32>::max();

    // A static local, built once and shared by the test range and by rowName.
    static const std::vector<Row> table {
        { "a block after a switch-off",
          [] (Session& s) { s.on(); s.block (512, A::distinct); s.off(); s.block (512, A::distinct); },
          [] (Session& s) { s.on(); s.block (512, A::distinct); s.off(); s.on(); s.block (512, A::distinct); } },
        { "blocks after two switch-offs",
          [] (Session& s) { s.on(); s.block (64, A::distinct); s.off(); s.off(); s.block (64, A::distinct); s.block (64, A::distinct); },
          [] (Session& s) { s.on(); s.block (64, A::distinct); s.off(); s.on(); s.block (64, A::distinct); s.block (64, A::distinct); } },
        { "a block before any switch-on",
          [] (Session& s) { s.block (256, A::distinct); },
          [] (Session& s) { s.on (44100.0, 1024); s.block (256, A::distinct); } },
        { "a block after a switch-off, before any settings",
          [] (Session& s) { s.off(); s.block (300, A::sharedPairs); },
          [] (Session& s) { s.on (44100.0, 1024); s.block (300, A::distinct); } },
        { "two switch-ons in a row",
          [] (Session& s) { s.on(); s.block (100, A::distinct); s.on(); s.block (100, A::distinct); },
          [] (Session& s) { s.on(); s.block (100, A::distinct); s.on(); s.block (100, A::distinct); } },
        { "shared outputs, a block 64 times the announced size",
          [] (Session& s) { s.on (44100.0, 64); s.block (4096, A::sharedPairs); s.block (64, A::sharedPairs); },
          [] (Session& s) { s.on (44100.0, 64); s.block (4096, A::distinct); s.block (64, A::distinct); } },
        { "null outputs, a block 64 times the announced size",
          [] (Session& s) { s.on (44100.0, 64); s.block (4096, A::nullOddOutputs); s.block (64, A::nullOddOutputs); },
          [] (Session& s) { s.on (44100.0, 64); s.block (4096, A::distinct); s.block (64, A::distinct); } },
        { "shared outputs within the announced size",
          [] (Session& s) { s.on (44100.0, 512); s.block (512, A::sharedPairs); s.block (1000, A::sharedPairs); },
          [] (Session& s) { s.on (44100.0, 512); s.block (512, A::distinct); s.block (1000, A::distinct); } },
        { "shared outputs, a long block within twice the announced size",
          [] (Session& s) { s.driveHard(); s.on (44100.0, 200000); s.block (300000, A::sharedPairs); s.block (400000, A::nullOddOutputs); },
          [] (Session& s) { s.driveHard(); s.on (44100.0, 200000); s.block (300000, A::distinct); s.block (400000, A::distinct); } },
        { "null outputs, a long block within twice an announced size above 2^19",
          [] (Session& s) { s.driveHard(); s.on (44100.0, 600000); s.block (1100000, A::nullOddOutputs); },
          [] (Session& s) { s.driveHard(); s.on (44100.0, 600000); s.block (1100000, A::distinct); } },
        { "shared outputs, a block longer than the plug-in takes at once",
          [] (Session& s) { s.driveHard(); s.on(); s.appendHeard = true; s.block (300000, A::sharedPairs); },
          [] (Session& s) { s.driveHard(); s.on(); s.appendHeard = true; s.block (262144, A::distinct); s.block (37856, A::distinct); } },
        { "null outputs, a block more than twice as long as the plug-in takes at once",
          [] (Session& s) { s.driveHard(); s.on(); s.appendHeard = true; s.block (600000, A::nullOddOutputs); },
          [] (Session& s) { s.driveHard(); s.on(); s.appendHeard = true;
                            // 262144 + 262144 + 75712 = 600000, the hostile block's length.
                            // appendHeard joins the three polite blocks into one for the
                            // comparison.
                            s.block (262144, A::distinct); s.block (262144, A::distinct); s.block (75712, A::distinct); } },
        { "no arrays and a claimed length of a million samples",
          [] (Session& s) { s.driveHard(); s.on(); s.claimedBlock (1 << 20); s.block (512, A::distinct); },
          [] (Session& s) { s.driveHard(); s.on(); for (int i = 0; i < 4; ++i) s.block (262144, A::silentAll); s.block (512, A::distinct); } },
        { "null inputs read as silence",
          [] (Session& s) { s.on(); s.block (512, A::nullOddInputs); s.block (2000, A::nullOddInputs); },
          [] (Session& s) { s.on(); s.block (512, A::silentOdd); s.block (2000, A::silentOdd); } },
        { "in-place arrays, longer than announced",
          [] (Session& s) { s.on (44100.0, 32); s.block (2048, A::inPlace); },
          [] (Session& s) { s.on (44100.0, 32); s.block (2048, A::distinct); } },
        { "null channel lists",
          [] (Session& s) { s.on(); s.block (512, A::nullLists); s.block (512, A::distinct); },
          [] (Session& s) { s.on(); s.block (512, A::silentAll); s.block (512, A::distinct); } },
        { "null channel lists while switched off",
          [] (Session& s) { s.block (128, A::nullLists); s.off(); s.block (0, A::nullLists); s.block (128, A::distinct); },
          [] (Session& s) { s.on (44100.0, 1024); s.block (128, A::silentAll); s.off(); s.on (44100.0, 1024); s.block (0, A::distinct); s.block (128, A::distinct); } },
        { "zero and negative lengths",
          [] (Session& s) { s.on(); s.block (0, A::sharedPairs); s.block (-5, A::nullOddOutputs); s.block (-2147483647 - 1, A::distinct); s.block (512, A::distinct); },
          [] (Session& s) { s.on(); s.block (0, A::distinct); s.block (0, A::distinct); s.block (0, A::distinct); s.block (512, A::distinct); } },
        { "block size made smaller while switched on",
          [] (Session& s) { s.on (44100.0, 512); s.block (512, A::distinct); s.setBlockSize (16); s.block (1000, A::sharedPairs); s.block (1000, A::nullOddOutputs); },
          [] (Session& s) { s.on (44100.0, 512); s.block (512, A::distinct); s.setBlockSize (16); s.block (1000, A::distinct); s.block (1000, A::distinct); } },
        { "sample rate changed while switched on",
          [] (Session& s) { s.on (44100.0, 512); s.setRate (96000.0f); s.block (512, A::sharedPairs); },
          [] (Session& s) { s.on (44100.0, 512); s.setRate (96000.0f); s.block (512, A::distinct); } },
        { "absurd announced block sizes",
          [] (Session& s) { s.setBlockSize (-1); s.switchOn(); s.block (300, A::sharedPairs);
                            // The hostile host announces -1, then 0, then the largest int. The
                            // polite host announces the true 300 each time and resumes again.
                            s.setBlockSize (0); s.switchOn(); s.block (300, A::nullOddOutputs);
                            s.setBlockSize (huge); s.switchOn(); s.block (300, A::sharedPairs); },
          [] (Session& s) { s.on (44100.0, 300); s.block (300, A::distinct);
                            s.on (44100.0, 300); s.block (300, A::distinct);
                            s.on (44100.0, 300); s.block (300, A::distinct); } },
        { "fewer channels while switched on",
          [] (Session& s) { s.on(); s.block (256, A::distinct); s.arrange (2); s.block (2048, A::sharedPairs); s.arrange (1); s.block (600, A::nullOddInputs); },
          [] (Session& s) { s.on(); s.block (256, A::distinct); s.arrange (2); s.block (2048, A::distinct); s.arrange (1); s.block (600, A::distinct); } },
        { "more channels while switched on",
          [] (Session& s) { s.arrange (2); s.on(); s.block (256, A::distinct); s.arrange (6); s.block (1024, A::nullOddOutputs); s.block (2048, A::sharedPairs); },
          [] (Session& s) { s.arrange (2); s.on(); s.block (256, A::distinct); s.arrange (6); s.block (1024, A::distinct); s.block (2048, A::distinct); } },
        { "the double-precision callback, switched off and on",
          [] (Session& s) { s.on(); s.block (256, A::distinct); s.off(); s.doubleBlock (4096); s.block (256, A::distinct); s.doubleBlock (-3); },
          [] (Session& s) { s.on(); s.block (256, A::distinct); s.off(); s.on(); s.block (256, A::distinct); } },
    };

    return table;
}

// The library is loaded once per test, and both of the row's sessions are opened from it.
class HostileHost : public ::testing::TestWithParam<size_t>
{
protected:
    vsthost::Library library { pluginPath };
};

// Letters and digits are kept and every other character becomes an underscore, so "null inputs
// read as silence" becomes "null_inputs_read_as_silence".
std::string rowName (const ::testing::TestParamInfo<size_t>& info)
{
    std::string name;
    for (const char* c = rows()[info.param].name; *c != 0; ++c)
        name += std::isalnum ((unsigned char) *c) ? *c : '_';
    return name;
}
} // namespace

// This program also runs against the sanitized copy, which must be the shipped
// plug-in and not the bare framework: these are answers only our layer gives.
TEST (HostileHostBinary, IsTheShippedHostInterface)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();
    vsthost::Plugin plugin (library);
    ASSERT_TRUE (plugin.isValid());

    // Zero programs, "bypass" not supported and setBypass refused are the answers expected from
    // the shipped layer.
    EXPECT_EQ (plugin.getEffect()->numPrograms, 0);
    std::string bypass = "bypass";
    // effCanDo takes the query string through the pointer argument, which needs a non-const char*.
    EXPECT_EQ (plugin.dispatch (effCanDo, 0, 0, bypass.data()), 0);
    EXPECT_EQ (plugin.dispatch (effSetBypass, 0, 1), 0);
}

TEST_P (HostileHost, SoundsLikeThePoliteHost)
{
    ASSERT_TRUE (library.isLoaded()) << library.getError();
    const auto& row = rows()[GetParam()];

    Session hostile (library), polite (library);
    row.hostile (hostile);
    row.polite (polite);

    // An empty result would let the loop below pass without comparing anything.
    ASSERT_FALSE (hostile.heard.empty());

    // Only channels the hostile run kept are compared. Each must also exist in the polite run, and
    // polite-only channels are ignored.
    for (auto& [channel, samples] : hostile.heard)
    {
        ASSERT_EQ (polite.heard.count (channel), 1u) << "channel " << channel;
        // Comparing vectors of float compares every sample exactly, bit for bit for ordinary
        // values.
        EXPECT_EQ (samples, polite.heard[channel]) << "channel " << channel;
    }
}

// Makes one test per row, named by rowName.
INSTANTIATE_TEST_SUITE_P (Rows, HostileHost, ::testing::Range ((size_t) 0, rows().size()), rowName);
