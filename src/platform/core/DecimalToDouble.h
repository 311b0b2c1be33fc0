#pragma once
// Decimal text to the nearest double, as strtod reads it in the "C" locale: leading white space, a
// sign, digits with an optional point and exponent, or "inf", "infinity" and "nan" in any case; end
// (when given) points past what was read, or at text when nothing was. Rounding is exact, to the
// nearest double and to the even one on a tie, at any length of digits. Hexadecimal is not read:
// "0x1p3" reads as the 0 in front of its x.
namespace td {

double DecimalToDouble(const char* text, char** end);

}  // namespace td
