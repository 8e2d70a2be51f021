// Cost of the engine per sample and channel: stereo blocks of 512 samples at
// 48 kHz, at the default settings and at the heaviest curve (Shape 1, More on).

#include "CorvallaneAudioProcessor.h"
#include "VstHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int numChannels = 2;
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

enum Settings { defaults, heaviest };

void apply (Settings settings, const std::function<void (int, float)>& setParameter)
{
    if (settings == heaviest)
    {
        setParameter (CorvallaneAudioProcessor::shapeIndex, 1.0f);
        setParameter (CorvallaneAudioProcessor::moreIndex, 1.0f);
    }
}

// A musical-level signal that keeps both bands and every curve term busy.
std::vector<float> signal (int channel)
{
    std::vector<float> s (blockSize);

    for (int i = 0; i < blockSize; ++i)
        s[(size_t) i] = 0.6f * std::sin ((float) i * 0.05f + (float) channel) + 0.3f * std::sin ((float) i * 0.7f);

    return s;
}

void reportPerSampleChannel (benchmark::State& state, int channels)
{
    // Inverted rate: seconds per sample-channel, shown with an SI prefix (n = ns).
    state.counters["per_sample_channel"] = benchmark::Counter ((double) (blockSize * channels),
                                                               benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
}

void processBlock (benchmark::State& state, Settings settings)
{
    CorvallaneAudioProcessor p;
    p.setPlayConfigDetails (numChannels, numChannels, sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
    apply (settings, [&] (int index, float value) { p.setParameter (index, value); });

    juce::AudioSampleBuffer input (numChannels, blockSize), buffer (numChannels, blockSize);
    for (int c = 0; c < numChannels; ++c)
        input.copyFrom (c, 0, signal (c).data(), blockSize);

    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // A fresh copy of the input each time, as a host's wrapper would make.
        buffer.makeCopyOf (input, true);
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportPerSampleChannel (state, numChannels);
}

void processReplacing (benchmark::State& state, Settings settings)
{
    vsthost::Library library (CORVALLANE_PLUGIN_PATH);
    if (! library.isLoaded())
        return state.SkipWithError (library.getError().c_str());

    vsthost::Plugin plugin (library);
    if (! plugin.isValid())
        return state.SkipWithError ("the plug-in gave no effect");

    plugin.open();

    // A stereo arrangement, as a stereo track sets it. The effect keeps offering
    // six pins; the arrangement read back says how many channels are processed.
    VstSpeakerArrangement stereo {};
    stereo.type = kSpeakerArrStereo;
    stereo.numChannels = 2;
    stereo.speakers[0].type = kSpeakerL;
    stereo.speakers[1].type = kSpeakerR;
    plugin.dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &stereo, &stereo);

    auto* effect = plugin.getEffect();
    VstSpeakerArrangement* current[2] = {};
    const bool known = plugin.dispatch (effGetSpeakerArrangement, 0, (VstIntPtr) &current[0], &current[1]) != 0
                         && current[0] != nullptr;
    const int channels = known ? current[0]->numChannels : effect->numInputs;

    apply (settings, [&] (int index, float value) { plugin.setParameter (index, value); });
    plugin.resume (sampleRate, blockSize);

    std::vector<std::vector<float>> in, out ((size_t) effect->numOutputs, std::vector<float> (blockSize));
    std::vector<float*> inPointers, outPointers;

    for (int c = 0; c < effect->numInputs; ++c)
        in.push_back (signal (c));

    for (auto& c : in)  inPointers.push_back (c.data());
    for (auto& c : out) outPointers.push_back (c.data());

    for (auto _ : state)
    {
        effect->processReplacing (effect, inPointers.data(), outPointers.data(), blockSize);
        benchmark::DoNotOptimize (outPointers[0][0]);
    }

    state.counters["channels"] = channels;
    reportPerSampleChannel (state, channels);
}
} // namespace

BENCHMARK_CAPTURE (processBlock, defaults, defaults);
BENCHMARK_CAPTURE (processBlock, shape1_more, heaviest);
BENCHMARK_CAPTURE (processReplacing, defaults, defaults);
BENCHMARK_CAPTURE (processReplacing, shape1_more, heaviest);
