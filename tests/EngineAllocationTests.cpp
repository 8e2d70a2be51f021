// The audio thread allocates and frees nothing once the plug-in is switched on.

#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

// Every allocation in this program ends in the C library's allocator: operator new
// as much as the framework's heap blocks. Replacing its entry points here (they
// forward to glibc's own) lets a test count what one stretch of code asks for.
namespace
{
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 }, releases { 0 };

void noteAllocation() { if (counting.load (std::memory_order_relaxed)) ++allocations; }
} // namespace

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);

void* malloc (size_t size)                       { noteAllocation(); return __libc_malloc (size); }
void* calloc (size_t count, size_t size)         { noteAllocation(); return __libc_calloc (count, size); }
void* realloc (void* p, size_t size)             { noteAllocation(); return __libc_realloc (p, size); }
void* memalign (size_t alignment, size_t size)   { noteAllocation(); return __libc_memalign (alignment, size); }
void* aligned_alloc (size_t alignment, size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

void free (void* p)
{
    if (p != nullptr && counting.load (std::memory_order_relaxed))
        ++releases;

    __libc_free (p);
}
}

namespace
{
struct HeapTraffic
{
    int allocations, releases;
    bool operator== (const HeapTraffic& o) const { return allocations == o.allocations && releases == o.releases; }
};

std::ostream& operator<< (std::ostream& s, const HeapTraffic& t)
{
    return s << t.allocations << " allocations, " << t.releases << " releases";
}

// Heap calls made by one processBlock on a buffer of the given shape.
HeapTraffic trafficOfOneBlock (CorvallaneAudioProcessor& p, int channels, int samples)
{
    juce::AudioSampleBuffer buffer (channels, samples);
    juce::MidiBuffer midi;

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, std::sin ((float) (i + c) * 0.3f));

    allocations = 0;
    releases = 0;
    counting = true;
    p.processBlock (buffer, midi);
    counting = false;
    return { allocations.load(), releases.load() };
}

constexpr HeapTraffic none { 0, 0 };
} // namespace

TEST (RealTime, CounterSeesTheHeap)
{
    allocations = 0;
    counting = true;
    auto* block = new juce::AudioSampleBuffer (2, 64);
    delete block;
    counting = false;
    EXPECT_GE (allocations.load(), 2);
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
