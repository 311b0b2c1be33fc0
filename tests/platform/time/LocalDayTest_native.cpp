// The local calendar day of a wall-clock moment: by the process's time zone, or by an offset a
// test fixes, so that tests never depend on the machine's zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/time/CivilDate.h"
#include "platform/time/WallClock.h"

namespace td {
namespace {

// Sets TZ for the test and puts back what was there.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) previous_ = was;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous_)
      ::setenv("TZ", previous_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// 2026-12-24 20:00:00 UTC.
const DateTime kEvening = DateTime::FromUnixSeconds(1'798'142'400);
DateTime Plus(DateTime t, double hours) { return {t.ticks + static_cast<int64_t>(hours * DateTime::kTicksPerHour)}; }

TEST(LocalDayTest, TheProcesssTimeZoneDecidesWhereADayEnds) {
  struct Case {
    const char* zone;
    double hours;  // after kEvening
    const char* date;
  };
  const Case cases[] = {
      {"UTC0", 0, "2026-12-24"},   {"UTC0", 3.99, "2026-12-24"},  {"UTC0", 4, "2026-12-25"},
      {"XST-2", 1.99, "2026-12-24"}, {"XST-2", 2, "2026-12-25"},  // two hours ahead of UTC
      {"XST+10", 0, "2026-12-24"}, {"XST+10", -10.01, "2026-12-23"}, {"XST+10", 14, "2026-12-25"},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(IsoDate(WallClock().LocalDayNumber(Plus(kEvening, c.hours))), c.date) << c.zone << " " << c.hours;
  }
}

TEST(LocalDayTest, AFixedOffsetOverridesTheZoneAndMovesWithTheClock) {
  ScopedTimeZone zone("XST+10");
  WallClock clock;
  clock.Fix(kEvening);
  clock.FixUtcOffset(120);
  EXPECT_EQ(IsoDate(clock.LocalDayNumber()), "2026-12-24");
  clock.Advance(1.99);
  EXPECT_EQ(IsoDate(clock.LocalDayNumber()), "2026-12-24");
  clock.Advance(0.01);
  EXPECT_EQ(IsoDate(clock.LocalDayNumber()), "2026-12-25");
  clock.FixUtcOffset(-600);
  EXPECT_EQ(IsoDate(clock.LocalDayNumber()), "2026-12-24");
  // Before 1970 the days count down from it.
  EXPECT_EQ(IsoDate(clock.LocalDayNumber(DateTime::FromUnixSeconds(-1))), "1969-12-31");
}

TEST(LocalDayTest, MomentsBeyondTheCalendarStillHaveADay) {
  ScopedTimeZone zone("UTC0");
  WallClock clock;
  clock.Fix({0});
  clock.Advance(-1e9);  // held 10,000 years back
  EXPECT_LT(clock.LocalDayNumber(), DaysFromCivil({1, 1, 1}));
  clock.Advance(2e9);
  clock.Advance(2e9);  // 10,000 years on
  EXPECT_GT(clock.LocalDayNumber(), DaysFromCivil({9999, 12, 31}));
}

}  // namespace
}  // namespace td
