#include "CorvallaneAudioProcessor.h"

#include "CorvallaneAudioProcessorEditor.h"
#include "LargestBlock.h"

#include <cmath>

CorvallaneAudioProcessor::CorvallaneAudioProcessor() = default;

CorvallaneAudioProcessor::~CorvallaneAudioProcessor()
{
    const juce::ScopedLock sl (filterListLock);
    filters.clear();
}

const juce::String CorvallaneAudioProcessor::getName() const { return "Corvallane"; }

const juce::String CorvallaneAudioProcessor::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String CorvallaneAudioProcessor::getOutputChannelName (int channelIndex) const { return getInputChannelName (channelIndex); }
bool CorvallaneAudioProcessor::isInputChannelStereoPair (int) const  { return true; }
bool CorvallaneAudioProcessor::isOutputChannelStereoPair (int) const { return true; }

bool CorvallaneAudioProcessor::acceptsMidi() const  { return false; }
bool CorvallaneAudioProcessor::producesMidi() const { return false; }

int CorvallaneAudioProcessor::getNumPrograms()                                  { return 0; }
int CorvallaneAudioProcessor::getCurrentProgram()                               { return 0; }
void CorvallaneAudioProcessor::setCurrentProgram (int)                          {}
const juce::String CorvallaneAudioProcessor::getProgramName (int)               { return {}; }
void CorvallaneAudioProcessor::changeProgramName (int, const juce::String&)     {}

//==============================================================================
void CorvallaneAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // The callback lock keeps a rebuild away from a block in flight, for hosts that
    // switch the plug-in on while their audio thread still runs.
    const juce::ScopedLock audio (getCallbackLock());
    const juce::ScopedLock list (filterListLock);

    numChannels = getTotalNumInputChannels();
    preparedRate = sampleRate;
    filters.clear();

    for (int i = 0; i < numChannels; ++i)
        filters.add (new juce::IIRFilter());

    updateFilters();

    // The announced block size is only a hint: a negative one reserves nothing.
    reserveBands (numChannels, juce::jlimit (0, largestAnnouncedBlockSize, samplesPerBlock));
}

void CorvallaneAudioProcessor::releaseResources()
{
    const juce::ScopedLock audio (getCallbackLock());
    const juce::ScopedLock list (filterListLock);

    filters.clear();
    numChannels = 0;

    lowBand.setSize (0, 0);
    highBand.setSize (0, 0);
}

namespace
{
// The two ends of the band split: a low-pass that passes everything (all-low) and
// one at 0 Hz that passes nothing (all-high).
const juce::IIRCoefficients passEverything (1.0, 0.0, 0.0, 1.0, 0.0, 0.0);
const juce::IIRCoefficients passNothing (0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
} // namespace

void CorvallaneAudioProcessor::updateFilters()
{
    const juce::ScopedLock list (filterListLock);

    for (int i = 0; i < filters.size(); ++i)
    {
        auto* filter = filters[i];
        filter->makeInactive();

        // The rate of the last switch-on, not the framework's: the framework
        // rewrites that on other threads (switch-on, speaker arrangements).
        const double rate = preparedRate;
        const double cutoff = (double) frequencyFromParameter (load (freq));

        // At or above Nyquist the bilinear design is no longer a stable low-pass;
        // a low-pass there passes everything, so the band split becomes all-low.
        // A design that can't run takes the nearer end of the split: from a
        // quarter of the rate up (the few just below Nyquist) all-low, as above
        // Nyquist; below it (towards 0 Hz) the low-pass at 0 Hz, which passes
        // nothing, so the whole signal goes to the band above.
        if (! (cutoff < rate * 0.5))
            filter->setCoefficients (passEverything);
        else if (const auto design = juce::IIRCoefficients::makeLowPass (rate, cutoff); isUsable (design))
            filter->setCoefficients (design);
        else if (cutoff >= rate * 0.25)
            filter->setCoefficients (passEverything);
        else
            filter->setCoefficients (passNothing);
    }
}

// Finite, with both poles strictly inside the unit circle, as stored in single
// precision: tiny cutoffs round onto the circle (a1 = -2, a2 = 1), where the
// history grows without bound, and 0 Hz gives NaN. The test itself is exact
// (1 + a2 rounded to single precision would turn away stable designs).
bool CorvallaneAudioProcessor::isUsable (const juce::IIRCoefficients& design)
{
    for (auto c : design.coefficients)
        if (! std::isfinite (c))
            return false;

    const double a1 = design.coefficients[3], a2 = design.coefficients[4];
    return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
}

int CorvallaneAudioProcessor::getNumFilters() const
{
    const juce::ScopedLock list (filterListLock);
    return filters.size();
}

juce::IIRFilter* CorvallaneAudioProcessor::getFilter (int index) const
{
    const juce::ScopedLock list (filterListLock);
    return filters[index];
}

//==============================================================================
bool CorvallaneAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* CorvallaneAudioProcessor::createEditor()
{
    return new CorvallaneAudioProcessorEditor (this);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvallaneAudioProcessor();
}
