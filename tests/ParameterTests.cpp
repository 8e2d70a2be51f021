/*
 * Tests the processor's seven parameters through its index-based get and set calls: the stored
 * value, the name and the display text. A parameterized suite runs one row of textCases per test
 * on a fresh processor, setting a value and comparing the text exactly. The other tests cover the
 * defaults, unchanged storage of continuous values, the 0.5 threshold of the two switches, indices
 * outside 0 to 6, percent texts read through the overridable getter, and the static frequency
 * mapping.
 */
#include "CorvallaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// Used as an input in rows. The table expects Freq and percent texts to show the lowest int for
// it, Level to show "-INF dB" and the switches to show "OFF".
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row: the parameter index, the value given to setParameter, and the exact text expected back.
struct TextCase
{
    int index;
    float value;
    const char* text;
};

// x86-64 texts; the x86 deliverable differs where its exact product lands on a
// whole number (those rows are checked by the x86 build's own tests).
const TextCase textCases[] = {
    // Freq: whole hertz, truncated
    { 0, 0.0f, "19 Hz" }, { 0, 0.1f, "39 Hz" }, { 0, 0.25f, "112 Hz" }, { 0, 0.4f, "316 Hz" },
    { 0, 0.5f, "630 Hz" }, { 0, 0.6f, "1258 Hz" }, { 0, 0.75f, "3548 Hz" }, { 0, 1.0f, "19952 Hz" },
    { 0, -0.2f, "5 Hz" }, { 0, -0.5f, "0 Hz" }, { 0, 1.5f, "630957 Hz" },
    { 0, 2.7f, "-2147483648 Hz" }, { 0, kNaN, "-2147483648 Hz" },
    // Percentages
    { 2, 0.0f, "0 %" }, { 2, 0.2f, "20 %" }, { 2, 0.25f, "25 %" }, { 2, 0.5f, "50 %" }, { 2, 0.999f, "99 %" },
    { 2, 1.0f, "100 %" }, { 2, 1.5f, "150 %" }, { 2, -0.5f, "-50 %" }, { 2, -0.001f, "0 %" },
    { 1, 0.53f, "52 %" }, { 4, 1.7f, "170 %" }, { 1, kNaN, "-2147483648 %" },
    // Level
    { 5, 0.5f, "+0.00 dB" }, { 5, 1.0f, "+6.02 dB" }, { 5, 0.25f, "-6.02 dB" }, { 5, 0.75f, "+3.52 dB" },
    { 5, 0.1f, "-13.98 dB" }, { 5, 0.05f, "-20.00 dB" }, { 5, 0.00001f, "-93.98 dB" }, { 5, 2.0f, "+12.04 dB" },
    { 5, 10.0f, "+26.02 dB" }, { 5, 0.5001f, "+0.00 dB" }, { 5, 0.4999f, "-0.00 dB" }, { 5, 0.4997f, "-0.01 dB" },
    { 5, 0.0f, "-INF dB" }, { 5, -1.0f, "-INF dB" }, { 5, kNaN, "-INF dB" }, { 5, 0.000004f, "-INF dB" },
    { 5, std::numeric_limits<float>::infinity(), "+INF dB" }, { 5, 3.0e38f, "+INF dB" },
    // Switches
    { 3, 0.5f, "ON" }, { 3, 0.49999997f, "OFF" }, { 3, 2.0f, "ON" }, { 3, -1.0f, "OFF" }, { 3, kNaN, "OFF" },
    { 6, 0.5f, "ON" }, { 6, 0.49999997f, "OFF" }, { 6, 2.0f, "ON" }, { 6, -1.0f, "OFF" }, { 6, kNaN, "OFF" },
};

class ParameterText : public ::testing::TestWithParam<TextCase> {};

TEST_P (ParameterText, ShowsTheStoredValue)
{
    CorvallaneAudioProcessor p;
    const auto& c = GetParam();
    // The text is read after the set, so it shows what the processor stored. For a switch,
    // 0.49999997 is stored as 0 and reads "OFF".
    p.setParameter (c.index, c.value);
    EXPECT_EQ (p.getParameterText (c.index), juce::String (c.text)) << "index " << c.index << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P (Table, ParameterText, ::testing::ValuesIn (textCases),
                          [] (const ::testing::TestParamInfo<TextCase>& info)
                          {
                              // gtest needs unique names made of letters, digits and underscores.
                              // The row position makes rows with the same index unique: the first
                              // Level row is "index5_row25", after 13 Freq rows and 12 percent
                              // rows.
                              return "index" + std::to_string (info.param.index) + "_row" + std::to_string (info.index);
                          });
} // namespace

TEST (Parameters, DefaultsAndTheirTexts)
{
    CorvallaneAudioProcessor p;
    // These are parallel arrays, one entry per index from 0 to 6.
    const float values[] = { 0.5f, 0.5f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f };
    const char* names[] = { "Freq", "Balance", "Drive", "More", "Shape", "Level", "Bypass" };
    const char* texts[] = { "630 Hz", "50 %", "20 %", "OFF", "0 %", "+0.00 dB", "OFF" };

    // Stops the test before the loop could read past seven parameters.
    ASSERT_EQ (p.getNumParameters(), 7);

    for (int i = 0; i < 7; ++i)
    {
        // Exact float comparison, so each default must be exactly the constant listed.
        EXPECT_EQ (p.getParameter (i), values[i]) << i;
        EXPECT_EQ (p.getParameterName (i), juce::String (names[i]));
        EXPECT_EQ (p.getParameterText (i), juce::String (texts[i]));
    }
}

TEST (Parameters, ContinuousValuesAreStoredUnchanged)
{
    CorvallaneAudioProcessor p;
    // Infinity and values outside 0 to 1 must come back unchanged, with no clamping. NaN is
    // checked apart below because NaN never compares equal.
    const float values[] = { 1.7f, -3.0f, 0.123456789f, std::numeric_limits<float>::infinity() };

    for (int index : { 0, 1, 2, 4, 5 })
        for (float v : values)
        {
            p.setParameter (index, v);
            EXPECT_EQ (p.getParameter (index), v);
        }

    p.setParameter (2, kNaN);
    EXPECT_TRUE (std::isnan (p.getParameter (2)));
}

TEST (Parameters, SwitchesReadBackAsExactlyZeroOrOne)
{
    CorvallaneAudioProcessor p;

    for (int index : { 3, 6 })
    {
        // The threshold is exactly 0.5. 0.5 reads as 1, and the float just below it (0.49999997)
        // reads as 0, as do negative values and NaN.
        const struct { float in, out; } cases[] = { { 0.5f, 1.0f }, { 0.49999997f, 0.0f }, { 0.7f, 1.0f },
                                                    { 2.0f, 1.0f }, { -1.0f, 0.0f }, { kNaN, 0.0f }, { 1.0f, 1.0f } };
        for (auto c : cases)
        {
            p.setParameter (index, c.in);
            EXPECT_EQ (p.getParameter (index), c.out) << index << " " << c.in;
        }
    }
}

TEST (Parameters, OutOfRangeIndices)
{
    CorvallaneAudioProcessor p;

    for (int index : { 7, -1, 1000, std::numeric_limits<int>::min() })
    {
        p.setParameter (index, 0.9f);
        EXPECT_EQ (p.getParameter (index), 0.0f);
        EXPECT_EQ (p.getParameterName (index), juce::String());
        // An unknown index reads back as 0 and shows the percent format of that 0.
        EXPECT_EQ (p.getParameterText (index), juce::String ("0 %"));
    }

    // The 0.9 written at the bad indices must not land in any real parameter. None of the defaults
    // is 0.9.
    for (int i = 0; i < 7; ++i)
        EXPECT_NE (p.getParameter (i), 0.9f);
}

TEST (Parameters, PercentTextsGoThroughTheOverridableGetter)
{
    struct Shifted : CorvallaneAudioProcessor
    {
        // Only index 1's getter is overridden; its stored value stays at the 0.5 default ("50 %").
        float getParameter (int index) override { return index == 1 ? 0.375f : CorvallaneAudioProcessor::getParameter (index); }
    } p;

    // 0.375 gives 37.5, shown as "37 %" after truncation. Getting "37 %" and not "50 %" shows the
    // text is built from getParameter.
    EXPECT_EQ (p.getParameterText (1), juce::String ("37 %"));
}

TEST (FrequencyMapping, DecadePerThird)
{
    // To the last bit: at 1 the exponent 3 + 1.3 rounds up to 4.3000002, and 0.9
    // lands on 10^4 only where the exponent is rounded once (the x86 deliverable).
    const struct { float x, hz; } cases[] = {
        { 0.0f, 19.952621f }, { 0.5f, 630.95728f }, { 1.0f, 19952.633f }, { 0.9f, sizeof (void*) == 4 ? 10000.0f : 9999.9941f },
    };

    // Exact equality. Hz = 10^(1.3 + 3x), so each third of the range is one decade: x = 0 gives
    // 10^1.3 ≈ 19.95, 0.5 gives 10^2.8 ≈ 630.96, and 1 gives 10^4.3 ≈ 19952.6.
    for (auto c : cases)
        EXPECT_EQ (CorvallaneAudioProcessor::frequencyFromParameter (c.x), c.hz) << c.x;
}
