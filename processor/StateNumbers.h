#pragma once

#include <string>

// The number texts of the saved-state document. Both directions are done here,
// not by the C library or the framework, so that every build (x86-64, x86,
// MinGW, MSVC) writes and reads the same characters whatever the locale.
namespace CorvallaneState
{
// "%.9g" as the document has always carried it: nine significant digits of the
// exact value, halves rounded away from zero, trailing zeros dropped, at least
// three exponent digits, a full stop as the decimal point. Infinities are
// written "inf" and "-inf", NaN "nan"; having no digit, they read back as 0.
std::string formatNumber (double value);

// Value text to number: leading ASCII white space, an optional sign, digits with
// an optional fraction, an optional exponent that counts only after a digit. The
// first character that does not fit ends the number; no digit at all gives 0.
// Correctly rounded; overflow gives an infinity, underflow zero.
double parseNumber (const char* text);
}
