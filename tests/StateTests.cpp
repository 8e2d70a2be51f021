// The saved-state block: its exact bytes, the number texts, how stored blocks
// read, and the order of the processor calls on both ways.

#include "CorvallaneAudioProcessor.h"
#include "StateBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Copies the bytes out so that whole blocks can be compared with EXPECT_EQ and printed on failure.
std::vector<char> toBytes (const juce::MemoryBlock& block)
{
    auto* data = static_cast<const char*> (block.getData());
    return { data, data + block.getSize() };
}

// Lowest byte first, the order used for both header fields.
void appendLittleEndian (std::vector<char>& bytes, juce::uint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back ((char) ((v >> (8 * i)) & 0xff));
}

// A block with this text; the length field says the text's length unless told
// otherwise, and the terminator and padding follow unless left off.
std::vector<char> blockOf (const std::string& text, std::optional<juce::int32> lengthField = {}, bool terminated = true)
{
    std::vector<char> bytes;
    // The magic comes first, written like the length with its lowest byte first.
    appendLittleEndian (bytes, 0x21324356);
    // Taking the length from the caller lets a case claim zero, negative or far-too-large lengths
    // that the writer never produces.
    appendLittleEndian (bytes, (juce::uint32) lengthField.value_or ((juce::int32) text.size()));
    bytes.insert (bytes.end(), text.begin(), text.end());

    // A written block ends in two zero bytes; leaving them off lets the text run right up to the
    // block's end.
    if (terminated)
        bytes.insert (bytes.end(), 2, '\0');

    return bytes;
}

// Wraps the attributes in the settings tag as a self-closed element.
std::string settings (const std::string& attributes)
{
    return "<QYVBRAQSETTINGS " + attributes + "/>";
}

// All seven names in the writer's order, with values apart from those in before, so every slot
// shows whether it loaded.
const std::string allSeven = R"(Freq="0.7" Balance="0.6" Drive="0.5" More="0" Shape="0.4" Level="0.3" Bypass="0")";

// Reads all seven through getParameter, so a test can compare the whole set at once.
std::array<float, 7> valuesOf (CorvallaneAudioProcessor& p)
{
    std::array<float, 7> v {};

    for (int i = 0; i < 7; ++i)
        v[(size_t) i] = p.getParameter (i);

    return v;
}

// Bit comparison tells -0 from 0 and matches a NaN with the same bits, which operator== would not.
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// Writes index by index through setParameter, the same entry point the reading code uses.
void setValues (CorvallaneAudioProcessor& p, const std::array<float, 7>& v)
{
    for (int i = 0; i < 7; ++i)
        p.setParameter (i, v[(size_t) i]);
}
} // namespace

//==============================================================================
TEST (StateNumberForm, WritesNineDigitsWithHalvesAwayFromZero)
{
    // Floats are widened before formatting, so the text is nine significant digits of the float's
    // exact value: 0.2f is 0.20000000298..., which gives 0.200000003. Exponents carry at least
    // three digits, as in e-005. 0.0001f is just under 1e-4, so it falls below the plain-form
    // range and takes the exponent form.
    const struct { double value; const char* text; } cases[] = {
        { 0.5, "0.5" }, { 1.0, "1" }, { 0.0, "0" }, { -0.0, "-0" }, { -0.5, "-0.5" },
        { 0.2f, "0.200000003" }, { 0.1f, "0.100000001" }, { 0.3f, "0.300000012" }, { 0.6f, "0.600000024" },
        { 0.001f, "0.00100000005" }, { 0.25, "0.25" }, { 0.75, "0.75" },
        // exact halves round up in magnitude, never to even
        { 0.8955078125, "0.895507813" }, { -0.8955078125, "-0.895507813" }, { 0.0001220703125, "0.000122070313" },
        { 999999.9375, "999999.938" },
        // plain form from 1e-4 up to nine integer digits, exponent form outside
        { 0.0001, "0.0001" }, { 0.0001f, "9.99999975e-005" }, { 0.00001f, "9.99999975e-006" },
        { 123456789.0, "123456789" }, { 1e9, "1e+009" }, { 1234567890.0, "1.23456789e+009" },
        { 999999999.5, "1e+009" }, { 0.9999999996, "1" }, { 1.5f, "1.5" }, { 100.0, "100" },
        { 3.4028234663852886e38, "3.40282347e+038" }, { 1.4012984643248171e-45, "1.40129846e-045" },
        { -2.5e-300, "-2.5e-300" }, { 4.9406564584124654e-324, "4.94065646e-324" },
        // not finite: words without digits, read back as 0
        { inf, "inf" }, { -inf, "-inf" }, { notANumber, "nan" }, { -notANumber, "nan" },
    };

    for (auto& c : cases)
        EXPECT_EQ (CorvallaneState::formatNumber (c.value), c.text) << c.text;
}

// Nine significant digits separate any two floats, so formatting, parsing and narrowing must bring
// back the very same bits.
TEST (StateNumberForm, EveryFloatReadsBackExactly)
{
    // Widened floats with all kinds of digit strings: near powers of ten, tiny,
    // huge, subnormal, and pseudo-random bit patterns.
    std::vector<float> values = { 0.00001f, 1e-45f, 1.17549435e-38f, 3.40282347e38f, 0.1f, 1.0f / 3.0f, 16777217.0f, 1e-5f, 1e9f, 9.99999944e8f };

    // With a fixed seed, the 200000 patterns are the same on every run.
    std::mt19937 random (1234);

    for (int i = 0; i < 200000; ++i)
    {
        const auto bits = (juce::uint32) random();
        float f;
        std::memcpy (&f, &bits, sizeof (f));

        // Infinities and NaN are skipped because they are written as words that read back as 0.
        if (std::isfinite (f))
            values.push_back (f);
    }

    for (auto f : values)
    {
        const auto text = CorvallaneState::formatNumber ((double) f);
        // Parsing to double and narrowing afterwards rounds twice, and the result must still be
        // the original float.
        const auto back = CorvallaneState::narrowToFloat (CorvallaneState::parseNumber (text.c_str()));
        ASSERT_TRUE (sameBits (back, f)) << text;
    }
}

TEST (StateValueText, ReadsByTheDocumentRules)
{
    // A number is the longest prefix of sign, digits, point and exponent after leading ASCII white
    // space. Any character that can't extend it ends it, and a prefix without a digit reads as 0.
    // So "1e+" stops before the e and gives 1, and "0x10" reads only its 0.
    const struct { const char* text; double value; } cases[] = {
        { "0.5", 0.5 }, { " 0.75", 0.75 }, { "\t\n\v\f\r1", 1.0 }, { "0.5x", 0.5 }, { "1,5", 1.0 },
        { "abc", 0.0 }, { "", 0.0 }, { "+2", 2.0 }, { "-1", -1.0 }, { ".5", 0.5 }, { "5.", 5.0 },
        { ".", 0.0 }, { "-", 0.0 }, { "+.e1", 0.0 }, { "e5", 0.0 }, { "1e", 1.0 }, { "1e+", 1.0 }, { "1E2", 100.0 },
        { "2.5e-1", 0.25 }, { "00012", 12.0 }, { "0x10", 0.0 }, { "1 2", 1.0 }, { "- 1", 0.0 },
        { "9.99999975e-006", 9.99999975e-6 }, { "1e+009", 1e9 },
        // no digit: the words a non-finite value was written as
        { "inf", 0.0 }, { "-inf", 0.0 }, { "nan", 0.0 }, { "infinity", 0.0 },
        // white space is ASCII only; a no-break space ends the number before it starts
        { "\xc2\xa0" "5", 0.0 },
        // beyond the double range
        { "1e999", (double) inf }, { "-1e999", -(double) inf }, { "1e-999", 0.0 }, { "1e99999999999999999999", (double) inf },
        { "0.000000000000000000000000000000000000000000000000001e51", 1.0 },
        // correctly rounded, however many digits
        { "0.1000000000000000055511151231257827021181583404541015625", 0.1 },
        { "2.4703282292062328e-324", 4.9406564584124654e-324 },
    };

    for (auto& c : cases)
    {
        const auto v = CorvallaneState::parseNumber (c.text);
        EXPECT_EQ (v, c.value) << '"' << c.text << '"';
        // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is checked on its own: "-" and
        // "1e-999" must both give +0.
        EXPECT_FALSE (std::signbit (v) != std::signbit (c.value)) << '"' << c.text << '"';
    }
}

TEST (StateValueText, NarrowsToFloatByRoundingToNearest)
{
    // 3.4028235677973362e38 lies just under halfway between the largest float and 2^128, so it
    // rounds down to the largest float. 3.4028235677973366e38 is the double at that halfway point
    // and rounds to infinity.
    const struct { double value; float expected; } cases[] = {
        { 0.2, 0.2f }, { 3.4028235677973362e38, 3.40282347e38f }, { 3.4028235677973366e38, inf },
        { 1e300, inf }, { -1e300, -inf }, { 1e-50, 0.0f }, { 0.5, 0.5f },
    };

    for (auto& c : cases)
        EXPECT_TRUE (sameBits (CorvallaneState::narrowToFloat (c.value), c.expected)) << c.value;
}

//==============================================================================
TEST (StateBlock, DefaultStateIsExactly115Bytes)
{
    // The block is handed over with 1000 bytes already in it; the writer must leave exactly the
    // state's 115 bytes.
    CorvallaneAudioProcessor p;
    juce::MemoryBlock block;
    block.fillWith (0xee);
    block.setSize (1000);
    p.getStateInformation (block);

    const std::string text = R"(<QYVBRAQSETTINGS Freq="0.5" Balance="0.5" Drive="0.200000003" More="0" Shape="0" Level="0.5" Bypass="0"/>)";
    ASSERT_EQ (text.size(), 105u);

    // Four magic bytes come first, then the text length 105 as a little-endian 32-bit value. With
    // the two zero bytes after the text, that makes 8 + 105 + 2 = 115.
    std::vector<char> expected = { 0x56, 0x43, 0x32, 0x21, 0x69, 0x00, 0x00, 0x00 };
    expected.insert (expected.end(), text.begin(), text.end());
    expected.insert (expected.end(), { 0, 0 });

    EXPECT_EQ (toBytes (block), expected);
    EXPECT_EQ (block.getSize(), 115u);
}

TEST (StateBlock, WrittenBlocks)
{
    // The third case turns More 0.7 into 1 and Bypass 0.3 into 0, while Freq -0.5 and Shape 1e9
    // stay unclamped. The fourth case writes the non-finite values as words.
    const struct { std::array<float, 7> values; const char* text; } cases[] = {
        { { 0.5f, 0.5f, 0.2f, 1.0f, 0.0f, 0.5f, 1.0f },
          R"(<QYVBRAQSETTINGS Freq="0.5" Balance="0.5" Drive="0.200000003" More="1" Shape="0" Level="0.5" Bypass="1"/>)" },
        { { 0.75f, 0.3f, 1.0f, 1.0f, 0.6f, 0.25f, 0.0f },
          R"(<QYVBRAQSETTINGS Freq="0.75" Balance="0.300000012" Drive="1" More="1" Shape="0.600000024" Level="0.25" Bypass="0"/>)" },
        // switches are stored as the flag they set, values as they are
        { { -0.5f, 2.0f, 0.00001f, 0.7f, 1e9f, 0.0001220703125f, 0.3f },
          R"(<QYVBRAQSETTINGS Freq="-0.5" Balance="2" Drive="9.99999975e-006" More="1" Shape="1e+009" Level="0.000122070313" Bypass="0"/>)" },
        { { inf, -inf, notANumber, 0.0f, 0.5f, 0.5f, 0.0f },
          R"(<QYVBRAQSETTINGS Freq="inf" Balance="-inf" Drive="nan" More="0" Shape="0.5" Level="0.5" Bypass="0"/>)" },
    };

    for (auto& c : cases)
    {
        CorvallaneAudioProcessor p;
        setValues (p, c.values);
        juce::MemoryBlock block;
        p.getStateInformation (block);
        EXPECT_EQ (toBytes (block), blockOf (c.text)) << c.text;
    }

    // The 125-byte example, byte for byte in its header.
    CorvallaneAudioProcessor p;
    // The second case's text is 115 characters long, so the whole block is 8 + 115 + 2 = 125
    // bytes.
    setValues (p, cases[1].values);
    juce::MemoryBlock block;
    p.getStateInformation (block);
    ASSERT_EQ (block.getSize(), 125u);
    const auto bytes = toBytes (block);
    // Bytes 4 to 7 are the length field, holding 115 with the lowest byte first.
    EXPECT_EQ (std::vector<char> (bytes.begin() + 4, bytes.begin() + 8), (std::vector<char> { 0x73, 0, 0, 0 }));
}

//==============================================================================
namespace
{
// The values a processor holds before each reading case: none of them a default
// and each switch on, so that every change shows.
const std::array<float, 7> before = { 0.11f, 0.22f, 0.33f, 1.0f, 0.44f, 0.55f, 1.0f };

using Expected = std::array<std::optional<float>, 7>;
// An empty slot means the block must leave that parameter at its before value.
constexpr std::nullopt_t kept = std::nullopt;
const Expected nothingChanges = { kept, kept, kept, kept, kept, kept, kept };
const Expected allSevenLoad = { 0.7f, 0.6f, 0.5f, 0.0f, 0.4f, 0.3f, 0.0f };

// One reading case: a label for failure messages, the raw bytes, and each parameter's expected end
// value.
struct ReadCase
{
    const char* what;
    std::vector<char> block;
    Expected expected;
};

// Replaces the four header bytes with another value, lowest byte first, for the byte-order and
// wrong-magic cases.
std::vector<char> withMagic (juce::uint32 magic, const std::string& text)
{
    auto bytes = blockOf (text);
    bytes[0] = (char) (magic & 0xff); bytes[1] = (char) ((magic >> 8) & 0xff);
    bytes[2] = (char) ((magic >> 16) & 0xff); bytes[3] = (char) (magic >> 24);
    return bytes;
}

// Puts depth nested empty <a> elements inside the settings element; 200 levels still load, while
// 300 load nothing.
std::string nested (int depth)
{
    std::string open, close;

    for (int i = 0; i < depth; ++i)
    {
        open += "<a>";
        close += "</a>";
    }

    return "<QYVBRAQSETTINGS " + allSeven + ">" + open + close + "</QYVBRAQSETTINGS>";
}

std::vector<ReadCase> readCases()
{
    const std::string full = settings (allSeven);
    const auto fullBlock = blockOf (full);
    // The first 8 bytes alone: a header whose length promises a text that isn't there.
    const std::vector<char> headerOnly (fullBlock.begin(), fullBlock.begin() + 8);
    // Stops after a complete attribute with no closing, so the cases built from it load Freq,
    // Balance and Drive and keep the rest.
    const std::string cutAfterDrive = R"(<QYVBRAQSETTINGS Freq="0.7" Balance="0.6" Drive="0.200000003")";

    // Two cases traced: a length of 27 ends the text right after Freq="0.7" (16 tag bytes plus
    // 11), so only Freq loads. A switch becomes 1 from 0.5 upward, so More="0.49999997" gives 0
    // and Bypass="2" gives 1. A value text that is no number still loads, as the 0 its prefix
    // reads to.
    return {
        { "a whole document", blockOf (full), allSevenLoad },
        { "the length field counting the terminator too", blockOf (full, (juce::int32) full.size() + 1), allSevenLoad },

        // sizes, magic and length
        { "a block of 8 bytes", headerOnly, nothingChanges },
        { "a block of 1 byte", { 0x56 }, nothingChanges },
        { "the magic in the wrong byte order", withMagic (0x56433221, full), nothingChanges },
        { "another magic", withMagic (0x21324357, full), nothingChanges },
        { "length 0", blockOf (full, 0), nothingChanges },
        { "length -1", blockOf (full, -1), nothingChanges },
        { "the most negative length", blockOf (full, std::numeric_limits<juce::int32>::min()), nothingChanges },
        { "a length beyond the block", blockOf (full, 1000000), allSevenLoad },
        { "a length beyond a block cut after an attribute", blockOf (cutAfterDrive, std::numeric_limits<juce::int32>::max(), false),
          { 0.7f, 0.6f, 0.2f, kept, kept, kept, kept } },
        { "a length that ends the text after Freq", blockOf (full, 27), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "a zero byte inside the text", blockOf (std::string (R"(<QYVBRAQSETTINGS Freq="0.7")") + '\0' + R"( Balance="0.6"/>)"),
          { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "a zero byte first", blockOf (std::string (1, '\0') + full), nothingChanges },

        // tag and names
        { "the tag in lower case", blockOf ("<qyvbraqsettings " + allSeven + "/>"), allSevenLoad },
        { "another tag", blockOf ("<QYVBRAQSETTING " + allSeven + "/>"), nothingChanges },
        { "the element inside another", blockOf ("<ROOT>" + full + "</ROOT>"), nothingChanges },
        { "names in any letter case", blockOf (settings (R"(FREQ="0.7" bAlAnCe="0.6")")), { 0.7f, 0.6f, kept, kept, kept, kept, kept } },
        { "the first of two equal names counts", blockOf (settings (R"(freq="0.7" Freq="0.9" FREQ="0.8")")), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "a missing Shape", blockOf (settings (R"(Freq="0.7" Balance="0.6" Drive="0.5" More="0" Level="0.3" Bypass="0")")),
          { 0.7f, 0.6f, 0.5f, 0.0f, kept, 0.3f, 0.0f } },
        { "no attributes at all", blockOf ("<QYVBRAQSETTINGS/>"), nothingChanges },
        { "names that are no parameter", blockOf (settings (R"(Version="2" Freq="0.7" Frequency="0.1")")), { 0.7f, kept, kept, kept, kept, kept, kept } },

        // value texts
        { "values that are no numbers", blockOf (settings (R"(Freq="abc" Balance="" Drive=" 0.75" Shape="0.5x" Level="1,5")")),
          { 0.0f, 0.0f, 0.75f, kept, 0.5f, 1.0f, kept } },
        { "values outside 0 to 1", blockOf (settings (R"(Level="2" Balance="-1" Freq="1e+009" Drive="1e999")")),
          { 1e9f, -1.0f, inf, kept, kept, 2.0f, kept } },
        { "switch thresholds", blockOf (settings (R"(More="0.5" Bypass="0.49")")), { kept, kept, kept, 1.0f, kept, kept, 0.0f } },
        { "a switch just below one half", blockOf (settings (R"(More="0.49999997" Bypass="2")")), { kept, kept, kept, 0.0f, kept, kept, 1.0f } },
        { "texts written for values that are not finite", blockOf (settings (R"(Freq="inf" Balance="-inf" Drive="nan")")),
          { 0.0f, 0.0f, 0.0f, kept, kept, kept, kept } },
        { "character references", blockOf (settings (R"(Freq="&#48;.7" Balance="&#x30;.6" Drive="0&#46;5")")), { 0.7f, 0.6f, 0.5f, kept, kept, kept, kept } },

        // what the parser skips or accepts
        { "an XML declaration", blockOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + full), allSevenLoad },
        { "comments and instructions before", blockOf ("  <!-- saved -->\r\n<?host x?><!---->" + full), allSevenLoad },
        { "a document type declaration", blockOf ("<!DOCTYPE QYVBRAQSETTINGS [<!ELEMENT QYVBRAQSETTINGS EMPTY>]>" + full), allSevenLoad },
        { "entities of a declaration are not used", blockOf (R"(<!DOCTYPE q [<!ENTITY f "0.9">]>)" + settings (R"(Freq="&f;" Balance="0.6")")),
          { 0.0f, 0.6f, kept, kept, kept, kept, kept } },
        { "single quotes", blockOf (settings ("Freq='0.7' Balance='0.6' Drive=\"0.5\"")), { 0.7f, 0.6f, 0.5f, kept, kept, kept, kept } },
        { "white space and comments between attributes", blockOf ("<QYVBRAQSETTINGS\n\tFreq = \"0.7\" <!-- x --> Balance=\"0.6\"\r\n/>"),
          { 0.7f, 0.6f, kept, kept, kept, kept, kept } },
        { "child elements and text", blockOf ("<QYVBRAQSETTINGS " + allSeven + ">text<child a=\"1\"/><b><c/></b><![CDATA[<x>]]></QYVBRAQSETTINGS>"),
          allSevenLoad },
        { "an unclosed element with content", blockOf ("<QYVBRAQSETTINGS " + allSeven + ">"), nothingChanges },
        { "text after the element", blockOf (full + "\n<other/> trailing"), allSevenLoad },

        // where the text ends early or goes wrong
        { "ending right after an attribute", blockOf (cutAfterDrive), { 0.7f, 0.6f, 0.2f, kept, kept, kept, kept } },
        { "ending right after the tag", blockOf ("<QYVBRAQSETTINGS"), nothingChanges },
        { "ending inside a quoted value", blockOf (R"(<QYVBRAQSETTINGS Freq="0.7" Balance="0.6)"), nothingChanges },
        { "ending inside a reference in a value", blockOf (R"(<QYVBRAQSETTINGS Freq="0.7" Balance="&#x3)"), nothingChanges },
        { "ending inside a comment", blockOf (R"(<QYVBRAQSETTINGS Freq="0.7" <!-- Balance="0.6"/>)"), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "ending after a name", blockOf (R"(<QYVBRAQSETTINGS Freq="0.7" Balance)"), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "a name without '='", blockOf (settings (R"(Freq="0.7" Balance Drive="0.5")")), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "an unquoted value", blockOf (settings (R"(Freq="0.7" Balance=0.6 Drive="0.5")")), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "a reference without ';' runs to the end", blockOf (settings (R"(Freq="0.7" Balance="&x" Drive="0.5")")), nothingChanges },
        { "'/ >' where a name is due", blockOf (R"(<QYVBRAQSETTINGS Freq="0.7" / >)"), nothingChanges },
        { "'<' without a tag name", blockOf ("< />"), nothingChanges },
        { "no element at all", blockOf ("  just text  "), nothingChanges },
        { "an unclosed comment before the element", blockOf ("<!-- " + full), nothingChanges },

        // characters beyond ASCII, read the same on every build
        { "a name with a letter beyond ASCII", blockOf (settings ("Pr\xc3\xa9s=\"1\" Freq=\"0.7\"")), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "a no-break space between attributes", blockOf (settings ("Freq=\"0.7\"\xc2\xa0" "Balance=\"0.6\"")), nothingChanges },
        { "malformed UTF-8 in a comment", blockOf ("<!-- \xff\xc3 \x80 -->" + full), allSevenLoad },
        { "a value with characters beyond ASCII", blockOf (settings ("Freq=\"0.7\xe2\x82\xac\"")), { 0.7f, kept, kept, kept, kept, kept, kept } },
        { "a control character between attributes", blockOf (settings ("Freq=\"0.7\"\x1c" "Balance=\"0.6\"")), nothingChanges },

        // limits that keep the parser from running away
        { "children 200 deep", blockOf (nested (200)), allSevenLoad },
        { "children 300 deep", blockOf (nested (300)), nothingChanges },
        { "a processing instruction inside the element", blockOf ("<QYVBRAQSETTINGS " + allSeven + "><?pi x?>text</QYVBRAQSETTINGS>"), nothingChanges },
        { "a processing instruction after an empty element", blockOf (full + "<?pi x?>text"), allSevenLoad },
        { "a reference whose name is markup", blockOf ("<QYVBRAQSETTINGS " + allSeven + ">&<b>&#x;</QYVBRAQSETTINGS>"), nothingChanges },
        { "references in the content", blockOf ("<QYVBRAQSETTINGS " + allSeven + ">&amp;&#60;&lt;b&gt;</QYVBRAQSETTINGS>"), allSevenLoad },
        { "a text of 64 KiB", blockOf (std::string (65536 - full.size(), ' ') + full), allSevenLoad },
        { "a text longer than 64 KiB", blockOf (std::string (65537 - full.size(), ' ') + full), nothingChanges },
    };
}
} // namespace

TEST (StateReading, StoredBlocksLoadAsTheyAlwaysHave)
{
    // Every case starts from before, so a kept slot is recognised by its unchanged bits rather
    // than by matching a default.
    for (auto& c : readCases())
    {
        CorvallaneAudioProcessor p;
        setValues (p, before);
        // The block goes in at its full size, so only the length field and the text decide how
        // much is read.
        p.setStateInformation (c.block.data(), (int) c.block.size());

        for (int i = 0; i < 7; ++i)
        {
            const auto wanted = c.expected[(size_t) i].value_or (before[(size_t) i]);
            EXPECT_TRUE (sameBits (p.getParameter (i), wanted))
                << c.what << ": parameter " << i << " is " << p.getParameter (i) << ", wanted " << wanted;
        }
    }
}

TEST (StateReading, NeverReadsPastTheBlock)
{
    // The bytes after the block would complete the document if they were read.
    const std::string inside = R"(<QYVBRAQSETTINGS Freq="0.7")";
    // The length field claims the largest int32 and no terminator follows, so only the size passed
    // to the call can end the reading.
    auto bytes = blockOf (inside + R"( Balance="0.6"/>)", std::numeric_limits<juce::int32>::max(), false);

    CorvallaneAudioProcessor p;
    // The size ends the text right after Freq="0.7". The bytes beyond it would add Balance, yet
    // Balance stays at its default of 0.5.
    p.setStateInformation (bytes.data(), (int) (8 + inside.size()));
    EXPECT_EQ (valuesOf (p), (std::array<float, 7> { 0.7f, 0.5f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f }));

    // Nor for the rest of a character that the block's end cuts in two.
    auto cut = blockOf (R"(<QYVBRAQSETTINGS Freq="0.7" a="1)" "â¬" R"(" Balance="0.6"/>)", 1000, false);
    CorvallaneAudioProcessor q;
    // Thirty-three text bytes end one byte into the multi-byte character after a="1, which leaves
    // that value open, so not even Freq loads.
    q.setStateInformation (cut.data(), 8 + 33);
    EXPECT_EQ (valuesOf (q), (std::array<float, 7> { 0.5f, 0.5f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f }));

    // A null pointer with a non-zero size changes nothing.
    q.setStateInformation (nullptr, 100);
    EXPECT_EQ (q.getParameter (0), 0.5f);
}

//==============================================================================
namespace
{
// Records every parameter call the state code makes, then does what the
// processor does.
struct RecordingProcessor : CorvallaneAudioProcessor
{
    // Each entry names the call and its index, plus the value for a set.
    std::vector<std::string> calls;

    // Overriding the virtual getters and setters exposes the order of the state code's calls
    // without changing what they return.
    int getNumParameters() override
    {
        calls.push_back ("count");
        return CorvallaneAudioProcessor::getNumParameters();
    }

    const juce::String getParameterName (int i) override
    {
        calls.push_back ("name " + std::to_string (i));
        return CorvallaneAudioProcessor::getParameterName (i);
    }

    float getParameter (int i) override
    {
        calls.push_back ("get " + std::to_string (i));
        return CorvallaneAudioProcessor::getParameter (i);
    }

    void setParameter (int i, float v) override
    {
        // Three decimals, so a set of 0.75 is logged as "set 0 0.750".
        calls.push_back ("set " + std::to_string (i) + " " + juce::String (v, 3).toStdString());
        CorvallaneAudioProcessor::setParameter (i, v);
    }
};
} // namespace

TEST (StateCalls, WritingAsksTheCountBeforeEveryTurn)
{
    RecordingProcessor p;
    juce::MemoryBlock block;
    p.getStateInformation (block);

    std::vector<std::string> expected;

    // For seven parameters: count, name and get on each turn, plus one last count that ends the
    // loop, 22 calls in all.
    for (int i = 0; i < 7; ++i)
        expected.insert (expected.end(), { "count", "name " + std::to_string (i), "get " + std::to_string (i) });

    expected.push_back ("count");
    EXPECT_EQ (p.calls, expected);
}

TEST (StateCalls, ReadingSetsEveryIndexInOrder)
{
    RecordingProcessor p;
    const auto block = blockOf (settings (R"(Bypass="1" Freq="0.75")"));
    p.setStateInformation (block.data(), (int) block.size());

    // Every index is set in order, including those the block leaves out. Each turn reads the
    // current value first, and the missing names are set to the value they already hold.
    const char* values[] = { "0.750", "0.500", "0.200", "0.000", "0.000", "0.500", "1.000" };
    std::vector<std::string> expected;

    for (int i = 0; i < 7; ++i)
    {
        const auto n = std::to_string (i);
        expected.insert (expected.end(), { "count", "name " + n, "get " + n, "set " + n + " " + values[i] });
    }

    expected.push_back ("count");
    EXPECT_EQ (p.calls, expected);
}

TEST (StateCalls, AnIgnoredBlockCallsNothing)
{
    RecordingProcessor p;
    // A wrong tag is turned away before a single parameter call, even the count.
    const auto block = blockOf ("<OTHER Freq=\"0.75\"/>");
    p.setStateInformation (block.data(), (int) block.size());
    EXPECT_TRUE (p.calls.empty());
}

TEST (StateCalls, LoadingFreqRetunesTheFilters)
{
    CorvallaneAudioProcessor p;
    // Prepared at 44100 Hz with two channels, so there are filters for the load to retune.
    p.setPlayConfigDetails (2, 2, 44100.0, 512);
    p.prepareToPlay (44100.0, 512);

    const auto block = blockOf (settings (R"(Freq="1")"));
    p.setStateInformation (block.data(), (int) block.size());

    // JUCE's own low-pass design for the loaded Freq at the prepared rate; b0 of the second filter
    // is compared to show that the load reached the filters.
    const auto expected = juce::IIRCoefficients::makeLowPass (44100.0, (double) CorvallaneAudioProcessor::frequencyFromParameter (1.0f));
    ASSERT_EQ (p.getNumFilters(), 2);
    EXPECT_EQ (p.getFilter (1)->getCoefficients().coefficients[0], expected.coefficients[0]);
}

//==============================================================================
TEST (StateRoundTrip, RandomFiniteValuesComeBackBitForBit)
{
    // A fixed seed, so the 2000 rounds repeat on every run.
    std::mt19937 random (99);

    for (int round = 0; round < 2000; ++round)
    {
        std::array<float, 7> values {};

        for (auto& v : values)
        {
            // Only infinities and NaN are redrawn, since they would read back as 0.
            do
            {
                const auto bits = (juce::uint32) random();
                std::memcpy (&v, &bits, sizeof (v));
            } while (! std::isfinite (v));
        }

        // Each round writes from one fresh processor and reads into another, so nothing carries
        // over between them.
        CorvallaneAudioProcessor source;
        setValues (source, values);
        juce::MemoryBlock block;
        source.getStateInformation (block);

        CorvallaneAudioProcessor target;
        target.setStateInformation (block.getData(), (int) block.getSize());

        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE (sameBits (target.getParameter (i), source.getParameter (i))) << block.toString();
    }
}

TEST (StateRoundTrip, NonFiniteValuesReadBackAsZeroAndTheRestLoads)
{
    CorvallaneAudioProcessor source;
    // Freq and Shape are infinite and Drive is NaN, with finite values and switches between them.
    setValues (source, { inf, 0.3f, notANumber, 1.0f, -inf, 0.75f, 1.0f });
    juce::MemoryBlock block;
    source.getStateInformation (block);

    // still one well-formed element for any XML reader
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 10);
    // The text between the 8-byte header and the 2 closing zero bytes must still parse with JUCE's
    // XML reader.
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // Seven attributes show that inf, -inf and nan were written as ordinary quoted values.
    EXPECT_EQ (xml->getNumAttributes(), 7);

    CorvallaneAudioProcessor target;
    // Starting from before shows that the non-finite slots are overwritten with 0 rather than
    // kept.
    setValues (target, before);
    target.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (valuesOf (target), (std::array<float, 7> { 0.0f, 0.3f, 0.0f, 1.0f, 0.0f, 0.75f, 1.0f }));
}
