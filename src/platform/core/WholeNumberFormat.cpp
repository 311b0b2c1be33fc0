#include "platform/core/WholeNumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace td {
namespace {

enum class Length { Int, Char, Short, Long, LongLong, Size, Max, Ptrdiff };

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
  std::string text;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      text += *p;
      continue;
    }
    ++p;
    bool left = false, zero = false, plus = false, space = false, alternate = false;
    for (;; ++p) {
      if (*p == '-') left = true;
      else if (*p == '0') zero = true;
      else if (*p == '+') plus = true;
      else if (*p == ' ') space = true;
      else if (*p == '#') alternate = true;
      else break;
    }
    int width = ReadNumber(p, &ap);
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
    std::string prefix, body;
    bool number = true;
    switch (const char conversion = *p) {
      case '%': body = "%"; number = false; break;
      case 'c': body = std::string(1, static_cast<char>(va_arg(ap, int))); number = false; break;
      case 's': {
        const char* s = va_arg(ap, const char*);
        if (!s) s = "(null)";
        body.assign(s, precision >= 0 ? strnlen(s, size_t(precision)) : std::strlen(s));
        number = false;
        break;
      }
      case 'd': case 'i': {
        const long long v = SignedArg(&ap, length);
        unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        prefix = v < 0 ? "-" : plus ? "+" : space ? " " : "";
        for (; magnitude > 0; magnitude /= 10) body.insert(body.begin(), char('0' + magnitude % 10));
        break;
      }
      case 'u': case 'o': case 'x': case 'X': {
        unsigned long long v = UnsignedArg(&ap, length);
        const unsigned base = conversion == 'o' ? 8 : conversion == 'u' ? 10 : 16;
        const char* digits = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        if (alternate && v != 0 && base == 16) prefix = conversion == 'X' ? "0X" : "0x";
        for (; v > 0; v /= base) body.insert(body.begin(), digits[v % base]);
        if (alternate && base == 8 && (body.empty() || int(body.size()) >= precision)) precision = int(body.size()) + 1;
        break;
      }
      default:
        va_end(ap);
        if (size > 0) out[0] = '\0';
        return -1;
    }
    if (number) {
      // At least precision digits (one when none is given, none for a zero with precision 0).
      const int least = precision < 0 ? 1 : precision;
      if (int(body.size()) < least) body.insert(0, size_t(least - int(body.size())), '0');
      if (precision >= 0) zero = false;
    } else {
      prefix.clear();
    }
    const int pad = width - int(prefix.size() + body.size());
    if (pad <= 0)
      text += prefix + body;
    else if (left)
      text += prefix + body + std::string(size_t(pad), ' ');
    else if (zero && number)
      text += prefix + std::string(size_t(pad), '0') + body;
    else
      text += std::string(size_t(pad), ' ') + prefix + body;
  }
  va_end(ap);
  if (size > 0) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return static_cast<int>(text.size());
}

}  // namespace td
