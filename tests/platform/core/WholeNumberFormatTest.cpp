// The page's snprintf formats through FormatWholeNumbers, so each format the game and its JSON
// library use, and their neighbours, must come out as the C library's own vsnprintf writes them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/WholeNumberFormat.h"

namespace td {
namespace {

std::string Own(size_t size, const char* format, ...) {
  char out[256];
  va_list args;
  va_start(args, format);
  const int n = FormatWholeNumbers(out, size, format, args);
  va_end(args);
  return std::to_string(n) + ":" + (size ? out : "");
}

std::string Library(size_t size, const char* format, ...) {
  char out[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(out, size, format, args);
  va_end(args);
  return std::to_string(n) + ":" + (size ? out : "");
}

#define EXPECT_AS_LIBRARY(...) EXPECT_EQ(Own(256, __VA_ARGS__), Library(256, __VA_ARGS__)) << #__VA_ARGS__

TEST(WholeNumberFormatTest, WritesWhatVsnprintfWrites) {
  // What the game's code and the JSON library ask for.
  EXPECT_AS_LIBRARY("%04lld-%02d-%02d", 2026LL, 3, 9);
  EXPECT_AS_LIBRARY("%04lld-%02d-%02d", -44LL, 12, 31);
  EXPECT_AS_LIBRARY("\\u%04x", 0x1f);
  EXPECT_AS_LIBRARY("\\u%04x\\u%04x", 0xd83d, 0xde00);
  EXPECT_AS_LIBRARY("%.2X", 0xab);
  EXPECT_AS_LIBRARY("<U+%.4X>", 0x7);
  // Signs, widths, precisions, flags and lengths.
  EXPECT_AS_LIBRARY("%d|%i|%d", INT_MIN, INT_MAX, 0);
  EXPECT_AS_LIBRARY("[%5d][%-5d][%05d][%+d][% d][%+05d][%-+6d]", 42, 42, -42, 7, 7, -7, 7);
  EXPECT_AS_LIBRARY("[%.3d][%.0d][%.0d][%8.3d][%-8.3d][%08.3d]", 5, 0, 3, -5, 5, 5);
  EXPECT_AS_LIBRARY("[%u][%x][%X][%#x][%#X][%#x][%o][%#o][%#o][%#.3o]", 4000000000u, 255u, 255u, 255u, 255u, 0u, 8u, 8u, 0u, 8u);
  EXPECT_AS_LIBRARY("[%lld][%llu][%lx][%ld]", LLONG_MIN, ULLONG_MAX, 0xdeadbeefUL, LONG_MIN);
  EXPECT_AS_LIBRARY("[%hhd][%hhu][%hd][%hu]", 300, 300, 70000, 70000);
  EXPECT_AS_LIBRARY("[%zu][%jd][%td]", size_t(12345), intmax_t(-9), ptrdiff_t(-3));
  EXPECT_AS_LIBRARY("[%*d][%-*d][%*d][%.*d][%.*d]", 6, 1, 6, 1, -6, 1, 4, 9, -1, 9);
  EXPECT_AS_LIBRARY("[%c][%3c][%-3c][%s][%.2s][%10s][%-10s][%.0s]", 'x', 'y', 'z', "text", "text", "text", "text", "text");
  EXPECT_AS_LIBRARY("100%% plain, %s", "");
}

TEST(WholeNumberFormatTest, CutsToTheBufferAndCountsTheWhole) {
  EXPECT_EQ(Own(5, "%d-%s", 1234, "abcdef"), Library(5, "%d-%s", 1234, "abcdef"));
  EXPECT_EQ(Own(1, "%d", 99), Library(1, "%d", 99));
  EXPECT_EQ(Own(0, "%d", 99), Library(0, "%d", 99));
}

TEST(WholeNumberFormatTest, OtherConversionsWriteNothing) {
  for (const char* format : {"%f", "%.2f", "%e", "%g", "%a", "%Lf", "x %p", "%n"}) EXPECT_EQ(Own(256, format, 1.5), "-1:") << format;
}

}  // namespace
}  // namespace td
