/*
 * Draws a rotary knob from two embedded pictures: the body is stretched over the slider's area,
 * and the pointer is rotated about the centre according to the current value. Mouse handling is
 * left to juce::Slider.
 */
#include "QYVSlider.h"

#include "EmbeddedImages.h"

QYVSlider::QYVSlider (juce::String name)
    : juce::Slider (name)
{
    knobImage = juce::ImageCache::getFromMemory (EmbeddedImages::knobPng, EmbeddedImages::knobPngSize);
    pointerImage = juce::ImageCache::getFromMemory (EmbeddedImages::pointerPng, EmbeddedImages::pointerPngSize);
    paintedValue = 0.0f;

    // This is only a default; the owner's setBounds replaces it.
    setSize (200, 200);
}

QYVSlider::~QYVSlider()
{
    knobImage = {};
    pointerImage = {};
}

void QYVSlider::paint (juce::Graphics& g)
{
    // Pictures are composited at the opacity of the current colour.
    g.setColour (juce::Colours::black);
    g.drawImage (knobImage, 0, 0, proportionOfWidth (1.0f), proportionOfHeight (1.0f),
                 0, 0, knobImage.getWidth(), knobImage.getHeight(), false);

    paintedValue = (float) getValue();
    const auto bounds = getLocalBounds();

    // Saving first keeps the rotation from reaching anything drawn after restoreState.
    g.saveState();

    // turn counts steps of 45 degrees: a value of 0 gives -3 steps (-135 degrees), and 0.75 gives
    // +1.5 steps (67.5 degrees).
    const float turn = (paintedValue - 0.5f) * 6.0f;
    const auto angle = (float) ((double) turn * 3.141592653589793 * 0.25);
    // Integer halves: a 120-pixel knob pivots at 60.
    const auto pivotX = (float) (bounds.getWidth() / 2);
    const auto pivotY = (float) (bounds.getHeight() / 2);

    g.addTransform (juce::AffineTransform().rotated (angle, pivotX, pivotY));
    g.drawImageWithin (pointerImage, 0, 0, proportionOfWidth (1.0f), proportionOfHeight (1.0f),
                       juce::RectanglePlacement::centred, false);

    g.restoreState();
}

void QYVSlider::resized()
{
}
