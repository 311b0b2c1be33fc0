/*
 * Checks the tick arithmetic of DateTime and the two ways a WallClock can run. File times are
 * compared as whole integers, because a trip through a double could lose their last digits, while
 * spans in hours are compared as doubles. A fixed clock allows exact expectations after each move;
 * the running clock can only be held between bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Json.h"
#include "platform/time/WallClock.h"

namespace td {
namespace {

constexpr int64_t kTicksPerHour = DateTime::kTicksPerHour;

TEST(WallClockTest, FileTimesConvertBothWaysExactly) {
  // 0001-01-01, 1601-01-01 (file time 0), present day, an odd value no double holds, 9999-12-31.
  const int64_t fileTimes[] = {-DateTime::kFileTimeEpochTicks, 0, 1, 133210000000000000, 133210000000000001,
                               2650467743999999999};
  for (int64_t fileTime : fileTimes) EXPECT_EQ(DateTime::FromFileTimeUtc(fileTime).ToFileTimeUtc(), fileTime);

  // Fixed points: the Unix epoch, and 2023-02-16 06:00:00 UTC.
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ToFileTimeUtc(), 116444736000000000);
  EXPECT_EQ(DateTime::FromUnixSeconds(1676527200).ToFileTimeUtc(), 133210008000000000);
}

TEST(WallClockTest, FileTimeSurvivesJsonToTheLastDigit) {
  // Near 1.3e17 doubles lie 16 apart, so a number parsed as a double would turn the odd value into
  // its even neighbour. Both must come back as written.
  for (int64_t fileTime : {int64_t{133210000000000000}, int64_t{133210000000000001}}) {
    Json saved = {{"value", DateTime::FromFileTimeUtc(fileTime).ToFileTimeUtc()}};
    std::string error;
    std::optional<Json> parsed = ParseJson(DumpJson(saved), error);
    ASSERT_TRUE(parsed) << error;
    int64_t value = 0;
    ASSERT_TRUE(GetInt64(*parsed, "value", value, error)) << error;
    EXPECT_EQ(value, fileTime);
    EXPECT_EQ(DateTime::FromFileTimeUtc(value).ticks, fileTime + DateTime::kFileTimeEpochTicks);
  }
}

TEST(WallClockTest, HoursBetween) {
  const DateTime start = DateTime::FromFileTimeUtc(133210000000000000);
  const struct {
    int64_t ticks;
    double hours;
  } cases[] = {
      {0, 0.0},
      {kTicksPerHour * 3 / 2, 1.5},
      {-kTicksPerHour * 5 / 2, -2.5},
      {DateTime::kTicksPerSecond, 1.0 / 3600},
      {kTicksPerHour * 24 * 36525, 24.0 * 36525},  // a century
  };
  for (const auto& c : cases) {
    DateTime later{start.ticks + c.ticks};
    EXPECT_DOUBLE_EQ(HoursBetween(start, later), c.hours);
    EXPECT_DOUBLE_EQ(HoursBetween(later, start), -c.hours);
  }
}

TEST(WallClockTest, FixedClockStandsStillAndAdvancesByExactHours) {
  const DateTime at = DateTime::FromFileTimeUtc(133210000000000000);
  WallClock clock;
  clock.Fix(at);
  EXPECT_EQ(clock.UtcNow(), at);
  EXPECT_EQ(clock.UtcNow(), at);

  clock.Advance(-2.5);
  EXPECT_EQ(clock.UtcNow().ticks, at.ticks - kTicksPerHour * 5 / 2);
  clock.Advance(2.5);
  EXPECT_EQ(clock.UtcNow(), at);
  clock.Advance(0.25);
  EXPECT_EQ(clock.UtcNow().ticks, at.ticks + kTicksPerHour / 4);
  // A third of an hour is 12,000,000,000 ticks, a whole number, so three of them make one hour and
  // leave the clock 1.25 hours after its fixed moment.
  for (int i = 0; i < 3; ++i) clock.Advance(1.0 / 3);
  EXPECT_EQ(clock.UtcNow().ticks, at.ticks + kTicksPerHour / 4 + kTicksPerHour) << "thirds add up to the tick";

  // Fixing again forgets earlier moves.
  clock.Fix(at);
  EXPECT_EQ(clock.UtcNow(), at);
}

TEST(WallClockTest, AdvanceTakesAnyNumberWithoutHarm) {
  const DateTime at = DateTime::FromFileTimeUtc(133210000000000000);
  WallClock clock;
  clock.Fix(at);
  clock.Advance(std::nan(""));
  clock.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.UtcNow(), at);

  // Far moves stop at 10,000 years either way instead of overflowing.
  for (int i = 0; i < 1000; ++i) clock.Advance(1e6);
  // The loop alone asks for 1e9 hours, well past the limit of 87,660,000 (10,000 years of 8,766
  // hours), so this move must change nothing.
  clock.Advance(1e300);
  DateTime far = clock.UtcNow();
  EXPECT_GT(far, at);
  EXPECT_NEAR(HoursBetween(at, far), 10000 * 8766.0, 1.0);
  // A single move is cut to 10,000 years as well as the total. From the upper limit the first one
  // lands back on the start, and it takes a second to reach the lower limit.
  clock.Advance(-1e300);
  EXPECT_EQ(clock.UtcNow(), at);
  clock.Advance(-1e300);
  EXPECT_NEAR(HoursBetween(at, clock.UtcNow()), -10000 * 8766.0, 1.0);
}

TEST(WallClockTest, RunningClockReadsTheSystemTimePlusTheOffset) {
  WallClock clock;
  const DateTime year2020 = DateTime::FromUnixSeconds(1577836800);
  DateTime before = clock.UtcNow();
  EXPECT_GT(before, year2020);
  clock.Advance(48);
  double moved = HoursBetween(before, clock.UtcNow());
  // System time passes between the two readings, so the span is at least 48 hours; the spare hour
  // leaves room for a slow run.
  EXPECT_GE(moved, 48.0);
  EXPECT_LT(moved, 49.0);
}

}  // namespace
}  // namespace td
