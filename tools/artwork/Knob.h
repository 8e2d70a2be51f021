#pragma once

#include <juce_graphics/juce_graphics.h>

// The knob body and its pointer, 200 x 200 each, the knob's axis at (100, 100).
namespace artwork
{
juce::Image drawKnob();
juce::Image drawPointer();
}
