/*
 * Keeps counts and a short answer history per fact and totals per day, and derives fact states,
 * medians and the day streak from them on demand. Record is where an answer enters: it updates the
 * fact, then its day through DayOf and PutDay. The day list stays sorted and without repeats,
 * which the binary searches and the streak walk rely on.
 */
#include "data/PracticeRecord.h"

#include <algorithm>
#include <cmath>

#include "data/IntMath.h"

namespace td {

namespace {
template <class T>
void KeepLastOf(std::vector<T>& list, const T& item, size_t count) {
  list.push_back(item);
  if (list.size() > count) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(count));
}
}  // namespace

const char* FactStateName(FactState s) {
  switch (s) {
    case FactState::New: return "new";
    case FactState::Learning: return "learning";
    case FactState::Shaky: return "shaky";
    case FactState::Mastered: return "mastered";
  }
  return "new";
}

// Only the last kMasteredRun answers count: one miss among them makes the fact shaky, and mastery
// needs a full run of quick right ones. An empty history with answers counted gives Learning.
FactState PracticeFact::State() const {
  if (asked == 0 && recent.empty()) return FactState::New;
  const size_t n = std::min(recent.size(), static_cast<size_t>(PracticeRecord::kMasteredRun));
  bool allQuick = n == static_cast<size_t>(PracticeRecord::kMasteredRun);
  for (size_t i = recent.size() - n; i < recent.size(); ++i) {
    if (recent[i].outcome != PracticeOutcome::Right) return FactState::Shaky;
    allQuick = allQuick && recent[i].ms <= PracticeRecord::kQuickMs;
  }
  return allQuick ? FactState::Mastered : FactState::Learning;
}

std::optional<double> PracticeFact::BestSeconds() const {
  if (bestMs < 0) return std::nullopt;
  return bestMs / 1000.0;
}

std::optional<double> MedianSeconds(std::vector<int> ms) {
  if (ms.empty()) return std::nullopt;
  std::sort(ms.begin(), ms.end());
  const size_t mid = ms.size() / 2;
  // The median of 1000, 2000, 4000 and 5000 ms is 3.0 s; the double keeps the half of an odd sum
  // and avoids int overflow.
  return (ms.size() % 2 ? ms[mid] : (ms[mid - 1] + static_cast<double>(ms[mid])) / 2) / 1000.0;
}

std::optional<double> PracticeFact::MedianSeconds() const { return td::MedianSeconds(rightMs); }

bool PracticeRecord::Record(int a, int b, PracticeOutcome outcome, double seconds, int64_t day) {
  // Refused before facts_[key], which would create an entry.
  if (!InBounds(a) || !InBounds(b)) return false;
  const Key key = KeyOf(a, b);
  PracticeFact& f = facts_[key];
  f.a = key.first;
  f.b = key.second;
  f.asked = SaturatingAdd(f.asked, 1);
  PracticeAnswer answer{outcome, 0};
  switch (outcome) {
    case PracticeOutcome::Right: {
      f.right = SaturatingAdd(f.right, 1);
      const double ms = std::isfinite(seconds) ? std::round(seconds * 1000) : 0;
      // Clamped before the cast, since converting a double beyond int is undefined.
      answer.ms = static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(kMaxMs)));
      if (f.bestMs < 0 || answer.ms < f.bestMs) f.bestMs = answer.ms;
      KeepLastOf(f.rightMs, answer.ms, kHistory);
      break;
    }
    case PracticeOutcome::Wrong: f.wrong = SaturatingAdd(f.wrong, 1); break;
    case PracticeOutcome::TimedOut: f.timedOut = SaturatingAdd(f.timedOut, 1); break;
  }
  KeepLastOf(f.recent, answer, kHistory);

  PracticeDay d = DayOf(day);
  d.answered = SaturatingAdd(d.answered, 1);
  if (outcome == PracticeOutcome::Right) d.right = SaturatingAdd(d.right, 1);
  PutDay(d);
  return true;
}

const PracticeFact* PracticeRecord::Find(int a, int b) const {
  auto it = facts_.find(KeyOf(a, b));
  return it == facts_.end() ? nullptr : &it->second;
}

FactState PracticeRecord::StateOf(int a, int b) const {
  const PracticeFact* f = Find(a, b);
  return f ? f->State() : FactState::New;
}

PracticeDay PracticeRecord::DayOf(int64_t day) const {
  auto it = std::lower_bound(days_.begin(), days_.end(), day, [](const PracticeDay& d, int64_t v) { return d.day < v; });
  if (it != days_.end() && it->day == day) return *it;
  return {day, 0, 0};
}

void PracticeRecord::PutDay(const PracticeDay& day) {
  auto it = std::lower_bound(days_.begin(), days_.end(), day.day,
                             [](const PracticeDay& d, int64_t v) { return d.day < v; });
  if (it != days_.end() && it->day == day.day)
    *it = day;
  else
    days_.insert(it, day);
  // Measured from the newest day held, not the one just put, so an old day cannot move the cutoff
  // back and may itself go at once.
  Forget(days_.back().day);
}

int PracticeRecord::Streak(int64_t today) const {
  // Today without answers yet does not break a streak: days 10 to 12 played give 3 on day 13, but
  // 0 on day 14.
  int64_t expected = DayOf(today).answered > 0 ? today : today - 1;
  int streak = 0;
  for (auto it = days_.rbegin(); it != days_.rend(); ++it) {
    if (it->day > expected) continue;  // after today: a clock that was moved back
    if (it->day != expected || it->answered <= 0) break;
    ++streak;
    --expected;
  }
  return streak;
}

void PracticeRecord::Forget(int64_t latestDay) {
  // The + 1 makes the latest day one of the kDaysKept days kept.
  auto keepFrom = std::lower_bound(days_.begin(), days_.end(), latestDay - kDaysKept + 1,
                                   [](const PracticeDay& d, int64_t v) { return d.day < v; });
  days_.erase(days_.begin(), keepFrom);
}

}  // namespace td
