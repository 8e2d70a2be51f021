/*
 * Lets a test run a component's paint against a context that keeps data instead of pixels. Origins
 * and transforms fold into one current transform, with the newest applied first. saveState copies
 * that transform and the fill colour onto a stack, and restoreState takes the top copy back; both
 * bump a counter so a test can check that they balance. Each drawImage appends its image, its own
 * transform followed by the current one, and the colour in force. Clipping always answers with the
 * construction area and never reports empty, and fills, lines and glyphs are dropped.
 */
#pragma once

// A graphics context that draws nothing and records what a paint asked for: every
// picture with the full transform it was drawn through and the colour current at
// the time, and the state saves and restores. Lets a test check a paint's
// geometry exactly instead of guessing it back from pixels.

#include <juce_graphics/juce_graphics.h>

#include <vector>

struct RecordedImage
{
    juce::Image image;
    juce::AffineTransform transform;   // picture pixels to the painted component's pixels
    juce::Colour colour;
};

class RecordingGraphics : public juce::LowLevelGraphicsContext
{
public:
    // The area is only handed back by getClipBounds; no clip call narrows it.
    explicit RecordingGraphics (juce::Rectangle<int> area) : clip (area) {}

    std::vector<RecordedImage> images;
    int saves = 0, restores = 0;

    bool isVectorDevice() const override                                { return false; }
    void setOrigin (juce::Point<int> o) override                        { addTransform (juce::AffineTransform::translation (o)); }
    // The new transform runs before the accumulated one: after a scale by 2, setOrigin (10, 0)
    // maps a picture x to 2 * (x + 10).
    void addTransform (const juce::AffineTransform& t) override         { state.transform = t.followedBy (state.transform); }
    float getPhysicalPixelScaleFactor() override                        { return 1.0f; }

    bool clipToRectangle (const juce::Rectangle<int>&) override         { return true; }
    bool clipToRectangleList (const juce::RectangleList<int>&) override { return true; }
    void excludeClipRectangle (const juce::Rectangle<int>&) override    {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects (const juce::Rectangle<int>&) override    { return true; }
    juce::Rectangle<int> getClipBounds() const override                 { return clip; }
    bool isClipEmpty() const override                                   { return false; }

    void saveState() override    { ++saves; stack.push_back (state); }
    // A restore with nothing saved is still counted but leaves the state alone, so an unbalanced
    // paint shows only when saves and restores are compared.
    void restoreState() override { ++restores; if (! stack.empty()) { state = stack.back(); stack.pop_back(); } }

    void beginTransparencyLayer (float) override {}
    void endTransparencyLayer() override {}

    void setFill (const juce::FillType& f) override                     { state.colour = f.colour; }
    void setOpacity (float) override                                    {}
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}

    void fillRect (const juce::Rectangle<int>&, bool) override          {}
    void fillRect (const juce::Rectangle<float>&) override              {}
    void fillRectList (const juce::RectangleList<float>&) override      {}
    void fillPath (const juce::Path&, const juce::AffineTransform&) override {}
    void drawLine (const juce::Line<float>&) override                   {}

    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        // Composing the same way as addTransform gives a transform that takes picture pixels
        // straight to component pixels.
        images.push_back ({ image, t.followedBy (state.transform), state.colour });
    }

    void setFont (const juce::Font& f) override                         { font = f; }
    const juce::Font& getFont() override                                { return font; }
    void drawGlyph (int, const juce::AffineTransform&) override         {}

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Colour colour;
    };

    juce::Rectangle<int> clip;
    State state;
    std::vector<State> stack;
    juce::Font font;
};
