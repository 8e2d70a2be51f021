#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How the text of a state block is handed to the framework's XML parser.
//
// The parser (juce::XmlDocument) decides what a document holds, but in a few
// places it departs from the rules that stored blocks have always been read by,
// or leans on the C library's locale: this side makes those places come out the
// same on every build.
namespace CorvallaneState
{
// The text as the parser is to see it: plain ASCII, so that no locale decides
// which characters are white space or may stand in a name. Every non-ASCII
// character (each malformed UTF-8 sequence counting as U+FFFD) becomes '_' where
// XML lets it stand in a name and '~' elsewhere; control characters other than
// tab, line feed, vertical tab, form feed and carriage return become '~'. A
// trailing space keeps the parser's character references from running past the
// end of its text.
std::string prepareText (const unsigned char* begin, const unsigned char* end);

// What the start of a prepared text decides: whether it holds an element at all
// and how much of it the parser is to read so that its element carries exactly
// the attributes that the rules give.
struct SettingsStart
{
    bool hasElement = false;
    size_t parseLength = 0;                     // the prefix of the text to parse
    size_t declarationBegin = 0, declarationEnd = 0;  // a document type declaration to blank out
    std::string tag;
    std::vector<std::string> attributeNames;    // in document order, as the parser will read them
};

// Elements may nest at most this deep; deeper texts are not handed to the
// parser, which recurses once per level. Nor is an element whose content holds
// a processing instruction (on which the parser can loop for ever) or a '&'
// right before a '<' (which it reads as markup, beyond that markup's end).
constexpr int maxElementDepth = 256;

SettingsStart scanSettingsStart (const std::string& prepared);
}
