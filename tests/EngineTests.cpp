// The band split and saturation engine on the processor itself.

#include "EngineExamples.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iomanip>
#include <limits>

namespace
{
using P = CorvallaneAudioProcessor;

// The reference tables print seven significant digits, which can be coarser than
// two units in the last place: accept two ulps beyond the printed rounding.
testing::AssertionResult matchesTable (float actual, float printed)
{
    // The gap from |printed| to the next float up. The target 2|printed| + 1 always lies above
    // |printed|, even at zero, where the gap is the smallest denormal.
    const float ulp = std::nextafter (std::abs (printed), 2.0f * std::abs (printed) + 1.0f) - std::abs (printed);
    // Half a unit in the seventh significant digit. For 0.3185208, floor(log10) is -1, so that
    // digit's place is 10^-7 and this is 5e-8. A printed zero counts as exact, since log10 of 0
    // has no finite value.
    const double halfLastDigit = printed == 0.0f ? 0.0 : 0.5 * std::pow (10.0, std::floor (std::log10 (std::abs ((double) printed))) - 6.0);
    const double tolerance = 2.0 * ulp + halfLastDigit;

    // The difference and the bound are formed in double, so neither is rounded back to float
    // before the comparison.
    if (std::abs ((double) actual - (double) printed) <= tolerance)
        return testing::AssertionSuccess();

    // Nine significant digits are enough to tell any two floats apart, so the message shows how
    // far off the result is.
    return testing::AssertionFailure() << std::setprecision (9) << actual << " vs the table's " << printed;
}

// Wrapping the AssertionResult in EXPECT_TRUE keeps its message in the failure report and lets the
// loop go on to the next row.
#define EXPECT_MATCHES_TABLE(actual, printed) EXPECT_TRUE (matchesTable ((actual), (printed)))

// Equal only when the channel counts, each channel's length and every byte agree. Unlike ==, a NaN
// matches a NaN with the same bits, and -0 does not match +0.
bool sameBits (const Channels& a, const Channels& b)
{
    if (a.size() != b.size())
        return false;

    for (size_t c = 0; c < a.size(); ++c)
        if (a[c].size() != b[c].size() || std::memcmp (a[c].data(), b[c].data(), a[c].size() * sizeof (float)) != 0)
            return false;

    return true;
}

// Stops at the first NaN or infinity. No channels, or only empty ones, count as finite.
bool allFinite (const Channels& channels)
{
    for (auto& c : channels)
        for (auto v : c)
            if (! std::isfinite (v))
                return false;

    return true;
}

// Whether the shaper counts its next input x as rising, i.e. its memory holds less
// than x. Seen through the rising-edge term, which a huge band drive makes visible
// for any x up to about 1.5 (the clipping term just saturates).
bool nextInputRises (P& p, float x)
{
    // Large enough that, with Shape and gain at 1, the rising-edge term gives visibly different
    // outputs for a rising and a non-rising input.
    constexpr float hugeDrive = 1.0e12f;
    // A fresh processor whose memory is set to x by one zero-drive call. For it x does not rise,
    // so its output is the non-rising reference.
    P notRising;
    notRising.shapeSample (x, 0.0f, 0.0f, 0.0f);
    // The probe itself runs through p's shaper, like the priming call above, so it changes what p
    // remembers. Each processor can be asked only once.
    return p.shapeSample (x, hugeDrive, 1.0f, 1.0f) != notRising.shapeSample (x, hugeDrive, 1.0f, 1.0f);
}

// Band drives at which m d + 0.01 is exactly 0, with "More" off and on.
constexpr float edgeDrive = -0.01f;
// Written as a hexadecimal float so the value is exact to the bit, which the exact zero of m d +
// 0.01 depends on.
constexpr float edgeDriveMoreOn = -0x1.0624dcp-10f;

// The memory a scenario leaves behind is exactly `expected`: an input equal to it
// does not rise, the next float above it does.
void expectMemoryAfter (const std::function<void (Engine&)>& scenario, float expected)
{
    // Two engines run the same scenario because each probe changes the memory it reads.
    Engine a, b;
    scenario (a);
    scenario (b);
    // Not rising at expected means the memory is at least expected. Rising at the next float up
    // means it is below that. Together they pin the memory to exactly expected.
    EXPECT_FALSE (nextInputRises (a.p, expected));
    EXPECT_TRUE (nextInputRises (b.p, std::nextafter (expected, 2.0f)));
}
} // namespace

//==============================================================================
TEST (Curve, ValuesFromTheReferenceTable)
{
    // NaN marks rows with no earlier input. NaN never equals itself, so the loop tests it with
    // isnan.
    constexpr float any = std::numeric_limits<float>::quiet_NaN();

    // Columns: More, band drive d, Shape s, gain g, an earlier input that sets the memory, input x
    // and expected output. Apart from the first row's 1, each g matches 0.6 divided by the curve's
    // value at 0.6 with gain 1. For example, 0.6 / 0.3185208 ≈ 1.883708 for d 0.1, which is why
    // 0.6 comes back as 0.6 in the second row.
    const struct { bool more; float d, s, g, lastBefore, x, expected; } rows[] = {
        { false, 0.1f, 0.0f, 1.0f,         any, 0.6f,   0.3185208f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, 0.6f,   0.6f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, 1.0f,   0.9428338f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, -1.0f,  -0.9428338f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, 0.5f,   0.5053445f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, -0.5f,  -0.5053444f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, 0.1f,   0.1034994f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, -0.1f,  -0.1034996f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, 0.01f,  0.01036031f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, 0.001f, 0.001036099f },
        { false, 0.1f, 0.0f, 1.8837076f,   any, 0.0f,   0.0f },
        { false, 0.1f, 0.25f, 1.8837074f,  any, -1.0f,  -0.9303337f },
        { false, 0.1f, 0.25f, 1.8837074f,  any, -0.5f,  -0.5017630f },
        { false, 0.1f, 0.25f, 1.8837074f,  any, 0.0f,   0.00008422434f },
        { false, 0.1f, 0.25f, 1.8837074f,  any, 0.5f,   0.5053446f },
        { false, 0.1f, 0.25f, 1.8837074f,  any, 1.0f,   0.9428337f },
        { false, 0.1f, 0.75f, 1.8837073f, -0.6f, -0.5f, -0.4815150f },
        { false, 0.1f, 0.75f, 1.8837073f, -0.4f, -0.5f, -0.4981817f },
        { false, 0.1f, 0.75f, 1.8837073f, -0.5f, -0.5f, -0.4981817f },
        { false, 0.1f, 0.75f, 1.8837073f, -2.0f, -1.0f, -0.9177213f },
        { false, 0.1f, 0.75f, 1.8837073f,  0.0f, -1.0f, -0.9178336f },
        { false, 0.1f, 0.75f, 1.8837073f, -0.1f, 0.0f,  0.0002807478f },
        { false, 0.1f, 0.75f, 1.8837073f,  0.1f, 0.0f,  0.0001684487f },
        { false, 0.1f, 0.75f, 1.8837073f,  0.0f, 0.5f,  0.5053447f },
        { false, 0.1f, 0.75f, 1.8837073f,  0.0f, 1.0f,  0.9428336f },
        { true,  0.1f, 0.0f, 0.60280782f,  any, 0.6f,   0.6f },
        { true,  0.1f, 0.0f, 0.60280782f,  any, 0.5f,   0.5951299f },
        { true,  0.1f, 0.0f, 0.60280782f,  any, -0.5f,  -0.5951298f },
        { true,  0.1f, 0.0f, 0.60280782f,  any, 0.01f,  0.03041595f },
        { true,  0.1f, 0.0f, 0.60280782f,  any, 1.0f,   0.6027582f },
        { false, 0.5f, 1.0f, 0.65903282f, -1.0f, -0.5f, -0.3610902f },
        { false, 0.5f, 1.0f, 0.65903282f,  0.0f, -1.0f, -0.5260456f },
        { false, 0.5f, 1.0f, 0.65903282f,  0.0f, 0.0f,  0.0008422434f },
        { false, 0.5f, 1.0f, 0.65903282f,  0.0f, 0.5f,  0.5635716f },
        { false, 0.0f, 0.0f, 20.005981f,   any, 1.0f,   0.9994658f },
        { false, 0.0f, 0.0f, 20.005981f,   any, 0.5f,   0.5000441f },
        { false, 0.0f, 0.0f, 20.005981f,   any, 0.01f,  0.01000227f },
    };

    for (auto r : rows)
    {
        // A new processor for each row, so one row's memory cannot reach the next.
        P p;
        // More is a processor parameter, not a shapeSample argument.
        p.setParameter (P::moreIndex, r.more ? 1.0f : 0.0f);

        // The output of this call is discarded. It is there only to leave lastBefore as the
        // shaper's memory.
        if (! std::isnan (r.lastBefore))
            p.shapeSample (r.lastBefore, 0.0f, 0.0f, 0.0f);

        SCOPED_TRACE (testing::Message() << "more " << r.more << " d " << r.d << " s " << r.s << " last " << r.lastBefore << " x " << r.x);
        EXPECT_MATCHES_TABLE (p.shapeSample (r.x, r.d, r.s, r.g), r.expected);
    }
}

// Balance and Drive are not set on the processor. Each row instead carries the band drives they
// give: dH = Drive × Balance and dL = Drive − dH, e.g. 0.2 and 0 at Balance 0 and Drive 0.2. Each
// gain is 0.6 over that band's value, e.g. 0.6 / 0.5580523 ≈ 1.075168.
TEST (Curve, BandGainsFromTheReferenceTable)
{
    const struct { float balance, drive; bool more; float shape, dL, dH, valueL, valueH, gL, gH; } rows[] = {
        { 0.5f, 0.2f, false, 0.0f,  0.1f, 0.1f, 0.3185208f, 0.3185208f, 1.883708f, 1.883708f },
        { 0.5f, 0.2f, false, 0.25f, 0.1f, 0.1f, 0.3185208f, 0.3185208f, 1.883707f, 1.883707f },
        { 0.5f, 0.2f, false, 0.75f, 0.1f, 0.1f, 0.3185208f, 0.3185208f, 1.883707f, 1.883707f },
        { 0.5f, 0.2f, true,  0.0f,  0.1f, 0.1f, 0.9953421f, 0.9953421f, 0.6028078f, 0.6028078f },
        { 0.5f, 1.0f, false, 0.0f,  0.5f, 0.5f, 0.9104247f, 0.9104247f, 0.6590331f, 0.6590331f },
        { 0.5f, 1.0f, false, 1.0f,  0.5f, 0.5f, 0.9104251f, 0.9104251f, 0.6590328f, 0.6590328f },
        { 0.5f, 1.0f, true,  0.0f,  0.5f, 0.5f, 1.0f, 1.0f, 0.6f, 0.6f },
        { 0.0f, 0.2f, false, 0.0f,  0.2f, 0.0f, 0.5580523f, 0.02999103f, 1.075168f, 20.00598f },
        { 1.0f, 0.2f, false, 0.0f,  0.0f, 0.2f, 0.02999103f, 0.5580523f, 20.00598f, 1.075168f },
        { 0.0f, 0.2f, true,  0.0f,  0.2f, 0.0f, 0.9999883f, 0.02999103f, 0.6000071f, 20.00598f },
        { 0.3f, 0.0f, false, 0.0f,  0.0f, 0.0f, 0.02999103f, 0.02999103f, 20.00598f, 20.00598f },
        { 0.8f, 0.0f, true,  0.0f,  0.0f, 0.0f, 0.02999103f, 0.02999103f, 20.00598f, 20.00598f },
    };

    for (auto r : rows)
    {
        P p;
        p.setParameter (P::moreIndex, r.more ? 1.0f : 0.0f);
        // bandGain is given only a drive, so Shape is also set on the processor. That way the gain
        // is taken from the same curve shapeSample is given.
        p.setParameter (P::shapeIndex, r.shape);

        SCOPED_TRACE (testing::Message() << "balance " << r.balance << " drive " << r.drive << " more " << r.more << " shape " << r.shape);
        EXPECT_MATCHES_TABLE (p.shapeSample (0.6f, r.dL, r.shape, 1.0f), r.valueL);
        EXPECT_MATCHES_TABLE (p.shapeSample (0.6f, r.dH, r.shape, 1.0f), r.valueH);
        EXPECT_MATCHES_TABLE (p.bandGain (r.dL), r.gL);
        EXPECT_MATCHES_TABLE (p.bandGain (r.dH), r.gH);
    }
}

// The gain must come out as 0, not the infinity that dividing 0.6 by the curve's zero would give.
TEST (Curve, BandGainStaysFiniteWhereTheCurveVanishesAtTheNormalisingPoint)
{
    // m d + 0.01 == 0: the clipping term is 0 for every input, and so is the
    // curve at 0.6 while Shape adds nothing.
    for (auto [more, d] : { std::pair { false, edgeDrive }, std::pair { true, edgeDriveMoreOn } })
    {
        P p;
        p.setParameter (P::moreIndex, more ? 1.0f : 0.0f);
        // ASSERT ends the test if this precondition fails, so the gain check runs only where the
        // curve really vanishes at 0.6.
        ASSERT_EQ (p.shapeSample (0.6f, d, 0.0f, 1.0f), 0.0f) << more;
        EXPECT_EQ (p.bandGain (d), 0.0f) << more;
    }
}

//==============================================================================
TEST (Blocks, ExamplesAt44100)
{
    // The same examples as the host-level test, run here on the processor with as many channels as
    // each example has.
    for (auto& e : blockExamples())
    {
        SCOPED_TRACE (e.name);
        Engine engine ((int) e.input.size());
        engine.set (P::driveIndex, e.drive).set (P::shapeIndex, e.shape).set (P::moreIndex, e.more ? 1.0f : 0.0f);

        const auto out = engine.run (e.input);

        for (size_t c = 0; c < out.size(); ++c)
            for (size_t i = 0; i < out[c].size(); ++i)
                EXPECT_NEAR (out[c][i], e.output[c][i], exampleTolerance) << "channel " << c << " sample " << i;
    }
}

// The last of 4096 samples of a constant 0.01 is taken as the settled value, with More off and on.
TEST (Blocks, ConstantInputSettles)
{
    for (auto& e : settledExamples())
    {
        Engine engine;
        engine.set (P::moreIndex, e.more ? 1.0f : 0.0f);
        const auto out = engine.run (std::vector<float> (4096, 0.01f));
        EXPECT_NEAR (out.back(), e.output, exampleTolerance) << "more " << e.more;
    }
}

// The pieces cover samples 0–1, 1–256, an empty block at 256, and 256–700. Comparing bits catches
// any reset or drift of filter or shaper state at a block boundary, including after a block of no
// samples.
TEST (Blocks, FilterHistoryRunsOnAcrossBlocks)
{
    // The same signal in one block or in uneven pieces gives the same bits.
    const auto signal = testSignal (700, 0.9f);

    Engine whole (1), pieces (1);
    for (auto* e : { &whole, &pieces })
        e->set (P::driveIndex, 0.7f).set (P::shapeIndex, 0.3f);

    const auto expected = whole.run (signal);

    std::vector<float> joined;
    const struct { int start, length; } pieceList[] = { { 0, 1 }, { 1, 255 }, { 256, 0 }, { 256, 444 } };

    for (auto piece : pieceList)
    {
        const auto out = pieces.run (std::vector<float> (signal.begin() + piece.start, signal.begin() + piece.start + piece.length));
        joined.insert (joined.end(), out.begin(), out.end());
    }

    EXPECT_TRUE (sameBits (Channels { joined }, Channels { expected }));
}

TEST (Blocks, ExtraOutputsAreClearedAndMidiIsLeftAlone)
{
    Engine engine;
    // One input and three outputs. Channels 1 and 2 are prefilled with nonzero values, so clearing
    // them is visible.
    engine.setChannels (1, 3);

    juce::AudioSampleBuffer buffer (3, 64);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (c, i, 0.25f + (float) c);

    juce::MidiBuffer midi;
    // Two events of different kinds, channels and positions, copied before processing for the
    // comparison afterwards.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 64), 40);
    const juce::MidiBuffer midiBefore (midi);

    engine.p.processBlock (buffer, midi);

    // The constant 0.25 passes through the curve at the default settings. 1.036039 is the
    // small-signal slope BandSplit expects at the default Drive and Balance, and the 0.01
    // tolerance leaves room for 0.25 lying past the small-signal range.
    EXPECT_NEAR (buffer.getSample (0, 63), 0.25f * 1.036039f, 0.01f);
    for (int c = 1; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (buffer.getSample (c, i), 0.0f) << c << " " << i;

    ASSERT_EQ (midi.getNumEvents(), midiBefore.getNumEvents());
    // Events are compared by position and description. The count check just before keeps this
    // paired walk within midiBefore.
    for (auto a = midi.begin(), b = midiBefore.begin(); a != midi.end(); ++a, ++b)
    {
        EXPECT_EQ ((*a).samplePosition, (*b).samplePosition);
        EXPECT_EQ ((*a).getMessage().getDescription(), (*b).getMessage().getDescription());
    }
}

//==============================================================================
TEST (ShaperMemory, FollowsTheLastLowBandCallOfTheLastChannel)
{
    // Without filters the low band is the input itself, so the last call's input is known.
    const auto ending = [] (Engine& e) { e.p.releaseResources(); e.setChannels (2, 2); e.run (Channels { { 0.1f, -0.7f }, { 0.2f, -0.3f } }); };
    // Two samples on each of two channels. The last low-band call is the second channel's final
    // sample, -0.3, not the first channel's -0.7.
    expectMemoryAfter (ending, -0.3f);

    // Carried over a switch-off and on, and past a bypassed block.
    expectMemoryAfter ([&] (Engine& e) { ending (e); e.switchOn (2); e.p.releaseResources(); e.switchOn (2); }, -0.3f);
    // A bypassed block of 0.9 on both channels leaves the memory at -0.3.
    expectMemoryAfter ([&] (Engine& e) { ending (e); e.set (P::bypassIndex, 1.0f).run (Channels { { 0.9f }, { 0.9f } }); }, -0.3f);

    // The normalisation calls leave 0.6, also for a block of no samples.
    expectMemoryAfter ([&] (Engine& e) { ending (e); e.run (Channels (2)); }, 0.6f);
}

TEST (ShaperMemory, ReachesTheNextBlocksNormalisation)
{
    // The low band's normalisation compares 0.6 with the previous block's last
    // low band. Its rising-edge term is normally far below the last bit; a huge
    // Shape makes it audible through the low band's gain.
    auto runAfter = [] (float previousEnd)
    {
        // With filters released, the low band of the one-sample block is previousEnd itself. 0.5
        // lies below 0.6, so the next normalisation counts 0.6 as rising; 0.7 lies above, so it
        // does not. The huge Shape then turns that difference into different outputs for the same
        // 0.3.
        Engine e;
        e.p.releaseResources();
        e.run (std::vector<float> { previousEnd });
        e.set (P::shapeIndex, 1.0e9f);
        return e.run (std::vector<float> { 0.3f }).front();
    };

    EXPECT_NE (runAfter (0.5f), runAfter (0.7f));
}

//==============================================================================
TEST (Bypass, ReturnsTheBufferBitForBitAndLeavesTheStateAlone)
{
    // Samples a processor could be expected to change: -0, the smallest denormal, infinity, NaN,
    // huge and out-of-range values. A third channel lies beyond the two inputs.
    Channels odd { { 0.5f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity() },
                   { std::numeric_limits<float>::quiet_NaN(), 1.0e30f, -2.0f, 0.1f },
                   { 3.0f, 4.0f, 5.0f, 6.0f } };
    const auto before = testSignal (256, 0.8f, 1);
    const auto after = testSignal (256, 0.8f, 2);

    // Both engines get the same settings and history. After the bypassed block they can differ
    // only if bypass touched filter or shaper state.
    Engine bypassed (2), straight (2);
    for (auto* e : { &bypassed, &straight })
        e->set (P::driveIndex, 0.8f).set (P::shapeIndex, 0.9f).run ({ before, before });

    bypassed.setChannels (2, 3);
    bypassed.set (P::bypassIndex, 1.0f);
    EXPECT_TRUE (sameBits (bypassed.run (odd), odd));   // the third channel is not cleared either

    bypassed.setChannels (2, 2);
    bypassed.set (P::bypassIndex, 0.0f);
    // Equal bits once bypass is lifted show that the bypassed block advanced no filter and no
    // shaper memory.
    EXPECT_TRUE (sameBits (bypassed.run ({ after, after }), straight.run ({ after, after })));
}

TEST (Level, ZeroSilencesEveryInputChannel)
{
    Engine engine (2);
    // Drive and Shape at 1 make the curve, and the even term that lifts silence, as strong as
    // these tests set them. Level 0 must still give exact zeros, not just small values.
    engine.set (P::levelIndex, 0.0f).set (P::driveIndex, 1.0f).set (P::shapeIndex, 1.0f);

    for (auto& c : engine.run ({ testSignal (128, 1.0f, 1), testSignal (128, 1.0f, 2) }))
        for (auto v : c)
            ASSERT_EQ (v, 0.0f);
}

TEST (Shape, ZeroGivesAnOddCurve)
{
    const auto signal = testSignal (512, 0.9f);
    std::vector<float> negated (signal.size());
    std::transform (signal.begin(), signal.end(), negated.begin(), [] (float v) { return -v; });

    for (auto more : { 0.0f, 1.0f })
    {
        // Separate engines, so the plain and the negated signal each start from fresh state.
        Engine a, b;
        for (auto* e : { &a, &b })
            e->set (P::driveIndex, 0.6f).set (P::moreIndex, more);

        const auto out = a.run (signal);
        const auto outNegated = b.run (negated);

        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR (out[i], -outNegated[i], 5.0e-7f) << i;

        Engine silent;
        silent.set (P::moreIndex, more);
        EXPECT_EQ (silent.run (std::vector<float> (16, 0.0f)), std::vector<float> (16, 0.0f));
    }

    // Any shape above 0 brings in the even term, which lifts silence.
    Engine shaped;
    shaped.set (P::shapeIndex, 0.25f);
    // With Shape above 0, even an input of silence ends above zero.
    EXPECT_GT (shaped.run (std::vector<float> (16, 0.0f)).back(), 0.0f);
}

// At Drive 0 both band drives are 0, so m d + 0.01 is 0.01 whatever More makes m. The outputs must
// therefore match to the bit at every Shape.
TEST (More, ChangesNothingAtDriveZero)
{
    const auto signal = testSignal (512, 1.2f);

    for (auto shape : { 0.0f, 0.3f, 1.0f })
    {
        Engine off, on;
        for (auto* e : { &off, &on })
            e->set (P::driveIndex, 0.0f).set (P::shapeIndex, shape);
        on.set (P::moreIndex, 1.0f);

        EXPECT_TRUE (sameBits (Channels { off.run (signal) }, Channels { on.run (signal) })) << shape;
    }
}

TEST (BandSplit, SmallSignalsPassAsIfThereWereNoSplit)
{
    // With Balance 0.5 both bands share one curve, so low + high = input comes out
    // scaled by the small-signal slope 5 (m d + 0.01) g 2 Level, at any crossover.
    const struct { float freq; bool more; float peak, slope; } rows[] = {
        { 0.5f, false, 0.01f, 1.036039f },
        { 0.2f, false, 0.01f, 1.036039f },
        { 0.9f, false, 0.01f, 1.036039f },
        { 0.5f, true, 0.001f, 3.044180f },
    };

    for (auto r : rows)
    {
        Engine engine;
        engine.set (P::freqIndex, r.freq).set (P::moreIndex, r.more ? 1.0f : 0.0f);

        const auto in = testSignal (2048, r.peak);
        const auto out = engine.run (in);

        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR (out[i], in[i] * r.slope, r.peak * 1.0e-4f + 2.0e-7f) << "freq " << r.freq << " more " << r.more << " sample " << i;
    }
}

// "Balance" gives the band above the crossover Drive x Balance and the low band
// the rest. Each band's small-signal slope is 5 (m d + 0.01) g: 1.128926 for a
// band drive of 0.2 (gain 1.075168), 1.000299 for 0 (gain 20.00598), 1.036039
// for 0.1 (gain 1.883708). A constant settles entirely in the low band, a signal
// alternating at half the sample rate entirely in the high band.
TEST (BandSplit, BalanceSharesTheDriveBetweenTheBands)
{
    // At the default Drive, Balance 0 gives the low band a drive of 0.2 and the high band 0;
    // Balance 1 swaps them. For a band drive of 0 the slope is 5 × 0.01 × 20.00598 = 1.000299.
    const struct { float balance, lowSlope, highSlope; } rows[] = {
        { 0.0f, 1.128926f, 1.000299f },
        { 1.0f, 1.000299f, 1.128926f },
        { 0.5f, 1.036039f, 1.036039f },
    };

    constexpr float x = 0.02f;
    std::vector<float> alternating (4096);
    for (size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 == 0 ? x : -x;

    for (auto r : rows)
    {
        Engine constant, nyquist;
        constant.set (P::balanceIndex, r.balance);
        nyquist.set (P::balanceIndex, r.balance);

        EXPECT_NEAR (constant.run (std::vector<float> (4096, x)).back(), r.lowSlope * x, 1.0e-3f * x) << "balance " << r.balance;
        EXPECT_NEAR (nyquist.run (alternating).back(), -r.highSlope * x, 1.0e-3f * x) << "balance " << r.balance;
    }
}

//==============================================================================
TEST (Robustness, ChannelsWithoutAFilterAreAllLowBand)
{
    // Two ways to lose a filter, each against the same processor with that
    // filter made inactive instead.
    const Channels in { testSignal (300, 0.9f, 1), testSignal (300, 0.9f, 2), testSignal (300, 0.9f, 3) };

    // Releasing resources drops the filters of every channel. The other engine keeps its filters
    // but makes all three inactive.
    Engine released (3), inactive (3);
    released.p.releaseResources();
    for (int i = 0; i < 3; ++i)
        inactive.p.getFilter (i)->makeInactive();
    EXPECT_TRUE (sameBits (released.run (in), inactive.run (in)));

    Engine grown (2), lastInactive (3);
    // Growing from two to three channels leaves the third without a filter. It is compared with a
    // three-channel engine whose third filter alone is inactive.
    grown.setChannels (3, 3);
    lastInactive.p.getFilter (2)->makeInactive();
    EXPECT_TRUE (sameBits (grown.run (in), lastInactive.run (in)));
}

TEST (Robustness, OutputStaysFinite)
{
    // Each case sets up one hazard: Freq 1.0 and 1.8 at 32 kHz, released filters, a channel count
    // raised after switch-on, and the drives where m d + 0.01 vanishes in the low band or the high
    // band, with More off and on.
    const std::function<void (Engine&)> cases[] = {
        [] (Engine& e) { e.switchOn (2, 32000.0); e.set (P::freqIndex, 1.0f); },
        [] (Engine& e) { e.switchOn (2, 32000.0); e.set (P::freqIndex, 1.8f); },
        [] (Engine& e) { e.p.releaseResources(); },
        [] (Engine& e) { e.switchOn (1); e.setChannels (2, 2); },
        [] (Engine& e) { e.set (P::balanceIndex, 0.0f).set (P::driveIndex, edgeDrive); },
        [] (Engine& e) { e.set (P::balanceIndex, 1.0f).set (P::driveIndex, edgeDrive).set (P::shapeIndex, 0.7f); },
        [] (Engine& e) { e.set (P::balanceIndex, 0.0f).set (P::driveIndex, edgeDriveMoreOn).set (P::moreIndex, 1.0f); },
    };

    int index = 0;
    for (auto& setUp : cases)
    {
        Engine engine (2);
        setUp (engine);

        for (int block = 0; block < 8; ++block)
            ASSERT_TRUE (allFinite (engine.run ({ testSignal (512, 2.0f, (unsigned) block), testSignal (512, 2.0f, 99) })))
                << "case " << index << " block " << block;

        // index counts the cases only for the failure message.
        ++index;
    }
}
