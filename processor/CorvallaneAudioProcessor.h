#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The plug-in's processor: seven parameters, one band-split low-pass per input
// channel, the saturation engine and the saved state. The legacy (index-based)
// parameter API is what hosts and the editor address it through.
class CorvallaneAudioProcessor : public juce::AudioProcessor
{
public:
    enum ParameterIndex { freqIndex, balanceIndex, driveIndex, moreIndex, shapeIndex, levelIndex, bypassIndex, numParameters };

    CorvallaneAudioProcessor();
    ~CorvallaneAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midiMessages) override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    bool acceptsMidi() const override;
    bool producesMidi() const override;
    double getTailLengthSeconds() const override { return 0.0; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Re-designs every existing filter for the current rate and "Freq".
    void updateFilters();

    // Crossover in hertz for a "Freq" value: 10^(3x + 1.3), single precision.
    static float frequencyFromParameter (float x);

    // The saturation curve for sample x, band drive d, shape s and band gain g.
    // Reads "More" and reads and writes the shaper memory; audio thread only.
    float shapeSample (float x, float d, float s, float g);

    // The gain that makes a band with drive d map 0.6 to 0.6: 0.6 over the curve's
    // value there at the current "Shape" (0 where that value is 0). Moves the
    // shaper memory like any curve call.
    float bandGain (float d);

    // Read-only views for tests and diagnostics.
    int getNumFilters() const;
    juce::IIRFilter* getFilter (int index) const;

private:
    // Parameters are written from any thread and read by the audio thread; each is
    // one relaxed atomic so a reader sees the old or the new value, never a mix.
    std::atomic<float> freq { 0.5f };
    std::atomic<float> balance { 0.5f };
    std::atomic<float> drive { 0.2f };
    std::atomic<bool> more { false };
    std::atomic<float> shape { 0.0f };
    std::atomic<float> level { 0.5f };
    std::atomic<bool> bypass { false };

    juce::OwnedArray<juce::IIRFilter> filters;
    float lastInput = 0.0f;
    int numChannels = 0;
    double preparedRate = 0.0;   // the rate the filters are designed for; under filterListLock

    // The block's low and high bands. Sized at switch-on, grown only by a larger
    // block or more channels, freed at switch-off: a steady stream of blocks
    // allocates nothing on the audio thread.
    juce::AudioSampleBuffer lowBand, highBand;
    void reserveBands (int channels, int samples);

    // Whether a low-pass design can run: finite and stable in single precision.
    static bool isUsable (const juce::IIRCoefficients& design);

    // Serialises re-tunes (any thread) against rebuilding or emptying the filter
    // list. The audio thread never takes it: rebuilds also hold the callback lock,
    // which keeps them away from processBlock.
    juce::CriticalSection filterListLock;

    static float load (const std::atomic<float>& f) noexcept { return f.load (std::memory_order_relaxed); }
    static bool load (const std::atomic<bool>& b) noexcept { return b.load (std::memory_order_relaxed); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvallaneAudioProcessor)
};
