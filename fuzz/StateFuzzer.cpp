// libFuzzer target for the state reader: every block a host could hand to
// setStateInformation. Built with address and undefined-behaviour sanitizers;
// besides memory errors it stops on any broken invariant below.

#include "StateBlock.h"
#include "StateText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Stands in for the processor: the same seven names, plain values and the two
// switches' flag rule, and a record of the writes.
struct Parameters
{
    float values[7] = { 0.5f, 0.5f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f };
    std::vector<int> writes;

    int getNumParameters() { return 7; }

    juce::String getParameterName (int i)
    {
        static const char* const names[] = { "Freq", "Balance", "Drive", "More", "Shape", "Level", "Bypass" };
        return juce::isPositiveAndBelow (i, 7) ? names[i] : "";
    }

    float getParameter (int i) { return values[i]; }

    void setParameter (int i, float v)
    {
        writes.push_back (i);
        values[i] = (i == 3 || i == 6) ? (v >= 0.5f ? 1.0f : 0.0f) : v;
    }
};

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "invariant broken: %s\n", what);
    std::abort();
}

void check (bool condition, const char* what)
{
    if (! condition)
        fail (what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    // The parser's element carries exactly the attributes the reader indexes.
    const auto document = CorvallaneState::readDocument (data, (int) size);

    if (document.element != nullptr)
    {
        check (CorvallaneState::equalsIgnoringAsciiCase (document.element->getTagName().toStdString(), CorvallaneState::settingsTag), "tag");
        check (document.element->getNumAttributes() == (int) document.attributeNames.size(), "attribute count");

        for (int i = 0; i < document.element->getNumAttributes(); ++i)
            check (document.element->getAttributeName (i).toStdString() == document.attributeNames[(size_t) i], "attribute name");
    }

    // A block either sets every index once, in order, or nothing.
    Parameters loaded;
    CorvallaneState::readState (loaded, data, (int) size);

    if (document.element == nullptr)
        check (loaded.writes.empty(), "an ignored block wrote");
    else
        check (loaded.writes == std::vector<int> ({ 0, 1, 2, 3, 4, 5, 6 }), "writes out of order");

    // Whatever loaded is written and read back unchanged; non-finite values come back as 0.
    juce::MemoryBlock block;
    CorvallaneState::writeState (loaded, block);

    Parameters again;
    std::fill (std::begin (again.values), std::end (again.values), 0.25f);
    CorvallaneState::readState (again, block.getData(), (int) block.getSize());

    for (int i = 0; i < 7; ++i)
    {
        const auto wanted = std::isfinite (loaded.values[i]) ? loaded.values[i] : 0.0f;
        check (std::memcmp (&again.values[i], &wanted, sizeof (float)) == 0, "round trip");
    }

    return 0;
}
