// A damaged practice record never stops the game: it is repaired, or kept aside under a key of its
// own, with a Warning either way, and the save data beside it loads as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/PracticeDocument.h"
#include "data/SaveDocument.h"
#include "platform/time/CivilDate.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"

namespace td {
namespace {

using testing::DataWorld;

// A fixed day well after the test clock of 2023, so the history built from it does not depend on
// the time of the run.
const int64_t kDamagedDay = DaysFromCivil({2026, 12, 24});

// A record with every kind of entry: quick, slow, missed and timed-out facts over many days.
std::string RichPracticeRecord() {
  // The 60 answers fall on nine facts, so each is asked six or seven times and outgrows a history
  // of five. Six answers share a day, which gives ten days back from the newest. Wrong is tested
  // before timed out, so i = 18, which fits both, counts as wrong.
  PracticeRecord r;
  for (int i = 0; i < 60; ++i) {
    const int a = 1 + i % 9, b = 1 + (i * 7) % 9;
    const PracticeOutcome o = i % 5 == 3 ? PracticeOutcome::Wrong : i % 7 == 4 ? PracticeOutcome::TimedOut
                                                                                : PracticeOutcome::Right;
    r.Record(a, b, o, 0.5 + (i % 11) * 0.6, kDamagedDay - i / 6);
  }
  return PracticeDocument::Write(r);
}

// Copies of all that a load produced, so the checks can run after its world is gone.
struct LoadedPractice {
  PracticeRecord record;
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  std::map<std::string, std::string> store;
  Data data;
};

// Fills the store, then listens to the log, then loads; the order matters because loading reads
// the keys and reports at once. An empty saveDocument leaves the save key out, as for a new game.
LoadedPractice LoadPractice(const std::string& stored, const std::string& saveDocument = {}) {
  DataWorld world;
  if (!saveDocument.empty()) world.engine.Store().SetString("saveSlotID", saveDocument);
  world.engine.Store().SetString("practice", stored);
  LoadedPractice out;
  world.engine.Log().Subscribe([&](const std::string& message, const std::string&, LogType type) {
    // Warnings count only with the prefix of the practice record, errors from whatever source.
    if (type == LogType::Warning && message.rfind("practice record: ", 0) == 0) out.warnings.push_back(message);
    if (type == LogType::Error) out.errors.push_back(message);
  });
  world.Loaded();
  out.record = world.so().Practice();
  out.store = world.engine.Store().Values();
  out.data = world.data();
  return out;
}

// What every loaded record holds to, whatever it was read from.
void ExpectSoundRecord(const PracticeRecord& r, const std::string& what) {
  // An ASSERT that fails here ends only this helper, so the text in what has to name the case.
  for (const auto& [key, f] : r.Facts()) {
    // With the smaller operand first, 3 * 7 and 7 * 3 share one key and one entry.
    ASSERT_LE(f.a, f.b) << what;
    ASSERT_TRUE(PracticeRecord::InBounds(f.a) && PracticeRecord::InBounds(f.b)) << what;
    ASSERT_EQ(key, PracticeRecord::KeyOf(f.a, f.b)) << what;
    ASSERT_GE(f.right, 0) << what;
    ASSERT_GE(f.wrong, 0) << what;
    ASSERT_GE(f.timedOut, 0) << what;
    // The sum holds exactly, and with at least one answer required, a fact whose counts were all
    // repaired to 0 cannot stay.
    ASSERT_EQ(f.asked, f.right + f.wrong + f.timedOut) << what;
    ASSERT_GE(f.asked, 1) << what;
    ASSERT_LE(f.rightMs.size(), PracticeRecord::kHistory) << what;
    ASSERT_LE(f.recent.size(), PracticeRecord::kHistory) << what;
    // The best time may be lower than every kept one: of the times 1 to 6 the last five are kept,
    // and the best is still 1.
    for (int ms : f.rightMs) ASSERT_TRUE(ms >= f.bestMs && ms <= PracticeRecord::kMaxMs) << what;
    // -1 stands for no time at all, as 0 could be taken for a very quick answer.
    if (f.right == 0) {
      ASSERT_EQ(f.bestMs, -1) << what;
    }
  }
  ASSERT_LE(r.Days().size(), static_cast<size_t>(PracticeRecord::kDaysKept)) << what;
  for (size_t i = 0; i < r.Days().size(); ++i) {
    const PracticeDay& d = r.Days()[i];
    ASSERT_TRUE(d.answered >= 1 && d.right >= 0 && d.right <= d.answered) << what;
    if (i > 0) {
      // Strictly ascending, so no day appears twice.
      ASSERT_LT(r.Days()[i - 1].day, d.day) << what;
    }
  }
  // What was repaired is sound: written again, it reads back as it is.
  PracticeDocument::ReadResult again = PracticeDocument::Read(PracticeDocument::Write(r));
  // Checked before the repairs and the record, which mean something only for a readable text. The
  // message with front() is evaluated only on failure, when the list is not empty.
  ASSERT_TRUE(again.readable) << what;
  ASSERT_TRUE(again.repairs.empty()) << what << ": " << again.repairs.front();
  ASSERT_EQ(again.record, r) << what;
}

TEST(PracticeDamagedTest, ARecordThatIsNoRecordIsKeptAsideWithAWarningAndANewOneStarts) {
  const DateTime now = testing::kTestNow;
  Data game(now);
  // A balance other than that of a new game shows that the save was really read beside the damaged
  // record.
  game.AddCoins(1234);
  const std::string save = SaveDocument::Write(game);
  // Well-formed JSON nested 100000 deep: it has to be turned down for its depth, not for its
  // syntax.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Cut-off text, roots that are no object, a version other than 1, the deep nesting and bytes
  // that are not UTF-8 are all refused whole, not repaired.
  for (const std::string& text : {std::string("{\"facts\": [[1, 2"), std::string("[]"), std::string("\"practice\""),
                                  std::string("{\"version\": 2, \"facts\": [], \"days\": []}"), deep,
                                  std::string("\xff\xfe{}")}) {
    // Cut to 30 characters, or the deep text would put 200000 brackets into a failure message.
    const std::string what = text.substr(0, 30);
    LoadedPractice l = LoadPractice(text, save);
    EXPECT_TRUE(l.record.Facts().empty()) << what;
    ASSERT_EQ(l.warnings.size(), 1u) << what;
    EXPECT_NE(l.warnings[0].find("kept under \"practice.unreadable\""), std::string::npos) << l.warnings[0];
    EXPECT_TRUE(l.errors.empty()) << what;
    // The copy matches byte for byte, so nothing of the old record is lost when the new one is
    // written.
    EXPECT_EQ(l.store["practice.unreadable"], text) << what;
    EXPECT_EQ(l.data.Coins(), 1234) << what;
  }
}

TEST(PracticeDamagedTest, DamagedEntriesAreRepairedOrDroppedEachWithItsWarning) {
  struct Case {
    const char* name;
    const char* stored;
    const char* warning;  // a part of the first warning
    std::vector<std::vector<int>> facts;  // a, b, asked, right, wrong, timedOut, bestMs of what is left
  };
  // Repairs build on each other. A right count of 2.0 becomes 0, which leaves no answers, so the
  // fact goes. The entry 4, 3 is swapped first and only then found to repeat 3, 4; the first entry
  // wins. Where several warnings arise, the one listed is the first.
  const Case cases[] = {
      {"operands the wrong way round", R"({"version":1,"facts":[[7,3,1,1,0,0,900,[900],[900]]],"days":[]})",
       "facts[0] has its operands the wrong way round; swapped", {{3, 7, 1, 1, 0, 0, 900}}},
      {"an operand out of bounds", R"({"version":1,"facts":[[3,101,1,1,0,0,900,[900],[900]]],"days":[]})",
       "facts[0] has operands 3 and 101", {}},
      {"asked is not the sum", R"({"version":1,"facts":[[3,4,9,1,1,0,900,[900],[-1,900]]],"days":[]})",
       "facts[0].asked is 9, not the sum of the answers; set to 2", {{3, 4, 2, 1, 1, 0, 900}}},
      {"a negative count", R"({"version":1,"facts":[[3,4,1,1,-5,0,900,[900],[900]]],"days":[]})",
       "facts[0].wrong is -5, not a count; set to 0", {{3, 4, 1, 1, 0, 0, 900}}},
      {"a count with a fraction", R"({"version":1,"facts":[[3,4,2,2.0,0,0,900,[900],[900]]],"days":[]})",
       "facts[0].right is 2.0, not a count; set to 0", {}},
      {"a best time slower than a kept one", R"({"version":1,"facts":[[3,4,2,2,0,0,5000,[900,1200],[900,1200]]],"days":[]})",
       "facts[0].bestMs is 5000, slower than a kept time; set to 900", {{3, 4, 2, 2, 0, 0, 900}}},
      {"times without a right answer", R"({"version":1,"facts":[[3,4,1,0,1,0,900,[900],[-1]]],"days":[]})",
       "facts[0] has answer times but no right answer; times cleared", {{3, 4, 1, 0, 1, 0, -1}}},
      {"too long a history", R"({"version":1,"facts":[[3,4,6,6,0,0,1,[1,2,3,4,5,6],[1,2,3,4,5,6]]],"days":[]})",
       "facts[0].rightMs holds 6 entries; the last 5 kept", {{3, 4, 6, 6, 0, 0, 1}}},
      {"a repeated fact", R"({"version":1,"facts":[[3,4,1,1,0,0,9,[9],[9]],[4,3,2,0,2,0,-1,[],[-1,-1]]],"days":[]})",
       "facts[1] has its operands the wrong way round", {{3, 4, 1, 1, 0, 0, 9}}},
      {"a fact that is not a list", R"({"version":1,"facts":[{"a":3}],"days":[]})", "facts[0] is {\"a\":3}", {}},
      {"no facts at all", R"({"version":1,"days":[]})", "facts is missing; no fact kept", {}},
      {"no version", R"({"facts":[],"days":[]})", "version is missing; read as version 1", {}},
      {"a key of another kind", R"({"version":1,"facts":[],"days":[],"coins":5})", "\"coins\" is not part of", {}},
      {"a day that is no date", R"({"version":1,"facts":[],"days":[["2026-02-30",3,1]]})", "days[0] is", {}},
      {"a day with more right than answered", R"({"version":1,"facts":[],"days":[["2026-12-24",3,5]]})",
       "days[0] has more right answers than answers; set to 3", {}},
  };
  for (const Case& c : cases) {
    LoadedPractice l = LoadPractice(c.stored);
    ASSERT_FALSE(l.warnings.empty()) << c.name;
    EXPECT_NE(l.warnings[0].find(c.warning), std::string::npos) << c.name << ": " << l.warnings[0];
    // A repaired record stays in use, so no copy is put aside.
    EXPECT_EQ(l.store.count("practice.unreadable"), 0u) << c.name;
    std::vector<std::vector<int>> facts;
    for (const auto& [key, f] : l.record.Facts())
      facts.push_back({f.a, f.b, f.asked, f.right, f.wrong, f.timedOut, f.bestMs});
    EXPECT_EQ(facts, c.facts) << c.name;
    ExpectSoundRecord(l.record, c.name);
  }
}

TEST(PracticeDamagedTest, DaysOutOfOrderRepeatedOrOlderThanAYearAreSetRight) {
  LoadedPractice l = LoadPractice(R"({"version":1,"facts":[],"days":[["2026-12-24",3,1],["2026-12-20",2,2],["2026-12-24",9,9],)"
                  R"(["2025-12-23",1,1],["2025-12-24",1,0]]})");
  // The three days left are 2025-12-24, 2026-12-20 and 2026-12-24. Age is counted from the newest
  // day: 365 days back is kept, 366 is dropped.
  ASSERT_EQ(l.record.Days().size(), 3u);
  EXPECT_EQ(IsoDate(l.record.Days()[0].day), "2025-12-24");
  // Of the two entries for 2026-12-24 the first, with 3 answers, is kept and the one with 9 is
  // dropped.
  EXPECT_EQ(l.record.Days()[2].answered, 3);
  EXPECT_EQ(l.warnings.size(), 5u);  // out of order three times, a repeat, and one too old
}

TEST(PracticeDamagedTest, ThousandDamagedRecordsAllLoadSoundAndNoneChangesSilently) {
  const std::string good = RichPracticeRecord();
  // The undamaged record has to read without repairs, or the warnings below could not be put down
  // to the damage.
  ASSERT_TRUE(PracticeDocument::Read(good).repairs.empty());
  const Json parsed = *ParseJson(good);
  std::mt19937 rng(20261224);
  // A plain remainder instead of a standard distribution, whose results differ between libraries;
  // with the fixed seed a variant number names the same damage again. n must not be 0.
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  // Wrong types as well as numbers at the edges: 101 is past the operand bound, 3000000000 does
  // not fit a 32-bit int, and the last one does not fit a signed 64-bit one.
  const std::vector<Json> replacements = {Json(nullptr), Json(-1), Json(0), Json(101), Json(-2),
                                          Json(3000000000LL), Json(1.5), Json("2026-12-24"), Json("x"),
                                          Json::array(), Json::object(), Json::array({1, 2}), Json(true),
                                          Json(std::numeric_limits<uint64_t>::max())};
  // A value somewhere under the facts or the days (the version has its own cases), reached by
  // walking down at random.
  auto replaceSomewhere = [&](Json doc) {
    // Indexing by key needs an object, so another root is given back as it is.
    if (!doc.is_object()) return DumpJson(doc);
    Json* at = &doc[pick(4) == 0 ? "days" : "facts"];
    // The walk ends at a plain value, at an empty container or by a one in five chance on each
    // level, so whole lists and entries get replaced too. The test for empty comes before pick,
    // which cannot take 0.
    while ((at->is_array() || at->is_object()) && !at->empty() && pick(5) != 0) {
      if (at->is_array()) {
        at = &(*at)[pick(at->size())];
      } else {
        auto it = at->begin();
        std::advance(it, static_cast<std::ptrdiff_t>(pick(at->size())));
        at = &it.value();
      }
    }
    if (pick(10) == 0) {
      // Past the depth any reader takes, or just deeper than a record goes.
      Json deep = Json::array();
      // The depth is drawn once, in the loop's first part, and each pass puts one more list around
      // the last.
      for (int i = 0, depth = pick(2) ? 300 : 20; i < depth; ++i) deep = Json::array({deep});
      *at = deep;
    } else {
      *at = replacements[pick(replacements.size())];
    }
    return DumpJson(doc);
  };
  auto mangleBytes = [&](std::string text) {
    // Up to four changes; the loop stops once the text is empty, because there is no position left
    // to pick.
    for (int n = 1 + static_cast<int>(pick(4)); n > 0 && !text.empty(); --n) {
      const size_t at = pick(text.size());
      switch (pick(4)) {
        case 0: text[at] = static_cast<char>(rng()); break;
        case 1: text.erase(at, 1 + pick(20)); break;
        // Twelve characters that carry JSON structure or numbers, so one insertion is likely to
        // change how the text parses.
        case 2: text.insert(at, 1, "[]{},:\"-09e."[pick(12)]); break;
        default: text.resize(at); break;
      }
    }
    return text;
  };

  // Each variant raises exactly one of these. The lower limits at the end keep the test from
  // passing when the damage no longer reaches the record.
  int repaired = 0, keptAside = 0, unchanged = 0;
  for (int i = 0; i < 1000; ++i) {
    Json doc = parsed;
    std::string text = DumpJson(doc);
    // A quarter damaged byte by byte, the rest value by value.
    if (i % 4 == 0) {
      text = mangleBytes(text);
    } else {
      // The text is parsed anew before each change. Nesting put in by an earlier change can make
      // it unreadable, and then it stays as it is.
      for (int n = 1 + static_cast<int>(pick(3)); n > 0; --n)
        if (std::optional<Json> now = ParseJson(text)) text = replaceSomewhere(*now);
    }
    const std::string what = "variant " + std::to_string(i);
    LoadedPractice l = LoadPractice(text);
    ASSERT_TRUE(l.errors.empty()) << what << ": " << l.errors.front();
    ExpectSoundRecord(l.record, what);
    // Tested first, since a record kept aside also has a warning and would otherwise count as
    // repaired.
    if (l.store.count("practice.unreadable")) {
      ++keptAside;
      ASSERT_EQ(l.store["practice.unreadable"], text) << what;
      ASSERT_EQ(l.warnings.size(), 1u) << what;
    } else if (l.warnings.empty()) {
      // Taken without a word only when nothing was lost; the order of the facts means nothing.
      ++unchanged;
      Json stored = *ParseJson(text);
      // The record is written with its facts in ascending order, so the stored ones are sorted to
      // match; the days are compared in the order they have.
      std::sort(stored["facts"].begin(), stored["facts"].end());
      ASSERT_EQ(PracticeDocument::ToJson(l.record), stored) << what << ": " << text;
    } else {
      ++repaired;
    }
  }
  // The damage reached both ways out.
  EXPECT_GT(repaired, 500);
  EXPECT_GT(keptAside, 100);
  std::printf("damaged records: %d repaired, %d kept aside, %d sound after all\n", repaired, keptAside, unchanged);
}

}  // namespace
}  // namespace td
