// A host's blocks, at any announced size up to the largest honoured (2^20
// samples), allocate nothing inside the plug-in, whatever arrays they come with:
// the room for them is reserved at switch-on. Through the built binary.

#include "HeapCounter.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const char* const pluginPath = CORVALLANE_PLUGIN_PATH;

enum class Outputs { distinct, sharedPairs, nullOdd };
} // namespace

TEST (HostRealTime, BlocksUpToTheAnnouncedSizeAllocateNothing)
{
    vsthost::Library library (pluginPath);
    ASSERT_TRUE (library.isLoaded()) << library.getError();

    for (int announced : { 4096, 200000, 1 << 20 })
    {
        const auto n = (size_t) announced;
        std::vector<std::vector<float>> ins (6, std::vector<float> (n)), outs (6, std::vector<float> (n));
        for (size_t c = 0; c < 6; ++c)
            for (size_t i = 0; i < n; ++i)
                ins[c][i] = 0.5f * (float) std::sin (0.01 * (double) ((c + 1) * i));

        for (auto layout : { Outputs::distinct, Outputs::sharedPairs, Outputs::nullOdd })
        {
            SCOPED_TRACE (testing::Message() << announced << " samples, layout " << (int) layout);

            std::vector<float*> in, out, distinct;
            for (size_t c = 0; c < 6; ++c)
            {
                in.push_back (ins[c].data());
                distinct.push_back (outs[c].data());

                switch (layout)
                {
                    case Outputs::distinct:    out.push_back (outs[c].data()); break;
                    case Outputs::sharedPairs: out.push_back (outs[c / 2].data()); break;
                    case Outputs::nullOdd:     out.push_back (c % 2 == 1 ? nullptr : outs[c].data()); break;
                }
            }

            vsthost::Plugin plugin (library);
            ASSERT_TRUE (plugin.isValid());
            plugin.open();
            plugin.resume (48000.0, announced);

            // A short first block, as a polite host sends it, settles what only a
            // first block does, and grows nothing; the test host then keeps its
            // record of calls without allocating.
            auto* effect = plugin.getEffect();
            effect->processReplacing (effect, in.data(), distinct.data(), 16);
            plugin.clearMessages();

            startCountingHeapCalls();
            effect->processReplacing (effect, in.data(), out.data(), announced);
            EXPECT_EQ (stopCountingHeapCalls(), noHeapTraffic);
        }
    }
}
