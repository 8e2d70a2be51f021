#include "StateText.h"

#include <cstdint>
#include <cstring>

namespace CorvallaneState
{
namespace
{
// XML 1.0 name characters beyond ASCII.
bool isNonAsciiNameChar (std::uint32_t c) noexcept
{
    static constexpr std::uint32_t ranges[][2] = {
        { 0xB7, 0xB7 }, { 0xC0, 0xD6 }, { 0xD8, 0xF6 }, { 0xF8, 0x37D }, { 0x37F, 0x1FFF },
        { 0x200C, 0x200D }, { 0x203F, 0x2040 }, { 0x2070, 0x218F }, { 0x2C00, 0x2FEF },
        { 0x3001, 0xD7FF }, { 0xF900, 0xFDCF }, { 0xFDF0, 0xFFFD }, { 0x10000, 0xEFFFF }
    };

    for (auto& r : ranges)
        if (c >= r[0] && c <= r[1])
            return true;

    return false;
}

// Decodes one character at s (before end): returns its code point and moves s on.
// A malformed sequence gives U+FFFD and moves past its longest valid beginning.
std::uint32_t decodeUtf8 (const unsigned char*& s, const unsigned char* end) noexcept
{
    const auto lead = *s++;

    if (lead < 0x80)
        return lead;

    int extra = 0;
    std::uint32_t c = 0;
    unsigned char low = 0x80, high = 0xbf;

    if (lead >= 0xc2 && lead <= 0xdf)      { extra = 1; c = lead & 0x1fu; }
    else if (lead >= 0xe0 && lead <= 0xef) { extra = 2; c = lead & 0x0fu; low = (lead == 0xe0 ? 0xa0 : 0x80); high = (lead == 0xed ? 0x9f : 0xbf); }
    else if (lead >= 0xf0 && lead <= 0xf4) { extra = 3; c = lead & 0x07u; low = (lead == 0xf0 ? 0x90 : 0x80); high = (lead == 0xf4 ? 0x8f : 0xbf); }
    else return 0xfffd;

    for (int i = 0; i < extra; ++i)
    {
        if (s == end || *s < low || *s > high)
            return 0xfffd;

        c = (c << 6) | (*s++ & 0x3fu);
        low = 0x80;
        high = 0xbf;
    }

    return c;
}

// Walks the prepared text exactly as juce::XmlDocument does, up to the end of the
// document element's start tag. Where that parser would read past the point at
// which the text has run out, or would give up on a name without '=', the
// stored-document rules decide instead.
class Scanner
{
public:
    explicit Scanner (const std::string& s) : text (s) {}

    SettingsStart scan()
    {
        SettingsStart result;

        if (! parseHeader() || ! parseDeclaration (result))
            return {};

        skipWhiteSpace();

        if (outOfData || at (pos) != '<')
            return {};

        ++pos;

        if (tokenEnd (pos) == pos)
        {
            // the parser allows a gap between '<' and the tag name
            skipWhiteSpace();

            if (outOfData || tokenEnd (pos) == pos)
                return {};
        }

        const auto tagEnd = tokenEnd (pos);
        result.tag = text.substr (pos, tagEnd - pos);
        pos = tagEnd;

        result.hasElement = true;
        result.parseLength = text.size();

        for (;;)
        {
            const auto beforeGap = pos;
            skipWhiteSpace();

            if (outOfData)
            {
                // The text ends here, maybe inside a comment: the attribute list ends.
                result.parseLength = beforeGap;
                return result;
            }

            const auto c = at (pos);

            if (c == '/' && at (pos + 1) == '>')
                return result;

            if (c == '>')
                return contentIsSafeFrom (pos + 1) ? result : SettingsStart {};

            if (! isNameChar (c))
                return {};

            const auto nameBegin = pos;
            pos = tokenEnd (pos);
            const auto name = text.substr (nameBegin, pos - nameBegin);

            skipWhiteSpace();

            if (! outOfData && at (pos) == '=')
            {
                ++pos;
                skipWhiteSpace();

                if (! outOfData && (at (pos) == '"' || at (pos) == '\''))
                {
                    if (! skipQuotedValue())
                        return {};   // the text ends inside a quoted value

                    result.attributeNames.push_back (name);
                    continue;
                }
            }

            // A name without '=' and a quote ends the attribute list quietly; the
            // parser is shown the text only up to that name.
            result.parseLength = nameBegin;
            return result;
        }
    }

private:
    const std::string& text;
    size_t pos = 0;
    bool outOfData = false;

    char at (size_t i) const noexcept { return i < text.size() ? text[i] : 0; }

    static bool isSpace (char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

    static bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == ':' || c == '.';
    }

    size_t tokenEnd (size_t i) const noexcept
    {
        while (isNameChar (at (i)))
            ++i;

        return i;
    }

    bool startsWith (size_t i, const char* s) const noexcept
    {
        return i <= text.size() && text.compare (i, std::strlen (s), s) == 0;
    }

    // White space, comments and processing instructions; outOfData when the text
    // ends, also inside an unclosed comment or instruction.
    void skipWhiteSpace()
    {
        for (;;)
        {
            while (isSpace (at (pos)))
                ++pos;

            if (at (pos) == 0)
            {
                outOfData = true;
                return;
            }

            const char* close = nullptr;

            if (startsWith (pos, "<!--"))    { pos += 4; close = "-->"; }
            else if (startsWith (pos, "<?")) { pos += 2; close = "?>"; }
            else return;

            const auto found = text.find (close, pos);

            if (found == std::string::npos)
            {
                outOfData = true;
                return;
            }

            pos = found + std::strlen (close);
        }
    }

    bool parseHeader()
    {
        skipWhiteSpace();

        if (startsWith (pos, "<?xml"))
        {
            const auto end = text.find ("?>", pos);

            if (end == std::string::npos)
                return false;

            pos = end + 2;
            skipWhiteSpace();
        }

        return true;
    }

    bool parseDeclaration (SettingsStart& result)
    {
        if (! startsWith (pos, "<!DOCTYPE"))
            return true;

        result.declarationBegin = pos;
        pos += 9;

        for (int depth = 1; depth > 0; ++pos)
        {
            const auto c = at (pos);

            if (c == 0)
                return false;

            if (c == '<')      ++depth;
            else if (c == '>') --depth;
        }

        result.declarationEnd = pos;
        return true;
    }

    // A value in quotes, with the parser's reading of character references; false
    // when the text ends before the closing quote.
    bool skipQuotedValue()
    {
        const auto quote = at (pos++);

        for (;;)
        {
            const auto c = at (pos);

            if (c == 0)
                return false;

            if (c == quote)
            {
                ++pos;
                return true;
            }

            if (c == '&')
            {
                if (! skipReference())
                    return false;
            }
            else
            {
                ++pos;
            }
        }
    }

    bool matchesIgnoringCase (size_t i, const char* s) const noexcept
    {
        for (; *s != 0; ++s, ++i)
        {
            auto c = at (i);

            if (c >= 'A' && c <= 'Z')
                c = (char) (c - 'A' + 'a');

            if (c != *s)
                return false;
        }

        return true;
    }

    static int hexValue (char c) noexcept
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // As much as the parser takes for a reference that starts at '&'; false when
    // it takes everything up to the end of the text.
    bool skipReference()
    {
        ++pos;

        for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (matchesIgnoringCase (pos, name))
            {
                pos += std::strlen (name);
                return true;
            }
        }

        if (at (pos) == '#')
        {
            ++pos;

            if (at (pos) == 'x' || at (pos) == 'X')
            {
                ++pos;

                for (int digits = 0; at (pos) != ';'; ++pos)
                    if (hexValue (at (pos)) < 0 || ++digits > 8)
                        break;

                // the parser steps over whatever stopped the digits
                if (at (pos) == 0)
                    return false;

                ++pos;
                return true;
            }

            if (at (pos) >= '0' && at (pos) <= '9')
            {
                for (int digits = 0;; ++pos)
                {
                    if (at (pos) == 0)
                        return false;

                    if (at (pos) == ';' || ++digits > 12)
                        break;
                }

                ++pos;
            }

            return true;
        }

        const auto semicolon = text.find (';', pos);

        if (semicolon == std::string::npos)
            return false;

        pos = semicolon + 1;
        return true;
    }

    // What follows the start tag is left to the parser, except for what it
    // cannot survive. It recurses once per level of nesting, and every level
    // needs a '<' that can start a tag, so their number bounds the depth. It
    // loops for ever on a processing instruction followed by text. And it parses
    // a reference such as "&<a>;" as markup of its own, past whose end it reads.
    bool contentIsSafeFrom (size_t i) const noexcept
    {
        int openings = 0;

        for (; i < text.size(); ++i)
        {
            const auto next = at (i + 1);

            if (text[i] == '&' && next == '<')
                return false;

            if (text[i] != '<')
                continue;

            if (next == '?')
                return false;

            if (next != '/' && next != '!' && ++openings >= maxElementDepth)
                return false;
        }

        return true;
    }
};
} // namespace

std::string prepareText (const unsigned char* begin, const unsigned char* end)
{
    std::string prepared;
    prepared.reserve ((size_t) (end - begin) + 1);

    for (auto* s = begin; s < end;)
    {
        const auto c = decodeUtf8 (s, end);

        if (c >= 0x80)
            prepared += isNonAsciiNameChar (c) ? '_' : '~';
        else if (c < 0x20 && ! (c >= '\t' && c <= '\r'))
            prepared += '~';
        else if (c == 0x7f)
            prepared += '~';
        else
            prepared += (char) c;
    }

    prepared += ' ';
    return prepared;
}

SettingsStart scanSettingsStart (const std::string& prepared)
{
    return Scanner (prepared).scan();
}
} // namespace CorvallaneState
