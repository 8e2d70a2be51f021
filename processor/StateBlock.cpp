#include "StateBlock.h"
#include "StateText.h"

#include <algorithm>
#include <cfloat>
#include <limits>

namespace CorvallaneState
{
namespace
{
juce::uint32 readLittleEndian (const unsigned char* p) noexcept
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

void writeLittleEndian (char* p, juce::uint32 v) noexcept
{
    for (int i = 0; i < 4; ++i)
        p[i] = (char) ((v >> (8 * i)) & 0xff);
}

char lowerAscii (char c) noexcept { return (c >= 'A' && c <= 'Z') ? (char) (c - 'A' + 'a') : c; }
} // namespace

bool equalsIgnoringAsciiCase (const std::string& a, const std::string& b) noexcept
{
    return a.size() == b.size()
        && std::equal (a.begin(), a.end(), b.begin(), [] (char x, char y) { return lowerAscii (x) == lowerAscii (y); });
}

float narrowToFloat (double value) noexcept
{
    // Halfway between the largest float and the next power of two, where
    // rounding to nearest (ties to even) reaches infinity.
    constexpr double overflowAt = 0x1.ffffffp127;

    if (value >= overflowAt)  return std::numeric_limits<float>::infinity();
    if (value <= -overflowAt) return -std::numeric_limits<float>::infinity();
    if (value > FLT_MAX)      return FLT_MAX;
    if (value < -FLT_MAX)     return -FLT_MAX;

    return (float) value;
}

//==============================================================================
BlockWriter::BlockWriter()
    : text (std::string ("<") + settingsTag)
{
}

void BlockWriter::addAttribute (const juce::String& name, double value)
{
    text += ' ';
    text += name.toStdString();
    text += "=\"";
    text += formatNumber (value);
    text += '"';
}

void BlockWriter::writeTo (juce::MemoryBlock& dest)
{
    const auto document = text + "/>";
    const auto length = document.size();

    dest.setSize (length + 10);
    auto* bytes = static_cast<char*> (dest.getData());

    writeLittleEndian (bytes, magicNumber);
    writeLittleEndian (bytes + 4, (juce::uint32) length);
    std::copy (document.begin(), document.end(), bytes + 8);
    bytes[8 + length] = 0;
    bytes[9 + length] = 0;
}

//==============================================================================
const juce::String* Document::findValue (const juce::String& name) const
{
    const auto wanted = name.toStdString();

    // The names come from the same reading of the text as the element's own, so
    // the index is the element's attribute index; looking it up by index once
    // keeps many attributes from costing a list walk each.
    for (size_t i = 0; i < attributeNames.size(); ++i)
        if (equalsIgnoringAsciiCase (attributeNames[i], wanted))
            return &element->getAttributeValue ((int) i);

    return nullptr;
}

Document readDocument (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const unsigned char*> (data);

    if (readLittleEndian (bytes) != magicNumber)
        return {};

    const auto length = (juce::int32) readLittleEndian (bytes + 4);

    if (length <= 0)
        return {};

    // Never beyond the block, whatever the length field says; the text ends at
    // its first zero byte.
    const auto* begin = bytes + 8;
    const auto* end = std::find (begin, begin + std::min ((size_t) length, (size_t) sizeInBytes - 8), (unsigned char) 0);

    if ((size_t) (end - begin) > maxTextLength)
        return {};

    auto text = prepareText (begin, end);
    auto start = scanSettingsStart (text);

    if (! start.hasElement || ! equalsIgnoringAsciiCase (start.tag, settingsTag))
        return {};

    // A document type declaration is skipped, not used: its entities could
    // make the parser expand text without end.
    std::fill (text.begin() + (std::ptrdiff_t) start.declarationBegin, text.begin() + (std::ptrdiff_t) start.declarationEnd, ' ');

    Document document;
    document.element = juce::parseXML (juce::String (text.data(), start.parseLength));

    if (document.element == nullptr)
        return {};

    document.attributeNames = std::move (start.attributeNames);
    return document;
}
} // namespace CorvallaneState
