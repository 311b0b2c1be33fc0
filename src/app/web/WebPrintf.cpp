// The page writes numbers into text through snprintf only for whole numbers (the JSON library's
// escapes, dates); the game's own decimals go through FixedText. The link sends snprintf's calls
// here, to a formatter of whole numbers, characters and strings, which leaves the C library's
// printf, its floating-point part and their long double arithmetic out of the download. A
// conversion it does not make writes an empty text rather than stopping the page, and says so in
// the console as the game's log says an error, so that a decimal slipped into a format fails
// the browser tests the first time it runs.
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "platform/core/WholeNumberFormat.h"

extern "C" int __wrap_snprintf(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = td::FormatWholeNumbers(buffer, size, format, args);
  va_end(args);
  if (written >= 0) return written;
  std::fputs("Error: snprintf: the page formats whole numbers, characters and strings only, not this: ", stderr);
  std::fputs(format, stderr);
  std::fputc('\n', stderr);
  return 0;
}
