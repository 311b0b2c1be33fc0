/*
 * Formats text in one pass over the format string: after each % it reads flags, width, precision
 * and length in that order, turns the argument into a prefix and a body, and pads them out. Output
 * goes through put, which counts characters even when they no longer fit, so the return value is
 * the full length. The helpers move the shared format pointer and argument list forward, so their
 * calls must follow the order of the text.
 */
#include "platform/core/WholeNumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace td {
namespace {

enum class Length { Int, Char, Short, Long, LongLong, Size, Max, Ptrdiff };

// Leaves p on the conversion letter. Without a modifier it gives Int and moves nothing.
Length ReadLength(const char*& p) {
  switch (*p) {
    case 'h': return *++p == 'h' ? (++p, Length::Char) : Length::Short;
    case 'l': return *++p == 'l' ? (++p, Length::LongLong) : Length::Long;
    case 'z': return ++p, Length::Size;
    case 'j': return ++p, Length::Max;
    case 't': return ++p, Length::Ptrdiff;
    default: return Length::Int;
  }
}

// char and short arrive promoted to int, so they are read as int and cut down again: 300 under hhd
// becomes 44.
long long SignedArg(va_list* args, Length length) {
  switch (length) {
    case Length::Char: return static_cast<signed char>(va_arg(*args, int));
    case Length::Short: return static_cast<short>(va_arg(*args, int));
    case Length::Long: return va_arg(*args, long);
    case Length::LongLong: return va_arg(*args, long long);
    case Length::Size: return static_cast<long long>(va_arg(*args, size_t));
    case Length::Max: return va_arg(*args, intmax_t);
    case Length::Ptrdiff: return va_arg(*args, ptrdiff_t);
    case Length::Int: break;
  }
  return va_arg(*args, int);
}

unsigned long long UnsignedArg(va_list* args, Length length) {
  switch (length) {
    case Length::Char: return static_cast<unsigned char>(va_arg(*args, unsigned));
    case Length::Short: return static_cast<unsigned short>(va_arg(*args, unsigned));
    case Length::Long: return va_arg(*args, unsigned long);
    case Length::LongLong: return va_arg(*args, unsigned long long);
    case Length::Size: return va_arg(*args, size_t);
    case Length::Max: return va_arg(*args, uintmax_t);
    case Length::Ptrdiff: return static_cast<unsigned long long>(va_arg(*args, ptrdiff_t));
    case Length::Int: break;
  }
  return va_arg(*args, unsigned);
}

// No digits give 0, so a lone '.' means precision 0.
int ReadNumber(const char*& p, va_list* args) {
  if (*p == '*') {
    ++p;
    return va_arg(*args, int);
  }
  int n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) n = n * 10 + (*p - '0');
  return n;
}

}  // namespace

int FormatWholeNumbers(char* out, size_t size, const char* format, va_list args) {
  // A copy of its own, handed on by address: a va_list is an array on some ABIs and a pointer on
  // others, and only its address passes the same way on all of them.
  va_list ap;
  va_copy(ap, args);
  size_t n = 0;  // what the whole text takes; out keeps what fits
  const auto put = [&](const char* text, size_t count) {
    // One place is held back for the terminator, and with size 0 nothing is written.
    for (size_t i = 0; i < count; ++i, ++n)
      if (n + 1 < size) out[n] = text[i];
  };
  const auto repeat = [&](char c, int count) {
    for (; count > 0; --count) put(&c, 1);
  };
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      put(p, 1);
      continue;
    }
    ++p;
    bool left = false, zero = false, plus = false, space = false, alternate = false;
    // A 0 counts as a flag only before the width starts: %010d has the zero flag and width 10.
    for (;; ++p) {
      if (*p == '-') left = true;
      else if (*p == '0') zero = true;
      else if (*p == '+') plus = true;
      else if (*p == ' ') space = true;
      else if (*p == '#') alternate = true;
      else break;
    }
    int width = ReadNumber(p, &ap);
    // A negative width from '*' asks for left alignment in the width without its sign.
    if (width < 0) {
      left = true;
      width = -width;
    }
    int precision = -1;
    if (*p == '.') {
      ++p;
      precision = ReadNumber(p, &ap);
      if (precision < 0) precision = -1;
    }
    const Length length = ReadLength(p);
    char digits[24];  // a 64-bit number in octal, at most, written from the end
    char* const digitsEnd = digits + sizeof digits;
    const char* body = digitsEnd;
    size_t bodySize = 0;
    const char* prefix = "";
    bool number = true;
    // Declared outside the switch because body still points at it when the text is put.
    char c;
    switch (const char conversion = *p) {
      case '%':
      case 'c':
        c = conversion == '%' ? '%' : static_cast<char>(va_arg(ap, int));
        body = &c;
        bodySize = 1;
        number = false;
        break;
      case 's': {
        body = va_arg(ap, const char*);
        if (!body) body = "(null)";
        // With a precision the string need not be terminated, since no more than that many
        // characters are looked at.
        bodySize = precision >= 0 ? strnlen(body, size_t(precision)) : std::strlen(body);
        number = false;
        break;
      }
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': {
        const bool isSigned = conversion == 'd' || conversion == 'i';
        unsigned long long v;
        if (isSigned) {
          const long long s = SignedArg(&ap, length);
          // Negating in unsigned arithmetic also works for the smallest long long, whose positive
          // value does not fit the signed type.
          v = s < 0 ? 0ull - static_cast<unsigned long long>(s) : static_cast<unsigned long long>(s);
          prefix = s < 0 ? "-" : plus ? "+" : space ? " " : "";
        } else {
          v = UnsignedArg(&ap, length);
        }
        const unsigned base = conversion == 'o' ? 8 : (isSigned || conversion == 'u') ? 10 : 16;
        const char* symbols = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        if (alternate && v != 0 && base == 16) prefix = conversion == 'X' ? "0X" : "0x";
        char* d = digitsEnd;
        // Zero writes no digits here; the default precision of one supplies its single 0 below.
        for (; v > 0; v /= base) *--d = symbols[v % base];
        body = d;
        bodySize = size_t(digitsEnd - d);
        if (alternate && base == 8 && int(bodySize) >= precision) precision = int(bodySize) + 1;
        break;
      }
      // A '%' at the very end of the format lands here too. Text already written is dropped by
      // emptying out.
      default:
        va_end(ap);
        if (size > 0) out[0] = '\0';
        return -1;
    }
    // A number has at least precision digits (one when none is given, none for a zero with
    // precision 0); zeros or spaces fill it out to the width.
    int zeros = 0;
    if (number) {
      zeros = std::max((precision < 0 ? 1 : precision) - int(bodySize), 0);
      // A given precision switches the 0 flag off: %05.3d of 7 gives two spaces and 007.
      if (precision >= 0) zero = false;
    }
    const size_t prefixSize = std::strlen(prefix);
    const int pad = width - int(prefixSize + size_t(zeros) + bodySize);
    // Spaces go before the sign and zeros after it: %+06d of 42 has a pad of 3 and gives +00042.
    if (pad > 0 && !left && !(zero && number)) repeat(' ', pad);
    put(prefix, prefixSize);
    if (pad > 0 && !left && zero && number) repeat('0', pad);
    repeat('0', zeros);
    put(body, bodySize);
    if (pad > 0 && left) repeat(' ', pad);
  }
  va_end(ap);
  // With size 4, hello leaves hel and the terminator, while the return value is still 5.
  if (size > 0) out[std::min(n, size - 1)] = '\0';
  return static_cast<int>(n);
}

}  // namespace td
