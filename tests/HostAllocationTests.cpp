// A host that passes shared or null arrays, at any announced block size up to
// the largest honoured (2^20 samples), gets blocks that allocate nothing: the
// room for them is reserved at switch-on. Through the built binary.

#include "HeapCounter.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;
} // namespace

TEST (HostRealTime, BlocksWithSharedOrNullArraysUpToTheAnnouncedSizeAllocateNothing)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();

    for (int announced : { 4096, 200000, 1 << 20 })
    {
        SCOPED_TRACE (announced);
        vsthost::Plugin plugin (library);
        ASSERT_TRUE (plugin.isValid());
        plugin.open();
        plugin.resume (48000.0, announced);

        const auto n = (size_t) announced;
        std::vector<std::vector<float>> ins (6, std::vector<float> (n)), outs (6, std::vector<float> (n));
        for (size_t c = 0; c < 6; ++c)
            for (size_t i = 0; i < n; ++i)
                ins[c][i] = 0.5f * (float) std::sin (0.01 * (double) ((c + 1) * i));

        std::vector<float*> in, distinct, sharedPairs, nullOdd;
        for (size_t c = 0; c < 6; ++c)
        {
            in.push_back (ins[c].data());
            distinct.push_back (outs[c].data());
            sharedPairs.push_back (outs[c / 2].data());
            nullOdd.push_back (c % 2 == 1 ? nullptr : outs[c].data());
        }

        // A first block, as a polite host sends it, settles what only a first
        // block does; the test host keeps its record of calls without allocating.
        auto* effect = plugin.getEffect();
        effect->processReplacing (effect, in.data(), distinct.data(), announced);
        plugin.clearMessages();

        for (auto* out : { &sharedPairs, &nullOdd })
        {
            startCountingHeapCalls();
            effect->processReplacing (effect, in.data(), out->data(), announced);
            EXPECT_EQ (stopCountingHeapCalls(), noHeapTraffic);
        }
    }
}
