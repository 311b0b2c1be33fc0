#pragma once
// printf's formatting for whole numbers, characters and strings alone: what the page's snprintf
// needs, without the C library's printf, whose floating-point part (and its long double
// arithmetic) would come with it. The conversions d, i, u, o, x, X, c, s and %, with their flags,
// width, precision and length modifiers, write exactly what vsnprintf writes; any other conversion
// (a floating-point one, %p, %n) makes it write nothing and return -1.
#include <cstdarg>
#include <cstddef>

namespace td {

int FormatWholeNumbers(char* out, size_t size, const char* format, va_list args);

}  // namespace td
