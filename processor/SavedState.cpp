#include "CorvallaneAudioProcessor.h"
#include "StateBlock.h"

// Both go through the processor's own virtual parameter operations, so that a
// subclass or a future parameter sees the same document the host does.
void CorvallaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    CorvallaneState::writeState (*this, destData);
}

void CorvallaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    CorvallaneState::readState (*this, data, sizeInBytes);
}
