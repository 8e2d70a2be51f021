#include "CorvallaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
// A processor switched on the way the framework's wrapper does it: play
// configuration first, then prepareToPlay with the same rate.
struct Prepared
{
    explicit Prepared (int channels = 2, double rate = 44100.0) { prepare (channels, rate); }

    void prepare (int channels, double rate)
    {
        p.setPlayConfigDetails (channels, channels, rate, 512);
        p.prepareToPlay (rate, 512);
    }

    CorvallaneAudioProcessor p;
};

// Coefficients of the bilinear Butterworth low-pass, normalised as JUCE stores them
// (b0, b1, b2, a1, a2), each rounded to float.
std::vector<float> designedLowPass (double fs, double f)
{
    const double n = 1.0 / std::tan (juce::MathConstants<double>::pi * f / fs);
    const double k = 1.0 / (1.0 + std::sqrt (2.0) * n + n * n);
    return { (float) k, (float) (2.0 * k), (float) k, (float) (2.0 * k * (1.0 - n * n)),
             (float) (k * (1.0 - std::sqrt (2.0) * n + n * n)) };
}

std::vector<float> coefficientsOf (const juce::IIRFilter& filter)
{
    const auto c = filter.getCoefficients();
    return { c.coefficients[0], c.coefficients[1], c.coefficients[2], c.coefficients[3], c.coefficients[4] };
}

// Output for a zero input: non-zero exactly when the filter still remembers something.
float ringOut (juce::IIRFilter& filter)
{
    float zeros[4] = {};
    filter.processSamples (zeros, 4);
    return std::abs (zeros[0]) + std::abs (zeros[1]);
}

void excite (juce::IIRFilter& filter)
{
    float impulse[2] = { 1.0f, 0.0f };
    filter.processSamples (impulse, 2);
}
} // namespace

TEST (Processor, FixedAnswers)
{
    CorvallaneAudioProcessor p;

    EXPECT_EQ (p.getName(), juce::String ("Corvallane"));
    EXPECT_EQ (p.getNumParameters(), 7);
    EXPECT_EQ (p.getNumPrograms(), 0);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), juce::String());
    EXPECT_EQ (p.getProgramName (7), juce::String());
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.isInputChannelStereoPair (3));
    EXPECT_TRUE (p.isOutputChannelStereoPair (0));
    EXPECT_EQ (p.getInputChannelName (0), juce::String ("1"));
    EXPECT_EQ (p.getOutputChannelName (5), juce::String ("6"));
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);

    p.setCurrentProgram (3);
    p.changeProgramName (0, "x");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), juce::String());
}

TEST (Processor, NewProcessorHasNoFiltersAndRetunesNothing)
{
    CorvallaneAudioProcessor p;
    EXPECT_EQ (p.getNumFilters(), 0);

    p.setParameter (0, 0.7f);
    EXPECT_EQ (p.getParameter (0), 0.7f);
    EXPECT_EQ (p.getNumFilters(), 0);
}

TEST (FilterSet, PrepareBuildsOneDesignedFilterPerInputChannel)
{
    for (int blockSize : { 1, 4096 })
    {
        CorvallaneAudioProcessor p;
        p.setPlayConfigDetails (2, 2, 44100.0, blockSize);
        p.prepareToPlay (44100.0, blockSize);

        ASSERT_EQ (p.getNumFilters(), 2);

        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (coefficientsOf (*p.getFilter (i)), designedLowPass (44100.0, CorvallaneAudioProcessor::frequencyFromParameter (0.5f)));
    }
}

TEST (FilterSet, CoefficientsFollowTheDesignFormula)
{
    const struct { double rate; float freq; } cases[] = {
        { 44100.0, 0.0f }, { 44100.0, 0.5f }, { 44100.0, 1.0f }, { 48000.0, 0.33f }, { 96000.0, 0.9f }, { 22050.0, 0.2f },
    };

    for (auto c : cases)
    {
        Prepared s (1, c.rate);
        s.p.setParameter (0, c.freq);
        const double cutoff = CorvallaneAudioProcessor::frequencyFromParameter (c.freq);
        EXPECT_EQ (coefficientsOf (*s.p.getFilter (0)), designedLowPass (c.rate, cutoff)) << c.rate << " " << c.freq;
    }
}

// A design whose single-precision poles are not strictly inside the unit circle,
// or that is not finite, can't run. Below a quarter of the rate (towards 0 Hz)
// the low band is then empty; from a quarter of the rate on (the few next to
// Nyquist) it takes everything, as at and above Nyquist. Stable designs far
// outside the range keep the formula's coefficients.
TEST (FilterSet, UnusableDesignsTakeTheNearerEndOfTheSplit)
{
    enum Outcome { design, passesNothing, passesEverything };
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct { double rate; float freq; Outcome outcome; } cases[] = {
        { 44100.0, -0.3f, design }, { 44100.0, -1.0f, design }, { 44100.0, -1.2f, passesNothing },
        { 44100.0, -1.8f, passesNothing }, { 44100.0, -2.0f, passesNothing }, { 44100.0, -16.0f, passesNothing },
        { 44100.0, -inf, passesNothing },
        { 44100.0, 1.01446f, passesEverything },    // 22047.9 Hz: a2 rounds to 1
        { 32000.0, 0.9680347f, passesEverything },  // 15999.4 Hz
        { 32000.0, 0.9680397f, passesEverything },  // 15999.9 Hz
        { 32000.0, 0.9680360f, design },            // 15999.6 Hz, between two unusable stretches
        { 22050.0, 0.9141225f, passesEverything },  // 11024.6 Hz
        { 22050.0, -1.8f, passesNothing },
    };

    for (auto c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, Freq " << c.freq);
        Prepared s (1, c.rate);
        s.p.setParameter (0, c.freq);
        auto& filter = *s.p.getFilter (0);
        const double cutoff = CorvallaneAudioProcessor::frequencyFromParameter (c.freq);

        if (c.outcome == design)
        {
            EXPECT_EQ (coefficientsOf (filter), designedLowPass (c.rate, cutoff));
            continue;
        }

        const std::vector<float> identity { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
        EXPECT_EQ (coefficientsOf (filter), c.outcome == passesNothing ? std::vector<float> (5, 0.0f) : identity);

        float samples[64], original[64];
        for (int i = 0; i < 64; ++i)
            samples[i] = original[i] = std::sin ((float) i * 0.3f);
        filter.processSamples (samples, 64);

        for (int i = 0; i < 64; ++i)
            EXPECT_EQ (samples[i], c.outcome == passesNothing ? 0.0f : original[i]);
    }
}

TEST (FilterSet, CutoffAtOrAboveNyquistPassesEverything)
{
    // 32 kHz: Freq 1 (19.95 kHz) and 1.8 are beyond 16 kHz.
    for (float freq : { 1.0f, 1.8f, 0.97f })
    {
        Prepared s (1, 32000.0);
        s.p.setParameter (0, freq);
        auto& filter = *s.p.getFilter (0);

        float samples[64];
        for (int i = 0; i < 64; ++i)
            samples[i] = std::sin ((float) i * 2.9f);

        float original[64];
        std::copy (std::begin (samples), std::end (samples), original);
        filter.processSamples (samples, 64);

        for (int i = 0; i < 64; ++i)
            EXPECT_EQ (samples[i], original[i]) << freq;
    }

    // Just below Nyquist a usable design is the bilinear low-pass.
    Prepared s (1, 32000.0);
    s.p.setParameter (0, 0.96f);
    const double cutoff = CorvallaneAudioProcessor::frequencyFromParameter (0.96f);
    ASSERT_LT (cutoff, 16000.0);
    EXPECT_EQ (coefficientsOf (*s.p.getFilter (0)), designedLowPass (32000.0, cutoff));
}

TEST (FilterSet, PrepareAgainStartsFromZeroHistoryAndFollowsTheChannelCount)
{
    Prepared s (2);
    excite (*s.p.getFilter (0));
    ASSERT_GT (ringOut (*s.p.getFilter (0)), 0.0f);
    excite (*s.p.getFilter (0));

    s.prepare (3, 44100.0);
    ASSERT_EQ (s.p.getNumFilters(), 3);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (ringOut (*s.p.getFilter (i)), 0.0f);
}

TEST (FilterSet, RetuneKeepsHistoryAndCount)
{
    Prepared s (2);
    excite (*s.p.getFilter (1));

    s.p.setParameter (0, 1.0f);

    ASSERT_EQ (s.p.getNumFilters(), 2);
    EXPECT_EQ (coefficientsOf (*s.p.getFilter (1)), designedLowPass (44100.0, CorvallaneAudioProcessor::frequencyFromParameter (1.0f)));
    EXPECT_GT (ringOut (*s.p.getFilter (1)), 0.0f);
}

TEST (FilterSet, WritingTheSameFreqStillRedesigns)
{
    Prepared s (1);
    auto& filter = *s.p.getFilter (0);
    filter.setCoefficients (juce::IIRCoefficients (1.0, 0.0, 0.0, 1.0, 0.0, 0.0));

    s.p.setParameter (0, s.p.getParameter (0));
    EXPECT_EQ (coefficientsOf (filter), designedLowPass (44100.0, CorvallaneAudioProcessor::frequencyFromParameter (0.5f)));
}

TEST (FilterSet, NoInputChannels)
{
    Prepared s (0);
    EXPECT_EQ (s.p.getNumFilters(), 0);
    s.p.setParameter (0, 0.3f);
    EXPECT_EQ (s.p.getNumFilters(), 0);
}

TEST (FilterSet, ReleaseEmptiesTheSetAndTheNextPrepareUsesTheNewFreq)
{
    Prepared s (2);
    s.p.releaseResources();
    s.p.releaseResources();
    EXPECT_EQ (s.p.getNumFilters(), 0);

    s.p.setParameter (0, 0.25f);
    EXPECT_EQ (s.p.getNumFilters(), 0);

    s.p.prepareToPlay (44100.0, 512);
    ASSERT_EQ (s.p.getNumFilters(), 2);
    EXPECT_EQ (coefficientsOf (*s.p.getFilter (0)),
               designedLowPass (44100.0, CorvallaneAudioProcessor::frequencyFromParameter (0.25f)));
}

TEST (FilterSet, SwitchingOnAndOffLeavesParametersAlone)
{
    Prepared s (2);
    const float values[] = { 0.3f, 0.6f, 0.9f, 1.0f, 0.1f, 0.4f, 0.0f };

    for (int i = 0; i < 7; ++i)
        s.p.setParameter (i, values[i]);

    s.prepare (2, 48000.0);
    s.p.releaseResources();

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (s.p.getParameter (i), values[i]);
}

// Re-tunes on another thread while the host arranges, switches on and off in the
// framework's own order (play configuration, rate and block size, then
// prepareToPlay), at alternating rates and channel counts. Its verdict comes
// from the thread-sanitized run (ThreadSanitized.*), which fails on any
// unsynchronised access to the list, its filters or the rate they are designed
// for; elsewhere it only shows that nothing crashes.
TEST (FilterSet, RetunesOnOtherThreadsNeverMeetARebuild)
{
    Prepared s (6);
    std::atomic<bool> stop { false };
    std::atomic<int> retunes { 0 };

    std::thread tuner ([&]
    {
        for (float v = 0.0f; ! stop; v = v > 1.0f ? 0.0f : v + 0.013f)
        {
            s.p.setParameter (0, v);
            ++retunes;
        }
    });

    while (retunes == 0)
        std::this_thread::yield();

    // At least 300 switches, and as many re-tunes in the meantime.
    const int before = retunes;
    int wrongSets = 0;

    for (int i = 0; i < 300 || retunes - before < 300; ++i)
    {
        if (i % 2 == 0)
        {
            const int channels = 1 + (i / 2) % 6;
            const double rate = i % 4 == 0 ? 48000.0 : 44100.0;

            // A speaker arrangement keeps the rate; a switch-on brings the host's.
            s.p.setPlayConfigDetails (channels, channels, s.p.getSampleRate(), s.p.getBlockSize());
            s.p.setRateAndBufferSizeDetails (rate, 512);
            s.p.prepareToPlay (rate, 512);
            wrongSets += s.p.getNumFilters() == channels ? 0 : 1;
        }
        else
        {
            s.p.releaseResources();
        }
    }

    stop = true;
    tuner.join();
    EXPECT_EQ (wrongSets, 0);
}
