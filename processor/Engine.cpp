#include "CorvallaneAudioProcessor.h"

#include <math.h>

// Everything here is single precision, rounded after each operation in the order
// written (the build forbids contraction into fused multiply-adds): the curve's
// values are part of the plug-in's sound and must not drift with the compiler.

float CorvallaneAudioProcessor::shapeSample (float x, float d, float s, float g)
{
    const float m = load (more) ? 10.0f : 1.0f;

    // Clipping term, tanh (5 (m d + 0.01) x) written as 2 / (e + 1) - 1.
    const float a = ((m * d + 0.01f) * -10.0f) * x;
    const float e = ::expf (a);
    const float c = 2.0f / (e + 1.0f) - 1.0f;

    // Even term: a bump centred at x = -1 that makes the curve asymmetric.
    float even = 0.0f;

    if (s > 0.0f)
    {
        const float u = (x + 1.0f) * (x + 1.0f);
        const float w = s < 0.5f ? s : 0.5f;
        even = ((::expf (u * -5.0f) * 0.5f) * w) * d;
    }

    // Rising-edge term: a narrower bump centred at x = -0.5, only on a rising input.
    float rise = 0.0f;

    if (s >= 0.5f && x > lastInput)
    {
        const float v = (x + 0.5f) * 2.0f;
        rise = (((::expf ((v * v) * -5.0f) / 3.0f) * (s - 0.5f)) * 2.0f) * d;
    }

    lastInput = x;

    return ((c * g) + even) + rise;
}

float CorvallaneAudioProcessor::bandGain (float d)
{
    const float atNormalisingPoint = shapeSample (0.6f, d, load (shape), 1.0f);

    // Zero only when m d + 0.01 is exactly 0 (a band drive of -0.01 / m, out of
    // range): then the clipping term is 0 for every input and there is nothing to
    // normalise. Any finite gain gives the same output; 0 says so plainly.
    if (atNormalisingPoint == 0.0f)
        return 0.0f;

    return 0.6f / atNormalisingPoint;
}

void CorvallaneAudioProcessor::reserveBands (int channels, int samples)
{
    channels = juce::jmax (channels, lowBand.getNumChannels());
    samples = juce::jmax (samples, lowBand.getNumSamples());

    if (channels != lowBand.getNumChannels() || samples != lowBand.getNumSamples())
    {
        lowBand.setSize (channels, samples, false, false, true);
        highBand.setSize (channels, samples, false, false, true);
    }
}

void CorvallaneAudioProcessor::processBlock (juce::AudioSampleBuffer& buffer, juce::MidiBuffer&)
{
    if (load (bypass))
        return;

    juce::ScopedNoDenormals noDenormals;

    const float balanceNow = load (balance);
    const float driveNow = load (drive);

    const float dL = (1.0f - balanceNow) * driveNow;
    const float dH = driveNow * balanceNow;

    // Low band first: the shaper memory makes the order part of the result.
    const float gL = bandGain (dL);
    const float gH = bandGain (dH);

    const int n = buffer.getNumSamples();
    const int numIn = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
    const int numOut = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    // Both copies are taken before any channel is written, as hosts may hand
    // over channels that share memory.
    reserveBands (numIn, n);

    for (int ch = 0; ch < numIn; ++ch)
        lowBand.copyFrom (ch, 0, buffer, ch, 0, n);

    for (int ch = 0; ch < numIn; ++ch)
        highBand.copyFrom (ch, 0, buffer, ch, 0, n);

    for (int ch = 0; ch < numIn; ++ch)
    {
        float* low = lowBand.getWritePointer (ch);

        // A channel without a filter (switched off, or more channels than at the
        // last switch-on) is treated like an inactive one: all of it is low band.
        if (auto* filter = filters[ch])
            filter->processSamples (low, n);

        highBand.addFrom (ch, 0, lowBand, ch, 0, n, -1.0f);

        const float* high = highBand.getReadPointer (ch);
        float* out = buffer.getWritePointer (ch);

        for (int j = 0; j < n; ++j)
        {
            const float yH = shapeSample (high[j], dH, load (shape), gH);
            const float yL = shapeSample (low[j], dL, load (shape), gL);
            out[j] = ((yH + yL) * load (level)) * 2.0f;
        }
    }

    for (int ch = numIn; ch < numOut; ++ch)
        buffer.clear (ch, 0, n);
}
