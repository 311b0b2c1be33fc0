#pragma once
// Calendar dates as whole days since 1970-01-01 (proleptic Gregorian), and their ISO form
// "2026-12-24": a day number is what the game counts streaks with, the text what it stores.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace td {

struct CivilDate {
  int64_t year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// a / b rounded down, so that moments before 1970 fall on the right day.
constexpr int64_t FloorDivide(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(int64_t days);

// "YYYY-MM-DD" for years 0 to 9999; other years are written with as many digits as they need.
std::string IsoDate(int64_t days);
// The day of an exact "YYYY-MM-DD" that names a real date (no 2023-02-30), or nothing.
std::optional<int64_t> ParseIsoDate(std::string_view text);

}  // namespace td
