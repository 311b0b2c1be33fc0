/*
 * Checks that numbers below 1000, negatives included, are written whole, and larger ones are cut
 * to tenths of K or M.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/FmtStr.h"

namespace td {
namespace {

TEST(FmtStr, ShortNumbersTruncateToOneDecimalAndDropAZeroDecimal) {
  // 1099 is cut to 1.0 and loses the zero; 999999 stays 999.9K instead of rounding up to 1M.
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {0, "0"},           {999, "999"},           {1000, "1K"},        {1099, "1K"},
      {1100, "1.1K"},     {15750, "15.7K"},       {999999, "999.9K"},  {1000000, "1M"},
      {1050000, "1M"},    {1099999, "1M"},        {1100000, "1.1M"},   {2590000, "2.5M"},
      {-5000, "-5000"},   {-1, "-1"},             {INT_MIN, "-2147483648"}, {INT_MAX, "2147.4M"},
      {100000, "100K"},   {100099, "100K"},       {100100, "100.1K"},
  };
  for (const auto& c : cases) EXPECT_EQ(FmtStr::GetShortNumStr(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace td
