// The audio thread allocates and frees nothing once the plug-in is switched on.

#include "EngineFixture.h"
#include "HeapCounter.h"

#include <gtest/gtest.h>

namespace
{
// Heap calls made by one processBlock on a buffer of the given shape.
HeapTraffic trafficOfOneBlock (CorvallaneAudioProcessor& p, int channels, int samples)
{
    juce::AudioSampleBuffer buffer (channels, samples);
    juce::MidiBuffer midi;

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, std::sin ((float) (i + c) * 0.3f));

    startCountingHeapCalls();
    p.processBlock (buffer, midi);
    return stopCountingHeapCalls();
}

constexpr HeapTraffic none = noHeapTraffic;
} // namespace

TEST (RealTime, CounterSeesTheHeap)
{
    startCountingHeapCalls();
    auto* block = new juce::AudioSampleBuffer (2, 64);
    delete block;
    EXPECT_GE (stopCountingHeapCalls().allocations, 2);
}

TEST (RealTime, BlocksUpToTheSwitchOnSizeNeverTouchTheHeap)
{
    Engine engine (2, 48000.0, 512);
    engine.set (CorvallaneAudioProcessor::shapeIndex, 1.0f).set (CorvallaneAudioProcessor::moreIndex, 1.0f);

    for (int samples : { 512, 1, 300, 512, 0 })
        EXPECT_EQ (trafficOfOneBlock (engine.p, 2, samples), none) << samples;

    engine.set (CorvallaneAudioProcessor::bypassIndex, 1.0f);
    EXPECT_EQ (trafficOfOneBlock (engine.p, 2, 512), none);
}

// Offline renders announce large blocks: room for them is reserved at switch-on
// too, up to the largest announced size honoured (2^20 samples); a larger
// announcement reserves that much.
TEST (RealTime, LargeAnnouncedBlocksAreReservedAtSwitchOn)
{
    const struct { int announced, block; } cases[] = {
        { 65537, 65537 }, { 200000, 200000 }, { 1 << 20, 1 << 20 }, { (1 << 20) + 1, 1 << 20 }, { 1 << 30, 1 << 20 },
    };

    for (auto c : cases)
    {
        Engine engine (2, 48000.0, c.announced);
        EXPECT_EQ (trafficOfOneBlock (engine.p, 2, c.block), none) << c.announced;
    }
}

TEST (RealTime, LargerBlocksOrMoreChannelsGrowTheBandsOnce)
{
    Engine engine (2, 48000.0, 256);

    trafficOfOneBlock (engine.p, 2, 1024);
    EXPECT_EQ (trafficOfOneBlock (engine.p, 2, 1024), none);
    EXPECT_EQ (trafficOfOneBlock (engine.p, 2, 256), none);

    engine.setChannels (6, 6);
    trafficOfOneBlock (engine.p, 6, 1024);
    EXPECT_EQ (trafficOfOneBlock (engine.p, 6, 1024), none);
    EXPECT_EQ (trafficOfOneBlock (engine.p, 2, 1024), none);
}
