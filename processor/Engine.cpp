#include "CorvallaneAudioProcessor.h"

void CorvallaneAudioProcessor::processBlock (juce::AudioSampleBuffer&, juce::MidiBuffer&)
{
}
