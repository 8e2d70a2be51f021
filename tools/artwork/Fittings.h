#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's fittings, each drawn in its dark or its lit state. Everything
// that differs between the two states stays inside the button's lit zones
// (Panel.cpp).
namespace artwork
{
// A chrome bat-handle toggle on a hex nut, thrown up or down.
void toggleSwitch (juce::Graphics& g, juce::Point<float> pivot, bool up);

// A faceted red jewel in a chrome bezel; lit, it glows onto its bezel.
void pilotLamp (juce::Graphics& g, juce::Point<float> centre, bool lit);

// A round red key in a chrome ring, with a plus sign.
void moreKey (juce::Graphics& g, juce::Point<float> centre, bool lit);

// A framed window with a valve behind a grille; lit, the valve's heater glows.
// Draws on `image`, the target of `g`, pixel by pixel for the glow.
void valveWindow (juce::Graphics& g, juce::Image& image, juce::Rectangle<float> bounds, juce::Rectangle<float> opening, bool lit);
} // namespace artwork
