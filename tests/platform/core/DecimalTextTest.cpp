// The page reads numbers with DecimalToDouble in place of the C library's strtod, and writes them
// with FixedText in place of "%.*f", so each must give the library's result to the bit and the
// letter, for every text and every double: the library's own, exactly rounded, is the judge here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/DecimalText.h"
#include "platform/core/Random.h"

namespace td {
namespace {

uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The same double, NaNs alike whatever their payload, and the same end.
void ExpectAsStrtod(const std::string& text) {
  char* libraryEnd = nullptr;
  char* ownEnd = nullptr;
  const double library = std::strtod(text.c_str(), &libraryEnd);
  const double own = DecimalToDouble(text.c_str(), &ownEnd);
  if (std::isnan(library))
    EXPECT_TRUE(std::isnan(own)) << text;
  else
    EXPECT_EQ(Bits(own), Bits(library)) << '"' << text << "\" gives " << own << ", not " << library;
  EXPECT_EQ(ownEnd - text.c_str(), libraryEnd - text.c_str()) << text;
}

TEST(DecimalTextTest, EdgesOfTheRangeTiesAndSyntaxAsStrtod) {
  const char* const cases[] = {
      "0", "-0", "+0", "0.0", "00012", "1", "-1", "0.1", "0.30000000000000004", "12.5", ".5", "5.", "1e3", "1E-3",
      "1e+3", "1.5e", "1.5e+", "1.5e-x", "2e-0", "0.000000001234", "123456789012345678901234567890",
      // The largest double, the tie above it and past it.
      "1.7976931348623157e308", "1.7976931348623158e308", "1.797693134862315807e308", "1.7976931348623159e308",
      "1e308", "1e309", "-1e309", "1e99999999999", "0e99999999999",
      // The smallest normal and subnormal doubles, their halves and what lies next to them.
      "2.2250738585072014e-308", "2.2250738585072011e-308", "4.9406564584124654e-324", "5e-324",
      "2.4703282292062327e-324", "2.4703282292062328e-324", "2.470328229206232720882538e-324", "1e-324",
      "1e-400", "-1e-400",
      // Ties to even at 2^53 and just above them.
      "9007199254740993", "9007199254740993.0000000000000000001", "9007199254740995", "9007199254740994.999999999",
      "1.00000000000000011102230246251565404236316680908203125",
      "1.00000000000000011102230246251565404236316680908203124",
      "1.00000000000000011102230246251565404236316680908203126",
      // Not numbers, and what strtod makes of the words it knows.
      "", ".", "-", "+", "e5", "abc", "-.e1", "inf", "-Infinity", "INFINITE", "nan", "NaN(1)", "nan(x_Z9)", "nan(", "nan(1", "nan(-)", "+nan",
      "  \t\n42", "7 apples", "1..2", "1.2.3",
  };
  for (const char* c : cases) ExpectAsStrtod(c);
}

TEST(DecimalTextTest, HexadecimalIsReadOnlyUpToItsX) {
  // Nothing the game reads is hexadecimal; strtod would read all of these.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"0x1p3", 0.0}, {"-0x10", -0.0}, {"0X1", 0.0}};
  for (const auto& c : cases) {
    char* end = nullptr;
    const double v = DecimalToDouble(c.text, &end);
    EXPECT_EQ(Bits(v), Bits(c.value)) << c.text;
    EXPECT_TRUE(*end == 'x' || *end == 'X') << c.text;
  }
}

TEST(DecimalTextTest, DigitsPastWhatADoubleHoldsStillRoundExactly) {
  // A tie broken by a last digit far beyond the 800 digits kept, and long runs either side.
  const std::string tie = "9007199254740993";
  ExpectAsStrtod(tie + "." + std::string(900, '0'));
  ExpectAsStrtod(tie + "." + std::string(900, '0') + "1");
  ExpectAsStrtod(tie + std::string(900, '0') + "e-900");
  ExpectAsStrtod(tie + std::string(900, '0') + "1e-901");
  ExpectAsStrtod("0." + std::string(400, '0') + "2470328229206232720882538");
  ExpectAsStrtod(std::string(1000, '9'));
  ExpectAsStrtod("0." + std::string(1000, '9'));
  ExpectAsStrtod(std::string(309, '1'));
  ExpectAsStrtod(std::string(320, '1') + "e-12");
}

TEST(DecimalTextTest, RandomDoublesTheirTiesAndRandomDigitsAsStrtod) {
  Random rng(20);
  char text[1200];
  for (int i = 0; i < 6000; ++i) {
    // Any double that is a number, written as the JSON writer and %g would write it.
    uint64_t bits = rng.Next();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    for (int digits : {15, 16, 17}) {
      std::snprintf(text, sizeof text, "%.*g", digits, v);
      ExpectAsStrtod(text);
    }
    // The point halfway to the next double, written out in full, and a hair either side of it.
    const long double half = (static_cast<long double>(v) + std::nextafter(v, INFINITY)) / 2;
    std::snprintf(text, sizeof text, "%.780Le", half);
    std::string exact = text;
    const size_t e = exact.find('e');
    std::string mantissa = exact.substr(0, e), exponent = exact.substr(e);
    while (mantissa.back() == '0') mantissa.pop_back();
    ExpectAsStrtod(mantissa + exponent);
    ExpectAsStrtod(mantissa + "1" + exponent);
    if (mantissa.back() != '.') {
      std::string below = mantissa;
      for (size_t k = below.size() - 1; k > 0 && below[k] != '.'; --k) {
        if (below[k] > '0') {
          --below[k];
          break;
        }
        below[k] = '9';
      }
      ExpectAsStrtod(below + "9" + exponent);
    }
    // A run of random digits under a random exponent.
    std::string digits;
    for (int n = rng.Range(1, 40); n > 0; --n) digits += char('0' + rng.Range(0, 10));
    digits.insert(size_t(rng.Range(0, int(digits.size()) + 1)), ".");
    ExpectAsStrtod(digits + "e" + std::to_string(rng.Range(-360, 330)));
  }
}

void ExpectAsPrintf(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  EXPECT_EQ(FixedText(value, decimals), text) << "%." << decimals << "f of " << value;
}

TEST(DecimalTextTest, FixedTextWritesWhatPrintfWrites) {
  const double values[] = {0.0, -0.0, 1, -1, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 0.05, 0.005, 0.0005, 0.999, 9.9995,
                           1.005, 2.675, 1e-7, 123.456, 1e15, 1e16, 9007199254740993.0, 1e22, 1e23, 1.7976931348623157e308,
                           2.2250738585072014e-308, 4.9406564584124654e-324, 0.1 + 0.2, 1.0 / 3, -2.0 / 3, 3.25e-3,
                           INFINITY, -INFINITY, NAN, -NAN};
  for (double v : values)
    for (int decimals : {0, 1, 2, 3, 6, 17, -1}) ExpectAsPrintf(v, decimals);
  Random rng(21);
  for (int i = 0; i < 3000; ++i) {
    uint64_t bits = rng.Next();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    ExpectAsPrintf(v, rng.Range(0, 25));
    // Values a record and a warning write: seconds, and what a float holds.
    ExpectAsPrintf(rng.Range(0, 600000) / 1000.0, rng.Range(0, 4));
    ExpectAsPrintf(double(rng.Range(-100.0f, 100.0f)), 6);
  }
}

}  // namespace
}  // namespace td
