/*
 * Checks the store of practice answers from a single fact up to its exports. Answers go in through
 * Record, stamped with a day number, and come back as facts, states, day counts and streaks, as a
 * range summary, as JSON and as CSV. Days are integers counted from 1970-01-01, so the tests pass
 * a day in and step it by arithmetic instead of reading a clock. The last test pins the conversion
 * between those numbers and ISO dates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PracticeCsv.h"
#include "data/PracticeDocument.h"
#include "data/PracticeRange.h"
#include "data/PracticeRecord.h"
#include "platform/time/CivilDate.h"

namespace td {
namespace {

constexpr PracticeOutcome kR = PracticeOutcome::Right, kW = PracticeOutcome::Wrong, kT = PracticeOutcome::TimedOut;
const int64_t kRecordDay = DaysFromCivil({2026, 12, 24});

struct ScriptedAnswer {
  PracticeOutcome outcome;
  double seconds;
};

// Answers go in oldest first and all on one day. Record must accept them, so a and b have to lie
// within -100 to 100.
PracticeRecord AnsweredRecord(int a, int b, const std::vector<ScriptedAnswer>& answers, int64_t day = kRecordDay) {
  PracticeRecord r;
  for (const ScriptedAnswer& x : answers) EXPECT_TRUE(r.Record(a, b, x.outcome, x.seconds, day));
  return r;
}

TEST(PracticeRecordTest, BothOrdersOfTheOperandsAreOneFact) {
  PracticeRecord r;
  r.Record(7, 3, kR, 1.5, kRecordDay);
  r.Record(3, 7, kW, 2, kRecordDay);
  r.Record(3, 7, kT, 10, kRecordDay);
  ASSERT_EQ(r.Facts().size(), 1u);
  const PracticeFact* f = r.Find(7, 3);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f, r.Find(3, 7));
  EXPECT_EQ(f->a, 3);
  EXPECT_EQ(f->b, 7);
  EXPECT_EQ(f->asked, 3);
  EXPECT_EQ(f->right, 1);
  EXPECT_EQ(f->wrong, 1);
  EXPECT_EQ(f->timedOut, 1);
  EXPECT_EQ(r.Find(3, 8), nullptr);
  EXPECT_EQ(r.StateOf(3, 8), FactState::New);
}

TEST(PracticeRecordTest, TimesKeepTheBestAndTheMedianOfTheLastFiveRightAnswers) {
  // Wrong answers and time-outs carry no time; the best outlives the five kept.
  PracticeRecord r = AnsweredRecord(4, 6, {{kR, 0.9}, {kR, 5}, {kW, 0.1}, {kR, 4}, {kT, 10}, {kR, 3}, {kR, 2}, {kR, 6}});
  // The right times are 0.9, 5, 4, 3, 2 and 6 s. The last five stay in the order given, so 0.9
  // drops out and survives just as the best; sorted, the five run from 2 to 6 with 4 in the
  // middle.
  const PracticeFact& f = *r.Find(4, 6);
  EXPECT_EQ(f.BestSeconds(), 0.9);
  EXPECT_EQ(f.rightMs, (std::vector<int>{5000, 4000, 3000, 2000, 6000}));
  EXPECT_EQ(f.MedianSeconds(), 4.0);
  ASSERT_EQ(f.recent.size(), PracticeRecord::kHistory);
  EXPECT_EQ(f.recent.front(), (PracticeAnswer{kR, 4000}));
  EXPECT_EQ(f.recent[1], (PracticeAnswer{kT, 0}));

  PracticeRecord even = AnsweredRecord(2, 2, {{kR, 1}, {kR, 2}, {kR, 4}, {kR, 8}});
  // With an even count the median is the mean of the middle two: (2 + 4) / 2 = 3.
  EXPECT_EQ(even.Find(2, 2)->MedianSeconds(), 3.0);
  PracticeRecord none = AnsweredRecord(2, 3, {{kW, 1}});
  EXPECT_FALSE(none.Find(2, 3)->BestSeconds());
  EXPECT_FALSE(none.Find(2, 3)->MedianSeconds());
}

TEST(PracticeRecordTest, AFactsStateFollowsItsLastThreeAnswers) {
  struct Case {
    const char* name;
    std::vector<ScriptedAnswer> answers;
    FactState state;
  };
  // Any miss among the last three gives Shaky, whatever the speed. Three right answers of at most
  // 3 s each give Mastered; what remains, too few answers or a slow one, is Learning.
  const Case cases[] = {
      {"three quick right", {{kR, 1}, {kR, 2}, {kR, 3}}, FactState::Mastered},
      {"exactly three seconds counts as quick", {{kW, 1}, {kR, 3}, {kR, 3}, {kR, 3}}, FactState::Mastered},
      {"one slow among the three", {{kR, 1}, {kR, 3.01}, {kR, 1}}, FactState::Learning},
      {"only two answers yet", {{kR, 1}, {kR, 1}}, FactState::Learning},
      {"a wrong one among the last three", {{kR, 1}, {kW, 1}, {kR, 1}}, FactState::Shaky},
      {"a time-out as the last", {{kR, 1}, {kR, 1}, {kR, 1}, {kT, 6}}, FactState::Shaky},
      {"a miss four answers back is forgotten", {{kW, 1}, {kR, 1}, {kR, 1}, {kR, 1}}, FactState::Mastered},
      {"a single wrong answer", {{kW, 1}}, FactState::Shaky},
  };
  for (const Case& c : cases) EXPECT_EQ(AnsweredRecord(5, 8, c.answers).StateOf(5, 8), c.state) << c.name;
  EXPECT_STREQ(FactStateName(FactState::Mastered), "mastered");
}

TEST(PracticeRecordTest, OperandsOutsideTheBoundsAreNotRecorded) {
  PracticeRecord r;
  EXPECT_TRUE(r.Record(-100, 100, kR, 1, kRecordDay));
  EXPECT_FALSE(r.Record(-101, 3, kR, 1, kRecordDay));
  EXPECT_FALSE(r.Record(3, 101, kR, 1, kRecordDay));
  // A refused answer leaves no trace, neither a fact nor a task in the day's count.
  EXPECT_EQ(r.Facts().size(), 1u);
  EXPECT_EQ(r.DayOf(kRecordDay).answered, 1);
}

TEST(PracticeRecordTest, AnswerTimesThatAreNoTimeAreHeldInRange) {
  // Negative and NaN become 0 ms, 1e12 s becomes kMaxMs. Converting NaN or an oversized double
  // straight to int would be undefined behaviour.
  PracticeRecord r = AnsweredRecord(2, 9, {{kR, -1}, {kR, 1e12}, {kR, std::nan("")}});
  EXPECT_EQ(r.Find(2, 9)->rightMs, (std::vector<int>{0, PracticeRecord::kMaxMs, 0}));
}

TEST(PracticeRecordTest, DaysCountTasksAndTheStreakEndsOnlyAfterADayWithout) {
  PracticeRecord r;
  // Leaves one lone day, a gap of six days, then three days in a row up to the day before
  // kRecordDay. Seen from kRecordDay - 2, the later day is ignored and the streak is 2.
  for (int64_t d : {kRecordDay - 10, kRecordDay - 3, kRecordDay - 2, kRecordDay - 1}) r.Record(2, 3, kR, 1, d);
  r.Record(2, 3, kW, 1, kRecordDay - 1);
  EXPECT_EQ(r.DayOf(kRecordDay - 1).answered, 2);
  EXPECT_EQ(r.DayOf(kRecordDay - 1).right, 1);
  EXPECT_EQ(r.DayOf(kRecordDay).answered, 0);
  struct Case {
    int64_t today;
    int streak;
  };
  // Yesterday's streak still stands today; a day without tasks ends it.
  for (const Case& c : {Case{kRecordDay - 1, 3}, Case{kRecordDay, 3}, Case{kRecordDay + 1, 0}, Case{kRecordDay - 4, 0}, Case{kRecordDay - 9, 1},
                        Case{kRecordDay - 2, 2}})
    EXPECT_EQ(r.Streak(c.today), c.streak) << IsoDate(c.today);
  r.Record(2, 3, kR, 1, kRecordDay);
  EXPECT_EQ(r.Streak(kRecordDay), 4);
}

TEST(PracticeRecordTest, DaysAreKeptForAYear) {
  PracticeRecord r;
  // Fills 800 days without a gap. The oldest are dropped, and the streak can be no longer than the
  // days kept.
  for (int64_t d = 0; d < 800; ++d) r.Record(2, 3, kR, 1, kRecordDay - 799 + d);
  ASSERT_EQ(r.Days().size(), static_cast<size_t>(PracticeRecord::kDaysKept));
  EXPECT_EQ(r.Days().back().day, kRecordDay);
  EXPECT_EQ(r.Days().front().day, kRecordDay - PracticeRecord::kDaysKept + 1);
  EXPECT_EQ(r.Streak(kRecordDay), PracticeRecord::kDaysKept);
  // A clock set back a day: that day joins in order, the later one stays.
  PracticeRecord back;
  back.Record(2, 3, kR, 1, kRecordDay);
  back.Record(2, 3, kR, 1, kRecordDay - 1);
  ASSERT_EQ(back.Days().size(), 2u);
  EXPECT_EQ(back.Days().front().day, kRecordDay - 1);
  EXPECT_EQ(back.Streak(kRecordDay - 1), 1);
}

TEST(PracticeRecordTest, WrittenAndReadBackTheRecordIsTheSame) {
  PracticeRecord r = AnsweredRecord(3, 7, {{kR, 1.234}, {kW, 1}, {kT, 6}, {kR, 2.5}, {kR, 0.75}, {kR, 9}});
  r.Record(-100, 100, kW, 1, kRecordDay - 5);
  r.Record(12, 12, kR, 0, kRecordDay - 300);
  const std::string text = PracticeDocument::Write(r);
  PracticeDocument::ReadResult read = PracticeDocument::Read(text);
  ASSERT_TRUE(read.readable) << read.problem;
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(read.repairs.empty()) << read.repairs.front();
  EXPECT_EQ(read.record, r);
  EXPECT_EQ(PracticeDocument::Write(read.record), text);
  // After the operands and counts come the best time, the right times and the last five answers.
  // In that last list a right answer is its time in ms, -1 a wrong one and -2 a time-out; the
  // first answer, 1234 ms, is already gone from it.
  EXPECT_NE(text.find("[3,7,6,4,1,1,750,[1234,2500,750,9000],[-1,-2,2500,750,9000]]"), std::string::npos) << text;
  EXPECT_NE(text.find("[\"2026-12-24\",6,4]"), std::string::npos) << text;
}

TEST(PracticeRecordTest, TheSummaryOfARangeCountsOnlyTheFactsTasksDrawFromIt) {
  PracticeRecord r;
  for (int i = 0; i < 3; ++i) r.Record(2, 3, kR, 1, kRecordDay);  // mastered
  r.Record(2, 9, kR, 4, kRecordDay);                              // learning, slow
  r.Record(2, 8, kR, 2, kRecordDay);                              // learning, quicker
  r.Record(4, 5, kW, 1, kRecordDay);                              // shaky
  r.Record(1, 6, kR, 1, kRecordDay);
  r.Record(1, 6, kW, 1, kRecordDay);                              // shaky, but half right
  r.Record(2, 10, kW, 1, kRecordDay);                             // 10 is the range's excluded end
  r.Record(0, 5, kW, 1, kRecordDay);
  const PracticeRangeSummary s = SummariseRange(r, 1, 10);
  // Operands 1 to 9 give 9 * 10 / 2 = 45 unordered pairs, asked or not. Asked is 3 + 1 + 1 + 1 + 2
  // = 8, and the right times 1, 1, 1, 1, 2, 4 have the median 1.
  EXPECT_EQ(s.facts, 45);
  EXPECT_EQ(s.mastered, 1);
  EXPECT_EQ(s.asked, 8);
  EXPECT_EQ(s.right, 6);
  EXPECT_EQ(s.medianSeconds, 1.0);
  std::vector<std::pair<int, int>> weakest;
  for (const PracticeFact* f : s.weakest) weakest.emplace_back(f->a, f->b);
  // Shaky facts come before learning ones, and the mastered 2, 3 is left out. Among the shaky the
  // lower share of right answers leads, among the learning the slower time.
  EXPECT_EQ(weakest, (std::vector<std::pair<int, int>>{{4, 5}, {1, 6}, {2, 9}, {2, 8}}));
  EXPECT_EQ(SummariseRange(PracticeRecord(), 1, 100).facts, 99 * 100 / 2);
}

TEST(PracticeRecordTest, TheCsvHasALinePerFactAndPerDay) {
  PracticeRecord r = AnsweredRecord(3, 7, {{kR, 1.25}, {kW, 1}, {kT, 6}});
  // Recorded last but listed first: facts are sorted by operands and days by date, not by order of
  // entry.
  r.Record(2, 2, kR, 2, kRecordDay - 1);
  EXPECT_EQ(PracticeCsv(r),
            "a,b,asked,right,wrong,timedOut,bestSeconds,medianSeconds,state,lastAnswers\n"
            "2,2,1,1,0,0,2.00,2.00,learning,right 2.00\n"
            "3,7,3,1,1,1,1.25,1.25,shaky,right 1.25 wrong timeout\n"
            "\n"
            "date,answered,right\n"
            "2026-12-23,1,1\n"
            "2026-12-24,3,1\n");
}

TEST(CivilDateTest, DaysAndDatesConvertBothWays) {
  struct Case {
    const char* iso;
    int64_t days;
  };
  for (const Case& c : {Case{"1970-01-01", 0}, Case{"1969-12-31", -1}, Case{"2000-02-29", 11016},
                        Case{"2026-12-24", 20811}, Case{"0001-01-01", -719162}, Case{"9999-12-31", 2932896}}) {
    EXPECT_EQ(ParseIsoDate(c.iso), c.days) << c.iso;
    EXPECT_EQ(IsoDate(c.days), c.iso);
  }
  // Fields must be padded to full width with nothing after them, and the day must exist: 2023 has
  // no 29 February.
  for (const char* bad : {"2023-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "26-12-24", "2026-12-24 ", "abcd-ef-gh", ""})
    EXPECT_FALSE(ParseIsoDate(bad)) << bad;
}

}  // namespace
}  // namespace td
