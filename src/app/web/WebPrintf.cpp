// The page writes numbers into text through snprintf only for whole numbers (the JSON library's
// escapes, dates); the game's own decimals go through FixedText. The link sends snprintf's calls
// here, to the C library's printf for whole numbers, which leaves the floating-point one and its
// long double arithmetic out of the download. A floating-point conversion, which that printf
// cannot make, writes an empty text rather than stopping the page.
#include <cstdarg>
#include <cstddef>
#include <cstring>

extern "C" int vsniprintf(char* buffer, size_t size, const char* format, va_list args);

namespace {

bool HasFloatingPoint(const char* format) {
  for (const char* p = format; (p = std::strchr(p, '%')); ) {
    ++p;
    if (*p == '%') {
      ++p;
      continue;
    }
    p += std::strspn(p, "-+ #0123456789.*hlLqjzt'");
    if (*p && std::strchr("aAeEfFgG", *p)) return true;
  }
  return false;
}

}  // namespace

extern "C" int __wrap_snprintf(char* buffer, size_t size, const char* format, ...) {
  if (HasFloatingPoint(format)) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  va_list args;
  va_start(args, format);
  const int written = vsniprintf(buffer, size, format, args);
  va_end(args);
  return written;
}
