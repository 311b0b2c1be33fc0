#include "platform/core/DecimalText.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace td {
namespace {

// The digits in full, as a decimal fraction: 0.d[0]d[1]... times 10^point. Shifting it by powers
// of two one digit at a time is exact, and 800 digits are more than any double's halfway point
// needs; what lies beyond them only says whether the rest is zero.
struct Decimal {
  static constexpr int kMaxDigits = 800;
  uint8_t d[kMaxDigits + 24];  // room for the digits a left shift adds before they are cut
  int count = 0;
  int point = 0;
  bool truncated = false;  // nonzero digits were dropped past kMaxDigits

  void Trim() {
    while (count > 0 && d[count - 1] == 0) --count;
  }

  void RightShift(unsigned k) {
    int r = 0, w = 0;
    uint64_t n = 0;
    for (; (n >> k) == 0; ++r) {
      if (r >= count) {
        while ((n >> k) == 0) {
          n *= 10;
          ++r;
        }
        break;
      }
      n = n * 10 + d[r];
    }
    point -= r - 1;
    const uint64_t mask = (uint64_t(1) << k) - 1;
    for (; r < count; ++r) {
      d[w++] = uint8_t(n >> k);
      n = (n & mask) * 10 + d[r];
    }
    while (n > 0) {
      const uint8_t digit = uint8_t(n >> k);
      if (w < kMaxDigits)
        d[w++] = digit;
      else if (digit > 0)
        truncated = true;
      n = (n & mask) * 10;
    }
    count = w;
    Trim();
  }

  void LeftShift(unsigned k) {
    // No more new digits than k·log10(2) rounded up (1233 / 4096 is just under log10(2)).
    const int room = int((k * 1233) >> 12) + 2;
    int w = count + room;
    uint64_t n = 0;
    for (int r = count - 1; r >= 0; --r) {
      n += uint64_t(d[r]) << k;
      const uint64_t q = n / 10;
      d[--w] = uint8_t(n - q * 10);
      n = q;
    }
    while (n > 0) {
      const uint64_t q = n / 10;
      d[--w] = uint8_t(n - q * 10);
      n = q;
    }
    const int added = room - w;
    int total = count + added;
    std::memmove(d, d + w, size_t(total));
    point += added;
    for (; total > kMaxDigits; --total)
      if (d[total - 1] != 0) truncated = true;
    count = total;
    Trim();
  }

  // By 2^k, k either way; in steps a 64-bit accumulator holds.
  void Shift(int k) {
    constexpr int kStep = 60;
    if (count == 0) return;
    for (; k > kStep; k -= kStep) LeftShift(kStep);
    for (; k < -kStep; k += kStep) RightShift(kStep);
    if (k > 0) LeftShift(unsigned(k));
    if (k < 0) RightShift(unsigned(-k));
  }

  // Whether keeping only the first n digits should round up: nearest, a tie to even (up when
  // digits were dropped).
  bool RoundsUp(int n) const {
    if (n < 0 || n >= count) return false;
    if (d[n] == 5 && n + 1 == count) return truncated || (n > 0 && d[n - 1] % 2 == 1);
    return d[n] >= 5;
  }

  // Keeps the first n digits, rounded.
  void RoundTo(int n) {
    if (n < 0 || n >= count) return;
    if (!RoundsUp(n)) {
      count = n;
      Trim();
      return;
    }
    for (int i = n - 1; i >= 0; --i) {
      if (d[i] < 9) {
        ++d[i];
        count = i + 1;
        return;
      }
    }
    d[0] = 1;  // all nines: one more digit in front of the point
    count = 1;
    ++point;
  }

  // The whole part, rounded to nearest, a tie to even (up when digits were dropped).
  uint64_t Rounded() const {
    uint64_t n = 0;
    int i = 0;
    for (; i < point && i < count; ++i) n = n * 10 + d[i];
    for (; i < point; ++i) n *= 10;
    return n + (RoundsUp(point) ? 1 : 0);
  }
};

// The double's bits for a positive decimal, rounded as Rounded() does.
uint64_t ToBits(Decimal& a) {
  constexpr int kMantissaBits = 52, kExponentBits = 11, kBias = -1023;
  constexpr uint64_t kInfinity = uint64_t((1 << kExponentBits) - 1) << kMantissaBits;
  if (a.count == 0 || a.point < -330) return 0;
  if (a.point > 310) return kInfinity;
  // Powers of two that take a decimal point of 0 to 8 digits down to 0 (or further).
  static constexpr uint8_t kStepFor[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
  constexpr int kSteps = int(sizeof kStepFor);
  int exponent = 0;
  while (a.point > 0) {
    const int n = a.point >= kSteps ? 27 : kStepFor[a.point];
    a.Shift(-n);
    exponent += n;
  }
  while (a.point < 0 || (a.point == 0 && a.d[0] < 5)) {
    const int n = -a.point >= kSteps ? 27 : kStepFor[-a.point];
    a.Shift(n);
    exponent -= n;
  }
  // Now in [0.5, 1); a double's mantissa is in [1, 2).
  --exponent;
  if (exponent < kBias + 1) {
    const int n = kBias + 1 - exponent;
    a.Shift(-n);
    exponent += n;
  }
  if (exponent - kBias >= (1 << kExponentBits) - 1) return kInfinity;
  a.Shift(1 + kMantissaBits);
  uint64_t mantissa = a.Rounded();
  if (mantissa == uint64_t(2) << kMantissaBits) {
    mantissa >>= 1;
    ++exponent;
    if (exponent - kBias >= (1 << kExponentBits) - 1) return kInfinity;
  }
  if ((mantissa & (uint64_t(1) << kMantissaBits)) == 0) exponent = kBias;  // subnormal
  return (mantissa & ((uint64_t(1) << kMantissaBits) - 1)) | (uint64_t(exponent - kBias) << kMantissaBits);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The word at p, in any case, and how far it reaches; 0 when p does not start with it.
size_t Word(const char* p, const char* word) {
  size_t i = 0;
  for (; word[i]; ++i)
    if ((p[i] | 0x20) != word[i]) return 0;
  return i;
}

}  // namespace

double DecimalToDouble(const char* text, char** end) {
  const char* p = text;
  while (IsSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const auto finish = [&](const char* at, double value) {
    if (end) *end = const_cast<char*>(at);
    return negative ? -value : value;
  };
  if (size_t n = Word(p, "inf")) {
    const size_t longer = Word(p, "infinity");
    return finish(p + (longer ? longer : n), std::numeric_limits<double>::infinity());
  }
  if (size_t n = Word(p, "nan")) {
    // And its optional "(chars)" of letters, digits and underscores.
    const char* q = p + n;
    if (*q == '(') {
      const char* r = q + 1;
      while (((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || (*r >= '0' && *r <= '9') || *r == '_') ++r;
      if (*r == ')') q = r + 1;
    }
    return finish(q, std::numeric_limits<double>::quiet_NaN());
  }

  Decimal a;
  bool digits = false, dot = false;
  for (;; ++p) {
    if (*p == '.' && !dot) {
      dot = true;
      continue;
    }
    if (*p < '0' || *p > '9') break;
    digits = true;
    const uint8_t digit = uint8_t(*p - '0');
    if (a.count == 0 && digit == 0) {
      if (dot) --a.point;  // a zero between the point and the first digit
      continue;
    }
    if (a.count < Decimal::kMaxDigits)
      a.d[a.count++] = digit;
    else if (digit != 0)
      a.truncated = true;
    if (!dot) ++a.point;
  }
  if (!digits) {
    if (end) *end = const_cast<char*>(text);
    return 0.0;
  }
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    const bool down = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    if (*q >= '0' && *q <= '9') {
      int exponent = 0;
      for (; *q >= '0' && *q <= '9'; ++q)
        if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
      a.point += down ? -exponent : exponent;
      p = q;
    }
  }
  a.Trim();
  const uint64_t bits = ToBits(a);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return finish(p, value);
}

std::string FixedText(double value, int decimals) {
  if (decimals < 0) decimals = 6;  // as printf takes a negative precision
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::string out = bits >> 63 ? "-" : "";
  const int biased = int(bits >> 52) & 0x7FF;
  uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
  if (biased == 0x7FF) return out + (mantissa ? "nan" : "inf");
  // value = mantissa * 2^exponent, exactly, as decimal digits.
  int exponent = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) mantissa |= uint64_t(1) << 52;
  Decimal a;
  char digits[24];
  int n = 0;
  for (uint64_t m = mantissa; m > 0; m /= 10) digits[n++] = char(m % 10);
  for (int i = 0; i < n; ++i) a.d[i] = uint8_t(digits[n - 1 - i]);
  a.count = a.point = n;
  a.Trim();
  a.Shift(exponent);
  a.RoundTo(a.point + decimals);
  const auto digitAt = [&](int i) { return char('0' + (i >= 0 && i < a.count ? a.d[i] : 0)); };
  if (a.count == 0 || a.point <= 0) out += '0';
  for (int i = 0; i < a.point && a.count > 0; ++i) out += digitAt(i);
  if (decimals > 0) {
    out += '.';
    const int start = a.count == 0 ? 0 : a.point;
    for (int i = 0; i < decimals; ++i) out += a.count == 0 ? '0' : digitAt(start + i);
  }
  return out;
}

}  // namespace td
