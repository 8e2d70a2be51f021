/*
 * Writes doubles as "%.9g" text and reads such text back, both with the standard library's
 * locale-free std::to_chars and std::from_chars. formatNumber asks to_chars for the full exact
 * decimal expansion, keeps nine significant digits, rounds them by hand from the first dropped
 * digit, and then picks the exponent or plain form. parseNumber scans the accepted prefix itself,
 * hands only the unsigned digits and exponent to from_chars, and settles out-of-range results as
 * an infinity or zero from the decimal scale.
 */
#include "StateNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#if ! defined (__cpp_lib_to_chars)
 #error "The state document needs floating-point std::to_chars and std::from_chars"
#endif

namespace CorvallaneState
{
namespace
{
constexpr int significantDigits = 9;

// Every double's decimal expansion ends within 767 significant digits, so this
// precision gives the exact value, padded with zeros.
constexpr int exactPrecision = 766;

bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }

void dropTrailingZeros (std::string& fraction)
{
    while (! fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
}
} // namespace

std::string formatNumber (double value)
{
    if (std::isnan (value))
        return "nan";

    if (std::isinf (value))
        return value < 0 ? "-inf" : "inf";

    char exact[exactPrecision + 16];
    const auto written = std::to_chars (exact, exact + sizeof (exact), std::fabs (value),
                                        std::chars_format::scientific, exactPrecision);

    // exact is "d.ddd...de+XX": the leading digit, the point, the other digits.
    std::string digits (1, exact[0]);
    digits.append (exact + 2, exact + 2 + significantDigits - 1);
    const char firstDropped = exact[2 + significantDigits - 1];

    // The text is one leading digit, the point, exactly exactPrecision digits and then 'e', so
    // this points at the exponent's sign.
    const char* exponentText = exact + 2 + exactPrecision + 1;   // just after the 'e'

    if (*exponentText == '+')
        ++exponentText;

    int exponent = 0;
    std::from_chars (exponentText, written.ptr, exponent);

    // The dropped digits are exact, so "5" followed by anything is at least half.
    if (firstDropped >= '5')
    {
        auto i = (int) digits.size() - 1;

        // Carry through nines: 999999999.5 gives "999999999" with '5' dropped, every digit becomes
        // '0', and the branch below makes "100000000" with exponent 9, written "1e+009".
        for (; i >= 0 && digits[(size_t) i] == '9'; --i)
            digits[(size_t) i] = '0';

        if (i >= 0)
            ++digits[(size_t) i];
        else
        {
            digits.insert (digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }

    // signbit rather than value < 0, so negative zero comes out as "-0".
    std::string text (std::signbit (value) ? "-" : "");

    // The "%g" choice: the exponent form for decimal exponents below -4 or at nine and above, so
    // 0.00001 becomes "1e-005".
    if (exponent < -4 || exponent >= significantDigits)
    {
        auto fraction = digits.substr (1);
        dropTrailingZeros (fraction);

        text += digits[0];

        if (! fraction.empty())
            text += "." + fraction;

        auto exponentDigits = std::to_string (std::abs (exponent));

        if (exponentDigits.size() < 3)
            exponentDigits.insert (0, 3 - exponentDigits.size(), '0');

        text += (exponent < 0 ? "e-" : "e+") + exponentDigits;
        return text;
    }

    std::string whole, fraction;

    if (exponent >= 0)
    {
        whole = digits.substr (0, (size_t) exponent + 1);
        fraction = digits.substr ((size_t) exponent + 1);
    }
    else
    {
        whole = "0";
        // A negative exponent e puts -e-1 zeros after the point before the digits: exponent -3
        // gives "0.00" followed by the digits.
        fraction = std::string ((size_t) (-exponent - 1), '0') + digits;
    }

    dropTrailingZeros (fraction);
    text += whole;

    if (! fraction.empty())
        text += "." + fraction;

    return text;
}

double parseNumber (const char* text)
{
    auto* p = text;

    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;

    bool negative = false;

    // The sign is consumed here so that from_chars, which rejects a leading '+', only sees the
    // unsigned number.
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');

    const auto* numberStart = p;
    const auto* wholeStart = p;

    while (isDigit (*p))
        ++p;

    const auto* wholeEnd = p;
    const char* fractionStart = nullptr;
    const char* fractionEnd = nullptr;

    if (*p == '.')
    {
        fractionStart = ++p;

        while (isDigit (*p))
            ++p;

        fractionEnd = p;
    }

    // A text with no digit, even with a sign, gives positive zero.
    if (wholeStart == wholeEnd && fractionStart == fractionEnd)
        return 0.0;

    std::int64_t exponent = 0;

    if (*p == 'e' || *p == 'E')
    {
        auto* e = p + 1;
        const bool negativeExponent = (*e == '-');

        if (*e == '+' || *e == '-')
            ++e;

        // The exponent is taken only when a digit follows; "1e" reads as 1 because p stays on the
        // 'e' and from_chars is given the text only up to p.
        if (isDigit (*e))
        {
            for (; isDigit (*e); ++e)
                exponent = std::min<std::int64_t> (exponent * 10 + (*e - '0'), 1000000000);

            if (negativeExponent)
                exponent = -exponent;

            p = e;
        }
    }

    double magnitude = 0.0;
    const auto parsed = std::from_chars (numberStart, p, magnitude, std::chars_format::general);

    if (parsed.ec == std::errc::result_out_of_range)
    {
        // Beyond the double range one way or the other: tell which from the
        // position of the first non-zero digit.
        std::int64_t scale = 0;
        // scale is the decimal exponent of the first non-zero digit: "123e400" gives 2 + 400 > 0,
        // an infinity; "0.001e-400" gives -3 - 400, zero.
        const auto* firstNonZero = std::find_if (wholeStart, wholeEnd, [] (char c) { return c != '0'; });

        if (firstNonZero != wholeEnd)
            scale = wholeEnd - firstNonZero - 1;
        else
            scale = -(std::find_if (fractionStart, fractionEnd, [] (char c) { return c != '0'; }) - fractionStart) - 1;

        magnitude = (scale + exponent > 0) ? HUGE_VAL : 0.0;
    }

    return negative ? -magnitude : magnitude;
}
} // namespace CorvallaneState
