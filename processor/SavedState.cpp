#include "CorvallaneAudioProcessor.h"

void CorvallaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();
}

void CorvallaneAudioProcessor::setStateInformation (const void*, int)
{
}
