/*
 * Builds the editor panel's children, places them at fixed pixel positions and links them to the
 * processor in both directions. User gestures flow out: knob moves and drags, and clicks on the
 * bypass and more buttons, become parameter writes and change gestures that the host is told of.
 * Values flow back in by polling: while the panel is visible, a 50 ms timer reads every parameter
 * and its text into the knobs, the button opacities and the read-outs without notifications, so
 * the two directions never echo each other. The panel keeps its children as raw pointers, creating
 * them in the constructor and deleting them in the destructor.
 */
#include "CorvallaneUI.h"

#include "CorvallaneAudioProcessor.h"
#include "EmbeddedImages.h"
#include "QYVSlider.h"

namespace
{
// The MultiTimer id for the refresh; timerCallback ignores any other id.
constexpr int refreshTimerId = 0;
// Twenty polls a second, so a change made by the host shows up to 50 ms late.
constexpr int refreshIntervalMs = 50;

// The label is created with new and added as a child; the caller keeps the raw pointer and must
// delete it. The TextEditor colours only matter if editing is switched on later, since the label
// is made non-editable here.
juce::Label* makeLabel (juce::Component& parent, const juce::String& name, const juce::String& text,
                        juce::Justification justification, juce::Colour textColour, juce::Colour editorTextColour)
{
    auto* label = new juce::Label (name, text);
    parent.addAndMakeVisible (label, -1);
    label->setFont (juce::Font (15.0f, juce::Font::plain));
    label->setJustificationType (justification);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, textColour);
    label->setColour (juce::TextEditor::textColourId, editorTextColour);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}

// Interval 0 keeps the knob continuous over 0..1, the same normalised range the parameters use.
// The panel becomes the listener, so the knob's moves and drags reach sliderValueChanged and the
// drag handlers. There is no text box because the separate read-out labels show the values.
QYVSlider* makeKnob (CorvallaneUI& panel, const juce::String& name)
{
    auto* knob = new QYVSlider (name);
    panel.addAndMakeVisible (knob, -1);
    knob->setRange (0.0, 1.0, 0.0);
    knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
    knob->addListener (&panel);
    return knob;
}

// One picture for every state, untinted and fitted without distortion; the whole
// rectangle takes clicks.
void setButtonImage (juce::ImageButton& button, const char* data, int size)
{
    button.setImages (false, true, true,
                      juce::ImageCache::getFromMemory (data, size), 1.0f, juce::Colour (0x00000000),
                      juce::Image(), 1.0f, juce::Colour (0x00000000),
                      juce::Image(), 1.0f, juce::Colour (0x00000000),
                      0.0f);
}

// Nulling the member after delete keeps it from dangling.
template <typename ComponentType>
void deleteAndClear (ComponentType*& child)
{
    delete child;
    child = nullptr;
}
} // namespace

// Every pointer starts as null and is filled in below. The processor is stored only after the
// children exist; every callback dereferences it without a test.
CorvallaneUI::CorvallaneUI (CorvallaneAudioProcessor* ownerProcessor)
    : processor (nullptr),
      levelValueLabel (nullptr), shapeValueLabel (nullptr), driveValueLabel (nullptr),
      balanceValueLabel (nullptr), freqValueLabel (nullptr),
      driveKnob (nullptr), freqKnob (nullptr), balanceKnob (nullptr), shapeKnob (nullptr), levelKnob (nullptr),
      bypassButton (nullptr), driveIndicator (nullptr), versionLabel (nullptr), moreButton (nullptr)
{
    // Alpha 0x7d or 0x80 draws the read-out text at about half opacity; readOutText only colours
    // the label's editor.
    const juce::Colour readOutText (juce::Colours::white);
    levelValueLabel   = makeLabel (*this, "new label", "0 dB", juce::Justification::centredBottom, juce::Colour (0x7dffffff), readOutText);
    shapeValueLabel   = makeLabel (*this, "new label", "0 %",  juce::Justification::centredBottom, juce::Colour (0x7dffffff), readOutText);
    driveValueLabel   = makeLabel (*this, "new label", "0 %",  juce::Justification::centred,       juce::Colour (0x80ffffff), readOutText);
    balanceValueLabel = makeLabel (*this, "new label", "0 %",  juce::Justification::centredBottom, juce::Colour (0x80ffffff), readOutText);
    freqValueLabel    = makeLabel (*this, "new label", "0 Hz", juce::Justification::centredBottom, juce::Colour (0x80ffffff), readOutText);

    driveKnob   = makeKnob (*this, "Drive");
    freqKnob    = makeKnob (*this, "Freq");
    balanceKnob = makeKnob (*this, "Balance");
    shapeKnob   = makeKnob (*this, "Shape");
    levelKnob   = makeKnob (*this, "Level");

    bypassButton = new juce::ImageButton ("Bypass");
    addAndMakeVisible (bypassButton, -1);
    bypassButton->setButtonText ("new button");
    bypassButton->addListener (this);
    setButtonImage (*bypassButton, EmbeddedImages::bypassPng, EmbeddedImages::bypassPngSize);

    // Display only: nobody listens to it.
    driveIndicator = new juce::ImageButton ("BRAQ");
    addAndMakeVisible (driveIndicator, -1);
    driveIndicator->setButtonText ("new button");
    setButtonImage (*driveIndicator, EmbeddedImages::driveIndicatorPng, EmbeddedImages::driveIndicatorPngSize);

    versionLabel = makeLabel (*this, "Version", juce::String(), juce::Justification::centredRight,
                              juce::Colour (0xff727272), juce::Colours::black);

    moreButton = new juce::ImageButton ("More");
    addAndMakeVisible (moreButton, -1);
    moreButton->setButtonText ("new button");
    moreButton->addListener (this);
    setButtonImage (*moreButton, EmbeddedImages::morePng, EmbeddedImages::morePngSize);

    // ImageCache may hand back an image that is shared with other users of the same data.
    backgroundImage = juce::ImageCache::getFromMemory (EmbeddedImages::backgroundPng, EmbeddedImages::backgroundPngSize);

    processor = ownerProcessor;

    // Double-click restores these fixed values. For example, Freq at 0.6 gives 10^(3 × 0.6 + 1.3)
    // = 10^3.1, about 1259 Hz.
    freqKnob->setDoubleClickReturnValue (true, 0.6);
    balanceKnob->setDoubleClickReturnValue (true, 0.6);
    shapeKnob->setDoubleClickReturnValue (true, 0.25);
    driveKnob->setDoubleClickReturnValue (true, 0.5);
    levelKnob->setDoubleClickReturnValue (true, 0.5);

    // JucePlugin_Name and JucePlugin_VersionString come from the build's plug-in settings.
    versionLabel->setText (juce::String (JucePlugin_Name) + " " + JucePlugin_VersionString, juce::dontSendNotification);

    // Last: resized() lays out every child without a null test.
    setSize (900, 300);
}

// Children added with addAndMakeVisible are not owned by the component, so each one is deleted
// here explicitly.
CorvallaneUI::~CorvallaneUI()
{
    deleteAndClear (levelValueLabel);
    deleteAndClear (shapeValueLabel);
    deleteAndClear (driveValueLabel);
    deleteAndClear (balanceValueLabel);
    deleteAndClear (freqValueLabel);
    deleteAndClear (driveKnob);
    deleteAndClear (freqKnob);
    deleteAndClear (balanceKnob);
    deleteAndClear (shapeKnob);
    deleteAndClear (levelKnob);
    deleteAndClear (bypassButton);
    deleteAndClear (driveIndicator);
    deleteAndClear (versionLabel);
    deleteAndClear (moreButton);

    backgroundImage = {};
}

//==============================================================================
void CorvallaneUI::paint (juce::Graphics& g)
{
    // The white fill shows through wherever the background picture is transparent.
    g.fillAll (juce::Colours::white);

    // Opaque, so the picture is drawn at full opacity.
    g.setColour (juce::Colours::black);
    // The whole picture is stretched to the panel's current size; false draws its own colours
    // instead of filling its alpha with the brush.
    g.drawImage (backgroundImage, 0, 0, proportionOfWidth (1.0f), proportionOfHeight (1.0f),
                 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight(), false);
}

// Each read-out is centred over its knob. For example, Freq's label spans 64 + 112 / 2 = 120 and
// its knob spans 60 + 120 / 2 = 120.
void CorvallaneUI::resized()
{
    levelValueLabel->setBounds (728, 104, 112, 24);
    shapeValueLabel->setBounds (608, 104, 112, 24);
    driveValueLabel->setBounds (392, 16, 112, 24);
    balanceValueLabel->setBounds (184, 104, 112, 24);
    freqValueLabel->setBounds (64, 104, 112, 24);
    driveKnob->setBounds (370, 20, 160, 160);
    freqKnob->setBounds (60, 121, 120, 120);
    balanceKnob->setBounds (180, 121, 120, 120);
    shapeKnob->setBounds (600, 121, 120, 120);
    levelKnob->setBounds (720, 121, 120, 120);
    bypassButton->setBounds (783, 4, 96, 58);
    driveIndicator->setBounds (390, 197, 119, 88);
    versionLabel->setBounds (592, 48, 288, 24);
    moreButton->setBounds (563, 169, 26, 26);
}

//==============================================================================
// The processor is addressed through the framework's index-based parameter API,
// which is what the host's VST 2.4 view of the plug-in is built on.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

int CorvallaneUI::parameterIndexOf (juce::Slider* slider) const
{
    // Matching is by pointer identity, so only these five knobs map to a parameter.
    if (slider == freqKnob)    return CorvallaneAudioProcessor::freqIndex;
    if (slider == balanceKnob) return CorvallaneAudioProcessor::balanceIndex;
    if (slider == driveKnob)   return CorvallaneAudioProcessor::driveIndex;
    if (slider == shapeKnob)   return CorvallaneAudioProcessor::shapeIndex;
    if (slider == levelKnob)   return CorvallaneAudioProcessor::levelIndex;
    return -1;
}

// This runs for every step of a drag, and each step is sent to the host. Updates from
// updateFromProcessor never arrive here because they send no notification.
void CorvallaneUI::sliderValueChanged (juce::Slider* slider)
{
    const int index = parameterIndexOf (slider);

    if (index >= 0)
        processor->setParameterNotifyingHost (index, (float) slider->getValue());
}

// Paired with sliderDragEnded so the host can treat the writes in between as one gesture.
void CorvallaneUI::sliderDragStarted (juce::Slider* slider)
{
    const int index = parameterIndexOf (slider);

    if (index >= 0)
        processor->beginParameterChangeGesture (index);
}

void CorvallaneUI::sliderDragEnded (juce::Slider* slider)
{
    const int index = parameterIndexOf (slider);

    if (index >= 0)
        processor->endParameterChangeGesture (index);
}

// Only the two listened-to buttons act here; any other button returns before a gesture is opened.
void CorvallaneUI::buttonClicked (juce::Button* button)
{
    int index;

    if (button == bypassButton)
        index = CorvallaneAudioProcessor::bypassIndex;
    else if (button == moreButton)
        index = CorvallaneAudioProcessor::moreIndex;
    else
        return;

    // Toggle from the stored value, not from the button's look, which may lag
    // behind by up to one refresh.
    processor->beginParameterChangeGesture (index);
    const float current = processor->getParameter (index);
    // The stored value is flipped: a current value of 0 writes 1, and a current value of 1 writes
    // 0.
    processor->setParameterNotifyingHost (index, 1.0f - current);
    processor->endParameterChangeGesture (index);
}

void CorvallaneUI::timerCallback (int timerId)
{
    if (timerId == refreshTimerId)
        updateFromProcessor();
}

// The timer runs only while the panel is visible, so a hidden panel does not poll. The editor's
// addAndMakeVisible brings the first start.
void CorvallaneUI::visibilityChanged()
{
    if (isVisible())
        startTimer (refreshTimerId, refreshIntervalMs);
    else
        stopTimer (refreshTimerId);
}

// Nothing here notifies: the knobs' listeners stay silent, so values the host
// set are never sent back to it. Each setter repaints only on a real change.
void CorvallaneUI::updateFromProcessor()
{
    using P = CorvallaneAudioProcessor;

    // getParameter returns values in 0..1, which is the range every knob was given in makeKnob.
    freqKnob->setValue (processor->getParameter (P::freqIndex), juce::dontSendNotification);
    balanceKnob->setValue (processor->getParameter (P::balanceIndex), juce::dontSendNotification);

    const float drive = processor->getParameter (P::driveIndex);
    driveKnob->setValue (drive, juce::dontSendNotification);
    // The indicator fades with Drive: 0 hides it, 0.2 draws it at 20 % and 1 at full opacity.
    driveIndicator->setAlpha (drive);

    shapeKnob->setValue (processor->getParameter (P::shapeIndex), juce::dontSendNotification);
    levelKnob->setValue (processor->getParameter (P::levelIndex), juce::dontSendNotification);

    // The opacity is inverted, so the picture is fully opaque with bypass off and hidden with
    // bypass on.
    bypassButton->setAlpha (1.0f - processor->getParameter (P::bypassIndex));
    moreButton->setAlpha (processor->getParameter (P::moreIndex));

    // The read-outs take the processor's own formatted text, so units and rounding are decided
    // there.
    freqValueLabel->setText (processor->getParameterText (P::freqIndex), juce::dontSendNotification);
    balanceValueLabel->setText (processor->getParameterText (P::balanceIndex), juce::dontSendNotification);
    driveValueLabel->setText (processor->getParameterText (P::driveIndex), juce::dontSendNotification);
    shapeValueLabel->setText (processor->getParameterText (P::shapeIndex), juce::dontSendNotification);
    levelValueLabel->setText (processor->getParameterText (P::levelIndex), juce::dontSendNotification);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
