// Draws the editor's six images and writes them as PNG files:
//   corvallane_artwork <output folder> [--preview <file.png>]
// The preview shows the face as the editor composes it, for a person to judge.
#include "Knob.h"
#include "Panel.h"

#include <iostream>
#include <stdexcept>

namespace
{
void writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream writes at the end of an existing file, so the old file is removed first to
    // keep stale bytes out of the new PNG.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // A stream that fails to open or a failed encode throws; main catches it and exits with 1.
    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());
}

// The background at the button's place, with the lit image's pixels inside
// the lit zones only: anywhere else the two can never differ.
juce::Image litButton (const juce::Image& background, const juce::Image& lit, const artwork::ButtonArt& art)
{
    // getClippedImage shares the background's pixels, so createCopy is needed to keep the writes
    // below from changing the background that is later saved and previewed.
    auto image = background.getClippedImage (art.bounds).createCopy();
    juce::Image::BitmapData src (lit, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (image, juce::Image::BitmapData::writeOnly);

    // Zones are in button coordinates and the lit panel is read at the same spot in panel
    // coordinates. For example, the bypass zone {53, 5, 32, 32} with bounds at (783, 4) copies
    // panel pixels x 836 to 867 and y 9 to 40.
    for (auto zone : art.litZones)
        for (int y = zone.getY(); y < zone.getBottom(); ++y)
            for (int x = zone.getX(); x < zone.getRight(); ++x)
                dst.setPixelColour (x, y, src.getPixelColour (art.bounds.getX() + x, art.bounds.getY() + y));

    return image;
}

void drawKnob (juce::Graphics& g, const juce::Image& body, const juce::Image& pointer, juce::Rectangle<int> r, float value)
{
    // The origin and rotation set below are undone on return, so each knob starts from the
    // untransformed context.
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (r.getPosition());
    // An opaque colour sets full opacity for the image draw that follows.
    g.setColour (juce::Colours::black);
    g.drawImage (body, 0, 0, r.getWidth(), r.getHeight(), 0, 0, body.getWidth(), body.getHeight());
    // This maps value 0 to 1 onto -135° to +135°: 0.6 gives 0.1 × 6 × π/4 = 0.15π, which is 27°,
    // one mark step.
    auto angle = (float) ((double) ((value - 0.5f) * 6.0f) * 3.141592653589793 * 0.25);
    // The rotation is added after the body is drawn and turns about the component's centre, so
    // only the pointer rotates.
    g.addTransform (juce::AffineTransform::rotation (angle, (float) (r.getWidth() / 2), (float) (r.getHeight() / 2)));
    g.drawImageWithin (pointer, 0, 0, r.getWidth(), r.getHeight(), juce::RectanglePlacement::centred);
}

void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> r, juce::Justification j, juce::Colour c)
{
    g.setColour (c);
    g.setFont (juce::Font (15.0f));
    // The text is inset by 5 px on each side and 1 px above and below, and limited to one line.
    g.drawFittedText (text, r.reduced (5, 1), j, 1);
}

// The face as the editor shows it, with typical values.
juce::Image preview (const juce::Image& background, const std::vector<juce::Image>& buttons,
                     const juce::Image& knob, const juce::Image& pointer)
{
    juce::Image image (juce::Image::ARGB, 900, 300, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // The background goes first; the labels, knobs and buttons are drawn over it in that order.
    g.drawImageAt (background, 0, 0);

    drawLabel (g, "0.00 dB", { 728, 104, 112, 24 }, juce::Justification::centredBottom, juce::Colour (0x7dffffff));
    drawLabel (g, "25 %", { 608, 104, 112, 24 }, juce::Justification::centredBottom, juce::Colour (0x7dffffff));
    drawLabel (g, "60 %", { 392, 16, 112, 24 }, juce::Justification::centred, juce::Colour (0x80ffffff));
    drawLabel (g, "50 %", { 184, 104, 112, 24 }, juce::Justification::centredBottom, juce::Colour (0x80ffffff));
    drawLabel (g, "630 Hz", { 64, 104, 112, 24 }, juce::Justification::centredBottom, juce::Colour (0x80ffffff));

    drawKnob (g, knob, pointer, { 370, 20, 160, 160 }, 0.6f);
    drawKnob (g, knob, pointer, { 60, 121, 120, 120 }, 0.5f);
    drawKnob (g, knob, pointer, { 180, 121, 120, 120 }, 0.5f);
    drawKnob (g, knob, pointer, { 600, 121, 120, 120 }, 0.25f);
    drawKnob (g, knob, pointer, { 720, 121, 120, 120 }, 0.5f);

    // The opacities follow the order of buttonArt(): bypass, drive indicator (shown at 60%), More
    // key.
    const float opacity[] = { 1.0f, 0.6f, 1.0f };
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        g.setOpacity (opacity[i]);
        g.drawImageAt (buttons[i], artwork::buttonArt()[i].bounds.getX(), artwork::buttonArt()[i].bounds.getY());
    }
    drawLabel (g, "Corvallane 1.1.0", { 592, 48, 288, 24 }, juce::Justification::centredRight, juce::Colour (0xff727272));
    return image;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: corvallane_artwork <output folder> [--preview <file.png>]\n";
        // A missing output folder gives the usage text and exit code 2, which keeps it apart from
        // runtime failures (1).
        return 2;
    }

    try
    {
        // A relative folder is resolved against the working directory.
        juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        if (! folder.createDirectory())
            throw std::runtime_error ("cannot create " + folder.getFullPathName().toStdString());

        auto faces = artwork::Typefaces::load();
        // The panel is drawn twice, dark and lit, from the same typefaces; litButton needs both
        // before any button image is cut.
        auto background = artwork::drawPanel (faces, false);
        auto lit = artwork::drawPanel (faces, true);
        auto knob = artwork::drawKnob();
        auto pointer = artwork::drawPointer();

        std::vector<juce::Image> buttons;
        // The buttons are kept in buttonArt() order, and their file names and preview positions
        // are taken by the same index.
        for (auto& art : artwork::buttonArt())
            buttons.push_back (litButton (background, lit, art));

        writePng (knob, folder.getChildFile ("knob.png"));
        writePng (pointer, folder.getChildFile ("pointer.png"));
        writePng (background, folder.getChildFile ("background.png"));
        for (size_t i = 0; i < buttons.size(); ++i)
            writePng (buttons[i], folder.getChildFile (artwork::buttonArt()[i].fileName));

        // The preview is written only when argv[2] is exactly --preview and a path follows; that
        // path is taken from the working directory, not the output folder.
        if (argc >= 4 && juce::String (argv[2]) == "--preview")
            writePng (preview (background, buttons, knob, pointer), juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));
    }
    catch (const std::exception& e)
    {
        // Any std::exception from drawing or writing ends the run with code 1.
        std::cerr << "corvallane_artwork: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
