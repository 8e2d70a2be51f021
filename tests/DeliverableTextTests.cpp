// The texts in which the x86 (32-bit) and the x86-64 deliverables differ, read
// through the built binary: the x86 one truncates the exact hundredfold value
// of a percentage and rounds the "Freq" exponent only once.

#include "VstHost.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
constexpr bool isX86 = sizeof (void*) == 4;

struct TextCase
{
    int index;
    float value;
    const char* x86;
    const char* x64;
};

// Each stored float lies just below the figure named; only the x86-64 product
// rounds up onto it. 0.53 lies far enough below to read the same in both.
const TextCase cases[] = {
    { 1, 0.29f, "28 %", "29 %" },
    { 2, 0.29f, "28 %", "29 %" },
    { 4, 0.29f, "28 %", "29 %" },
    { 2, -0.29f, "-28 %", "-29 %" },
    { 1, 0.57f, "56 %", "57 %" },
    { 4, 0.01f, "0 %", "1 %" },
    { 1, 0.53f, "52 %", "52 %" },
    { 2, 0.25f, "25 %", "25 %" },
    { 0, 0.9f, "10000 Hz", "9999 Hz" },
    { 0, 0.5f, "630 Hz", "630 Hz" },
};

void PrintTo (const TextCase& c, std::ostream* os)
{
    *os << "index " << c.index << " value " << c.value;
}

class DeliverableText : public ::testing::TestWithParam<TextCase> {};

TEST_P (DeliverableText, ReadsAsThisDeliverableDoes)
{
    vsthost::Library library (CORVALLANE_PLUGIN_PATH);
    ASSERT_TRUE (library.isLoaded()) << library.getError();
    vsthost::Plugin plugin (library);
    ASSERT_TRUE (plugin.isValid());
    plugin.open();

    const auto& c = GetParam();
    plugin.setParameter (c.index, c.value);
    EXPECT_EQ (plugin.getParameterDisplay (c.index), isX86 ? c.x86 : c.x64)
        << "index " << c.index << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P (Table, DeliverableText, ::testing::ValuesIn (cases),
                          [] (const ::testing::TestParamInfo<TextCase>& info)
                          {
                              return "index" + std::to_string (info.param.index) + "_row" + std::to_string (info.index);
                          });
} // namespace
