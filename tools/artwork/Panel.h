#pragma once

#include "Text.h"

#include <vector>

// The 900 x 300 face and the lit versions of its three image buttons.
namespace artwork
{
struct ButtonArt
{
    const char* fileName;
    juce::Rectangle<int> bounds;                 // on the panel
    std::vector<juce::Rectangle<int>> litZones;  // in the button's own coordinates
};

// Bypass switch, drive indicator and More key, with the areas where each lit
// image may differ from the background.
const std::vector<ButtonArt>& buttonArt();

// The whole face with every lamp dark (lit false) or every lamp lit.
juce::Image drawPanel (const Typefaces& faces, bool lit);
} // namespace artwork
