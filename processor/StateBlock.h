#pragma once

#include <juce_core/juce_core.h>

#include "StateNumbers.h"

#include <memory>
#include <string>
#include <vector>

// The saved-state block: a little-endian magic number and text length, a one-line
// XML document with one attribute per parameter, a zero byte and a padding byte.
// Hosts keep these blocks inside users' projects, so the bytes written and the
// way old blocks read are fixed. Depends on juce_core alone, so that the fuzzer
// can build it without the rest of the framework.
namespace CorvallaneState
{
constexpr juce::uint32 magicNumber = 0x21324356;
constexpr const char* settingsTag = "QYVBRAQSETTINGS";

// Texts longer than this are ignored: the framework's parser pools every name
// it meets, at a cost that grows with the square of their number.
constexpr size_t maxTextLength = 65536;

bool equalsIgnoringAsciiCase (const std::string& a, const std::string& b) noexcept;

// A value narrowed to float with rounding to nearest, also beyond the float range.
float narrowToFloat (double value) noexcept;

// The one-line document and the block around it.
class BlockWriter
{
public:
    BlockWriter();

    void addAttribute (const juce::String& name, double value);

    // Replaces whatever dest held with the finished block.
    void writeTo (juce::MemoryBlock& dest);

    const std::string& getText() const noexcept { return text; }

private:
    std::string text;
};

// The settings element of a block, or none when the block is to be ignored.
struct Document
{
    std::unique_ptr<juce::XmlElement> element;
    std::vector<std::string> attributeNames;   // the element's, in document order

    // The value text of the first attribute with this name, ASCII letter case
    // aside; null when there is none.
    const juce::String* findValue (const juce::String& name) const;
};

Document readDocument (const void* data, int sizeInBytes);

// Writes every parameter, asking the count before each turn.
template <typename Parameters>
void writeState (Parameters& parameters, juce::MemoryBlock& dest)
{
    BlockWriter writer;

    for (int i = 0; i < parameters.getNumParameters(); ++i)
    {
        const auto name = parameters.getParameterName (i);
        writer.addAttribute (name, (double) parameters.getParameter (i));
    }

    writer.writeTo (dest);
}

// Applies a block: one setParameter call for every index, in order, each with
// the stored value or, where the document has none, the current one. An ignored
// block changes nothing.
template <typename Parameters>
void readState (Parameters& parameters, const void* data, int sizeInBytes)
{
    const auto document = readDocument (data, sizeInBytes);

    if (document.element == nullptr)
        return;

    for (int i = 0; i < parameters.getNumParameters(); ++i)
    {
        const auto name = parameters.getParameterName (i);
        const auto current = (double) parameters.getParameter (i);
        const auto* valueText = document.findValue (name);

        parameters.setParameter (i, narrowToFloat (valueText != nullptr ? parseNumber (valueText->toRawUTF8()) : current));
    }
}
} // namespace CorvallaneState
