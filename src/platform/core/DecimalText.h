#pragma once
// Decimal text and doubles, both ways, exactly: what the C library's strtod and "%.*f" give, without
// the library's long double arithmetic, which the page would otherwise download for them.
#include <string>

namespace td {

// Decimal text to the nearest double, as strtod reads it in the "C" locale: leading white space, a
// sign, digits with an optional point and exponent, or "inf", "infinity" and "nan" in any case; end
// (when given) points past what was read, or at text when nothing was. Rounding is exact, to the
// nearest double and to the even one on a tie, at any length of digits. Hexadecimal is not read:
// "0x1p3" reads as the 0 in front of its x.
double DecimalToDouble(const char* text, char** end);

// value with decimals digits after the point (none and no point for 0), exactly rounded, a tie
// to even: the text "%.*f" gives, "inf" and "nan" with their signs included.
std::string FixedText(double value, int decimals);

}  // namespace td
