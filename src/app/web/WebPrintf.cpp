// The page writes numbers into text through snprintf only for whole numbers (the JSON library's
// escapes, dates); the game's own decimals go through FixedText. The link sends snprintf's calls
// here, to a formatter of whole numbers, characters and strings, which leaves the C library's
// printf, its floating-point part and their long double arithmetic out of the download. A
// conversion it does not make writes an empty text rather than stopping the page.
#include <cstdarg>
#include <cstddef>

#include "platform/core/WholeNumberFormat.h"

extern "C" int __wrap_snprintf(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = td::FormatWholeNumbers(buffer, size, format, args);
  va_end(args);
  return written < 0 ? 0 : written;
}
