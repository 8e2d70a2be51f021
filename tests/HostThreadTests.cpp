// The host interface called from two threads at once, as real hosts call it:
// the audio thread runs blocks while another thread changes the block size,
// switches the plug-in off and on, or sets speaker arrangements. Nothing may
// hang, crash or sound broken. This program also runs against the
// thread-sanitized plug-in (ThreadSanitized.*), where a block meeting a switch,
// an arrangement or a block-size change unguarded fails the case, and against
// the address-sanitized one (Sanitized.*).

#include "PluginFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Blocks of six distinct channels, as a polite host passes them, on a thread of
// their own until stopped, with a short pause after each as a host's audio
// thread waits for its device (without one, a lock that is not fair, as under
// Wine, can keep other threads from the plug-in for seconds).
class AudioThread
{
public:
    AudioThread (AEffect* e, int blockSize)
        : effect (e), ins (6, std::vector<float> ((size_t) blockSize)), outs (6, std::vector<float> ((size_t) blockSize))
    {
        for (size_t c = 0; c < ins.size(); ++c)
            for (size_t i = 0; i < ins[c].size(); ++i)
                ins[c][i] = 0.5f * (float) std::sin (0.05 * (double) ((c + 1) * i));

        thread = std::thread ([this] { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    long long blocks() const { return count.load(); }
    bool allFinite() const { return ! brokenOutput.load(); }

    // Returns once at least one more block has gone through.
    void awaitBlock() const
    {
        const auto start = blocks();
        while (blocks() == start)
            std::this_thread::yield();
    }

private:
    void run()
    {
        std::vector<float*> in, out;
        for (size_t c = 0; c < ins.size(); ++c)
        {
            in.push_back (ins[c].data());
            out.push_back (outs[c].data());
        }

        while (running)
        {
            effect->processReplacing (effect, in.data(), out.data(), (VstInt32) ins[0].size());

            for (auto& channel : outs)
                for (float y : channel)
                    if (! std::isfinite (y))
                        brokenOutput = true;

            ++count;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    AEffect* effect;
    std::vector<std::vector<float>> ins, outs;
    std::atomic<bool> running { true }, brokenOutput { false };
    std::atomic<long long> count { 0 };
    std::thread thread;
};

// Runs `work` on a thread of its own and waits for it. A deadlock never ends,
// so after a deadline far beyond any real run (this checks that the work ends at
// all; it measures no speed) the program reports it and exits: stuck threads
// can't be joined.
void finishOrExit (const std::function<void()>& work, const char* what)
{
    std::promise<void> finished;
    auto done = finished.get_future();
    std::thread worker ([&] { work(); finished.set_value(); });

    if (done.wait_for (std::chrono::minutes (4)) != std::future_status::ready)
    {
        std::fprintf (stderr, "\nDEADLOCK: %s never finished\n", what);
        std::fflush (nullptr);
        std::_Exit (1);
    }

    worker.join();
}

struct HostThreads : PluginFixture
{
    void arrange (VstInt32 channels)
    {
        VstSpeakerArrangement in {}, out {};
        in.numChannels = out.numChannels = channels;
        in.type = out.type = kSpeakerArrEmpty;
        EXPECT_EQ (plugin->dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &in, &out), 1);
    }
};
} // namespace

// A host that holds its transport lock around a block-size change, while its
// audio thread, inside a block, asks for the time under that same lock.
TEST_F (HostThreads, BlockSizeChangesNeverWaitForABlock)
{
    std::mutex transport;
    plugin->setTimeInfoLock (&transport);
    plugin->resume (44100.0, 256);

    AudioThread audio (plugin->getEffect(), 256);
    audio.awaitBlock();
    const auto before = audio.blocks();

    finishOrExit ([&]
    {
        // At least 5000 changes, and 300 blocks in the meantime.
        for (int i = 0; i < 5000 || audio.blocks() - before < 300; ++i)
        {
            const std::lock_guard<std::mutex> lock (transport);
            plugin->dispatch (effSetBlockSize, 0, i % 2 == 0 ? 128 : 256);
        }
    }, "block-size changes beside a running audio thread");

    audio.stop();
    EXPECT_TRUE (audio.allFinite());
}

TEST_F (HostThreads, SwitchingArrangingAndResizingNeverMeetABlock)
{
    plugin->setParameter (2, 1.0f);
    plugin->setParameter (4, 0.75f);
    plugin->resume (44100.0, 256);

    AudioThread audio (plugin->getEffect(), 256);

    finishOrExit ([&]
    {
        // Each change followed by a block, so that blocks and changes interleave.
        // A block that comes while switched off switches the plug-in on itself,
        // at the block size announced last.
        for (int i = 0; i < 800; ++i)
        {
            switch (i % 4)
            {
                case 0: plugin->suspend(); plugin->dispatch (effSetBlockSize, 0, i % 8 == 0 ? 128 : 256); break;
                case 1: plugin->dispatch (effMainsChanged, 0, 1); break;
                case 2: arrange (2); break;
                default: arrange (6); break;
            }

            audio.awaitBlock();
        }
    }, "switching, arranging and resizing beside a running audio thread");

    audio.stop();
    EXPECT_TRUE (audio.allFinite());
}
