#pragma once
// What the player knows, fact by fact: every answered task counts for the unordered pair of its
// operands (3 x 7 and 7 x 3 are one fact), with its counts, its answer times and its last
// answers; and every day played, with its tasks. It only listens to the game: nothing in it
// changes a task, a grade or a reward.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace td {

enum class PracticeOutcome : int { Right = 0, Wrong = 1, TimedOut = 2 };

// How well a fact is known: never asked, being learnt, recently missed, or known.
enum class FactState : int { New = 0, Learning = 1, Shaky = 2, Mastered = 3 };
const char* FactStateName(FactState s);

// The median of answer times in ms, in seconds (the mean of the middle two when even).
std::optional<double> MedianSeconds(std::vector<int> ms);

struct PracticeAnswer {
  PracticeOutcome outcome = PracticeOutcome::Right;
  int ms = 0;  // the answer time of a right answer; 0 otherwise
  bool operator==(const PracticeAnswer&) const = default;
};

struct PracticeFact {
  int a = 0, b = 0;  // a <= b
  int asked = 0, right = 0, wrong = 0, timedOut = 0;
  int bestMs = -1;                     // the fastest right answer; -1 before the first
  std::vector<int> rightMs;            // the last right answers' times, oldest first
  std::vector<PracticeAnswer> recent;  // the last answers, oldest first

  FactState State() const;
  std::optional<double> BestSeconds() const;
  // The median of the last right answers' times (the mean of the middle two when even).
  std::optional<double> MedianSeconds() const;
  bool operator==(const PracticeFact&) const = default;
};

struct PracticeDay {
  int64_t day = 0;  // days since 1970-01-01, local
  int answered = 0, right = 0;
  bool operator==(const PracticeDay&) const = default;
};

class PracticeRecord {
 public:
  // The operands a fact may have, so the record stays bounded whatever the range was.
  static constexpr int kLowestOperand = -100, kHighestOperand = 100;
  static constexpr size_t kHistory = 5;      // right-answer times and answers kept per fact
  static constexpr int kMasteredRun = 3;     // the last answers that must all be right and quick
  static constexpr int kQuickMs = 3000;      // "within 3 seconds"
  static constexpr int kMaxMs = 86'400'000;  // a day: an answer time beyond it is held there
  static constexpr int64_t kDaysKept = 366;  // a year back from the latest day, that day included

  using Key = std::pair<int, int>;
  static Key KeyOf(int a, int b) { return a <= b ? Key{a, b} : Key{b, a}; }
  static bool InBounds(int operand) { return operand >= kLowestOperand && operand <= kHighestOperand; }

  // Counts one answered task on the day given; false (and nothing counted) when an operand lies
  // outside the bounds.
  bool Record(int a, int b, PracticeOutcome outcome, double seconds, int64_t day);

  // Null for a fact never asked.
  const PracticeFact* Find(int a, int b) const;
  FactState StateOf(int a, int b) const;
  const std::map<Key, PracticeFact>& Facts() const { return facts_; }
  // Oldest first, only days with answers, at most kDaysKept of them.
  const std::vector<PracticeDay>& Days() const { return days_; }

  // The day's tasks (zero counts for a day without any).
  PracticeDay DayOf(int64_t day) const;
  // Days in a row with answers, up to today; a streak still counts on a day not played yet, so it
  // ends only when a whole day goes by without a task.
  int Streak(int64_t today) const;

  // For the reader of a stored record: puts a fact or a day in, as it is.
  void Put(const PracticeFact& fact) { facts_[KeyOf(fact.a, fact.b)] = fact; }
  void PutDay(const PracticeDay& day);

  bool operator==(const PracticeRecord&) const = default;

 private:
  void Forget(int64_t latestDay);

  std::map<Key, PracticeFact> facts_;
  std::vector<PracticeDay> days_;
};

}  // namespace td
