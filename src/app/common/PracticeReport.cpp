/*
 * Builds the practice section afresh from the live record at each request: the facts in the
 * record's own order, today's counts and the streak. Today is read once, so the counts and the
 * streak refer to the same date.
 */
#include "app/common/PracticeReport.h"

#include "app/common/Driver.h"
#include "data/DataSO.h"
#include "platform/time/CivilDate.h"

namespace td {

namespace {
// A missing time becomes null, since 0 would read as an instant answer.
Json SecondsOrNull(std::optional<double> s) { return s ? Json(*s) : Json(nullptr); }
}  // namespace

Json PracticeState(const DataSO& dataSO) {
  const PracticeRecord& record = dataSO.Practice();
  Json facts = Json::array();
  for (const auto& [key, f] : record.Facts())
    facts.push_back({{"a", f.a},
                     {"b", f.b},
                     {"asked", f.asked},
                     {"right", f.right},
                     {"wrong", f.wrong},
                     {"timedOut", f.timedOut},
                     {"bestSeconds", SecondsOrNull(f.BestSeconds())},
                     {"medianSeconds", SecondsOrNull(f.MedianSeconds())},
                     {"state", FactStateName(f.State())}});
  const int64_t today = dataSO.PracticeToday();
  const PracticeDay day = record.DayOf(today);
  return {{"facts", std::move(facts)},
          {"today", {{"date", IsoDate(today)}, {"answered", day.answered}, {"right", day.right}}},
          {"streak", record.Streak(today)}};
}

void InstallPracticeReport(Driver& driver, const DataSO& dataSO) {
  // Captured by reference, so dataSO must outlive the section's use.
  driver.SetSection("practice", [&dataSO] { return PracticeState(dataSO); });
}

}  // namespace td
