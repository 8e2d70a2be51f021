#pragma once

// A processor switched on the way the framework's wrapper does it, and helpers to
// run blocks through it.

#include "CorvallaneAudioProcessor.h"

#include <cmath>
#include <vector>

using Channels = std::vector<std::vector<float>>;

struct Engine
{
    explicit Engine (int channels = 1, double rate = 44100.0, int blockSize = 512)
    {
        switchOn (channels, rate, blockSize);
    }

    void switchOn (int channels, double rate = 44100.0, int blockSize = 512)
    {
        p.setPlayConfigDetails (channels, channels, rate, blockSize);
        p.prepareToPlay (rate, blockSize);
    }

    // What a host does when it sets another speaker arrangement: new channel
    // counts, no new switch-on.
    void setChannels (int inputs, int outputs)
    {
        p.setPlayConfigDetails (inputs, outputs, p.getSampleRate(), p.getBlockSize());
    }

    Engine& set (int index, float value)
    {
        p.setParameter (index, value);
        return *this;
    }

    // One block; the buffer has one channel per entry.
    Channels run (Channels channels)
    {
        const int n = channels.empty() ? 0 : (int) channels.front().size();
        juce::AudioSampleBuffer buffer ((int) channels.size(), n);

        for (int c = 0; c < buffer.getNumChannels() && n > 0; ++c)
            buffer.copyFrom (c, 0, channels[(size_t) c].data(), n);

        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            std::copy (buffer.getReadPointer (c), buffer.getReadPointer (c) + n, channels[(size_t) c].begin());

        return channels;
    }

    std::vector<float> run (std::vector<float> mono) { return run (Channels { std::move (mono) }).front(); }

    CorvallaneAudioProcessor p;
};

// A reproducible test signal: a few partials around the crossover plus a little
// noise, scaled to the given peak.
inline std::vector<float> testSignal (int numSamples, float peak, unsigned seed = 1)
{
    juce::Random random ((juce::int64) seed);
    std::vector<float> s ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / 44100.0;
        const double v = 0.4 * std::sin (2 * juce::MathConstants<double>::pi * 97.0 * t)
                       + 0.3 * std::sin (2 * juce::MathConstants<double>::pi * 640.0 * t + seed)
                       + 0.2 * std::sin (2 * juce::MathConstants<double>::pi * 5100.0 * t)
                       + 0.1 * (random.nextDouble() * 2.0 - 1.0);
        s[(size_t) i] = (float) (v * peak);
    }

    return s;
}
