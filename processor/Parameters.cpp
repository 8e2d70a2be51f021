#include "CorvallaneAudioProcessor.h"

#include <cmath>

namespace
{
const char* const parameterNames[] = { "Freq", "Balance", "Drive", "More", "Shape", "Level", "Bypass" };

// Truncation toward zero into a signed 32-bit integer. NaN and anything outside
// the range give INT_MIN, which is what the x86 conversion instruction yields.
juce::String wholeNumber (double v)
{
    if (! (v >= -2147483648.0 && v < 2147483648.0))
        return juce::String (std::numeric_limits<int>::min());

    return juce::String ((int) v);
}

// The hundredfold value whose whole number a percentage text shows. The x86
// deliverable forms the product exactly (its x87 registers are wider than a
// float), so some values read one percent lower there; keep that on purpose.
double percentOf (float v)
{
   #if CORVALLANE_X86_PERCENT_TEXTS
    return (double) v * 100.0;
   #else
    return (double) (v * 100.0f);
   #endif
}

// Two decimals with halves rounded away from zero on the widened figure, and a
// minus sign on every negative figure, "-0.00" included.
juce::String levelText (float level)
{
    const float gain = level * 2.0f;
    const float db = juce::Decibels::gainToDecibels (gain, -100.0f);

    if (db <= -100.0f)
        return "-INF dB";

    if (std::isinf (db))
        return "+INF dB";

    const auto hundredths = (long long) (std::abs ((double) db) * 100.0 + 0.5);
    const auto cents = (int) (hundredths % 100);

    return juce::String (db < 0.0f ? "-" : "+") + juce::String (hundredths / 100) + "."
         + juce::String (cents / 10) + juce::String (cents % 10) + " dB";
}
} // namespace

// The x86 deliverable keeps 3x unrounded (its x87 registers are wider than a
// float) and rounds only the exponent that it hands to powf, once. That moves
// about one "Freq" value in 10^5 across a whole hertz, either way: 0.9 gives
// 10^4 exactly there ("10000 Hz") and 9999.9941 on x86-64 ("9999 Hz"). The
// filters use the same frequency, so keep that on purpose too.
float CorvallaneAudioProcessor::frequencyFromParameter (float x)
{
   #if CORVALLANE_X86_FREQ_EXPONENT
    const auto b = (float) ((double) x * 3.0 + (double) 1.3f);
   #else
    const float a = x * 3.0f;
    const float b = a + 1.3f;
   #endif
    return ::powf (10.0f, b);
}

int CorvallaneAudioProcessor::getNumParameters() { return numParameters; }

const juce::String CorvallaneAudioProcessor::getParameterName (int index)
{
    return juce::isPositiveAndBelow (index, (int) numParameters) ? parameterNames[index] : "";
}

float CorvallaneAudioProcessor::getParameter (int index)
{
    switch (index)
    {
        case freqIndex:    return load (freq);
        case balanceIndex: return load (balance);
        case driveIndex:   return load (drive);
        case moreIndex:    return load (more) ? 1.0f : 0.0f;
        case shapeIndex:   return load (shape);
        case levelIndex:   return load (level);
        case bypassIndex:  return load (bypass) ? 1.0f : 0.0f;
        default:           return 0.0f;
    }
}

void CorvallaneAudioProcessor::setParameter (int index, float newValue)
{
    const auto relaxed = std::memory_order_relaxed;

    switch (index)
    {
        case freqIndex:    freq.store (newValue, relaxed); updateFilters(); break;
        case balanceIndex: balance.store (newValue, relaxed); break;
        case driveIndex:   drive.store (newValue, relaxed); break;
        case moreIndex:    more.store (newValue >= 0.5f, relaxed); break;
        case shapeIndex:   shape.store (newValue, relaxed); break;
        case levelIndex:   level.store (newValue, relaxed); break;
        case bypassIndex:  bypass.store (newValue >= 0.5f, relaxed); break;
        default:           break;
    }
}

const juce::String CorvallaneAudioProcessor::getParameterText (int index)
{
    switch (index)
    {
        case freqIndex:   return wholeNumber (frequencyFromParameter (load (freq))) + " Hz";
        case moreIndex:   return load (more) ? "ON" : "OFF";
        case bypassIndex: return load (bypass) ? "ON" : "OFF";
        case levelIndex:  return levelText (load (level));
        default:          return wholeNumber (percentOf (getParameter (index))) + " %";
    }
}
