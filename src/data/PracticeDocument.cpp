/*
 * Converts a practice record to its JSON text and back. Writing lays facts and days out as arrays
 * whose values are known by position alone. Reading refuses the whole text only when it does not
 * parse, is no object or names another version; after that it goes entry by entry, mending what it
 * can, dropping the rest and noting each such step in the result. The readers of a fact and of a
 * day note a loss themselves and return nothing, so Read just skips it.
 */
#include "data/PracticeDocument.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "platform/time/CivilDate.h"

namespace td {

namespace {

// Far above any real count, and low enough that the three of them add up inside an int.
constexpr int kMaxPracticeCount = 700'000'000;

// Nothing for a fraction, another type or a number outside [min, max]. The range is tested at 64
// bits, before the narrowing, so 4294967297 is refused instead of turning into 1.
std::optional<int> RecordInt(const Json& v, int min, int max) {
  if (!v.is_number_integer()) return std::nullopt;
  int64_t n;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // Checked before the cast: 18446744073709551615 would otherwise become -1, which passes as a
    // missing best time or a wrong answer.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    n = static_cast<int64_t>(u);
  } else {
    n = v.get<int64_t>();
  }
  if (n < min || n > max) return std::nullopt;
  return static_cast<int>(n);
}

// The value as JSON, cut to 37 bytes and three dots when over 40, so a huge list cannot swell a
// repair line.
std::string RecordValueText(const Json& v) {
  std::string text = DumpJson(v);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

class PracticeRepairs {
 public:
  explicit PracticeRepairs(std::vector<std::string>& lines) : lines_(lines) {}
  void Note(const std::string& path, const std::string& problem, const std::string& fix) {
    lines_.push_back(path + " " + problem + "; " + fix);
  }

 private:
  std::vector<std::string>& lines_;
};

// A list of at most kHistory whole numbers in [min, max], the last ones kept.
std::vector<int> ReadHistory(const Json& v, int min, int max, const std::string& path, PracticeRepairs& fix) {
  std::vector<int> out;
  if (!v.is_array()) {
    fix.Note(path, "is " + RecordValueText(v) + ", not a list", "emptied");
    return out;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (std::optional<int> n = RecordInt(v[i], min, max))
      out.push_back(*n);
    else
      fix.Note(path + "[" + std::to_string(i) + "]", "is " + RecordValueText(v[i]) + ", not a whole number from " +
                                                         std::to_string(min) + " to " + std::to_string(max),
               "dropped");
  }
  if (out.size() > PracticeRecord::kHistory) {
    fix.Note(path, "holds " + std::to_string(out.size()) + " entries", "the last " +
                                                                          std::to_string(PracticeRecord::kHistory) + " kept");
    out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(PracticeRecord::kHistory));
  }
  return out;
}

// Only a wrong shape, unusable operands or a total of no answers cost the whole fact; other faults
// are mended in place. The counts come first, because the total and the last check of the times
// depend on them.
std::optional<PracticeFact> ReadFact(const Json& v, const std::string& path, PracticeRepairs& fix) {
  if (!v.is_array() || v.size() != 9) {
    fix.Note(path, "is " + RecordValueText(v) + ", not a list of the nine values of a fact", "dropped");
    return std::nullopt;
  }
  const std::optional<int> a = RecordInt(v[0], PracticeRecord::kLowestOperand, PracticeRecord::kHighestOperand);
  const std::optional<int> b = RecordInt(v[1], PracticeRecord::kLowestOperand, PracticeRecord::kHighestOperand);
  if (!a || !b) {
    fix.Note(path, "has operands " + RecordValueText(v[0]) + " and " + RecordValueText(v[1]) + ", not two whole numbers from " +
                       std::to_string(PracticeRecord::kLowestOperand) + " to " +
                       std::to_string(PracticeRecord::kHighestOperand),
             "dropped");
    return std::nullopt;
  }
  PracticeFact f;
  // Held in ascending order, so [7, 3, ...] and [3, 7, ...] name the same fact and Read can spot
  // the repeat.
  f.a = std::min(*a, *b);
  f.b = std::max(*a, *b);
  if (*a > *b) fix.Note(path, "has its operands the wrong way round", "swapped");
  const char* countNames[] = {"right", "wrong", "timedOut"};
  int* counts[] = {&f.right, &f.wrong, &f.timedOut};
  for (int i = 0; i < 3; ++i) {
    const std::optional<int> n = RecordInt(v[3 + i], 0, kMaxPracticeCount);
    if (!n) fix.Note(path + "." + countNames[i], "is " + RecordValueText(v[3 + i]) + ", not a count", "set to 0");
    *counts[i] = n.value_or(0);
  }
  // The three counts decide and the stored total is only compared: 5, 2 and 1 give 8 even if the
  // text says 9. An unusable total compares unequal too, so it is noted.
  f.asked = f.right + f.wrong + f.timedOut;
  if (RecordInt(v[2], 0, std::numeric_limits<int>::max()) != f.asked)
    fix.Note(path + ".asked", "is " + RecordValueText(v[2]) + ", not the sum of the answers", "set to " + std::to_string(f.asked));
  // Also reached when bad counts were just set to 0.
  if (f.asked == 0) {
    fix.Note(path, "was never answered", "dropped");
    return std::nullopt;
  }

  f.rightMs = ReadHistory(v[7], 0, PracticeRecord::kMaxMs, path + ".rightMs", fix);
  std::vector<int> recent = ReadHistory(v[8], PracticeDocument::kTimedOutCode, PracticeRecord::kMaxMs,
                                        path + ".recent", fix);
  // The lower bound of kTimedOutCode let both negative codes through, so a code below 0 here is -1
  // or -2, and 0 itself is a right answer.
  for (int code : recent) {
    if (code >= 0)
      f.recent.push_back({PracticeOutcome::Right, code});
    else
      f.recent.push_back({code == PracticeDocument::kWrongCode ? PracticeOutcome::Wrong : PracticeOutcome::TimedOut, 0});
  }

  // The best time is never slower than a time still kept, and there is none without a right answer.
  int best = -1;
  for (int ms : f.rightMs) best = best < 0 ? ms : std::min(best, ms);
  for (const PracticeAnswer& r : f.recent)
    if (r.outcome == PracticeOutcome::Right) best = best < 0 ? r.ms : std::min(best, r.ms);
  const std::optional<int> stored = RecordInt(v[6], -1, PracticeRecord::kMaxMs);
  // A stored best faster than the kept times stands, since its answer may have left the history:
  // 900 with 1500 kept stays 900, while 2000 or -1 becomes 1500.
  f.bestMs = stored.value_or(best);
  if (!stored)
    fix.Note(path + ".bestMs", "is " + RecordValueText(v[6]) + ", not a time in ms or -1", "set to " + std::to_string(f.bestMs));
  if (best >= 0 && (f.bestMs < 0 || f.bestMs > best)) {
    fix.Note(path + ".bestMs", "is " + std::to_string(f.bestMs) + ", slower than a kept time", "set to " + std::to_string(best));
    f.bestMs = best;
  }
  // Must follow the step above. With no right answer counted, a best of -1 and 1800 only in
  // recent, that step lifts the best to 1800, and this one then sees it and removes the right
  // answers everywhere.
  if (f.right == 0 && (f.bestMs >= 0 || !f.rightMs.empty())) {
    fix.Note(path, "has answer times but no right answer", "times cleared");
    f.bestMs = -1;
    f.rightMs.clear();
    std::erase_if(f.recent, [](const PracticeAnswer& r) { return r.outcome == PracticeOutcome::Right; });
  }
  return f;
}

// The shape is tested again for each value because the indexing needs a list of three. A day with
// 0 answers is refused, as a listed day is one that was played.
std::optional<PracticeDay> ReadDay(const Json& v, const std::string& path, PracticeRepairs& fix) {
  std::optional<int64_t> day;
  if (v.is_array() && v.size() == 3 && v[0].is_string()) day = ParseIsoDate(v[0].get_ref<const std::string&>());
  const std::optional<int> answered = v.is_array() && v.size() == 3 ? RecordInt(v[1], 1, kMaxPracticeCount) : std::nullopt;
  const std::optional<int> right = v.is_array() && v.size() == 3 ? RecordInt(v[2], 0, kMaxPracticeCount) : std::nullopt;
  if (!day || !answered || !right) {
    fix.Note(path, "is " + RecordValueText(v) + ", not [\"YYYY-MM-DD\", answered, right] of a day played", "dropped");
    return std::nullopt;
  }
  PracticeDay d{*day, *answered, *right};
  if (d.right > d.answered) {
    fix.Note(path, "has more right answers than answers", "set to " + std::to_string(d.answered));
    d.right = d.answered;
  }
  return d;
}

}  // namespace

Json PracticeDocument::ToJson(const PracticeRecord& record) {
  Json facts = Json::array();
  for (const auto& [key, f] : record.Facts()) {
    // The outcome is folded into the number, so a right answer in 1800 ms, a wrong one and a
    // time-out become [1800, -1, -2].
    Json recent = Json::array();
    for (const PracticeAnswer& r : f.recent)
      recent.push_back(r.outcome == PracticeOutcome::Right ? r.ms
                       : r.outcome == PracticeOutcome::Wrong ? kWrongCode
                                                             : kTimedOutCode);
    facts.push_back(Json::array({f.a, f.b, f.asked, f.right, f.wrong, f.timedOut, f.bestMs, f.rightMs, recent}));
  }
  Json days = Json::array();
  for (const PracticeDay& d : record.Days()) days.push_back(Json::array({IsoDate(d.day), d.answered, d.right}));
  Json doc = Json::object();
  doc["version"] = kVersion;
  doc["facts"] = std::move(facts);
  doc["days"] = std::move(days);
  return doc;
}

std::string PracticeDocument::Write(const PracticeRecord& record) { return DumpJson(ToJson(record)); }

PracticeDocument::ReadResult PracticeDocument::Read(std::string_view text) {
  ReadResult out;
  std::string error;
  std::optional<Json> doc = ParseJson(text, error);
  if (!doc) {
    out.problem = "it is not JSON (" + error + ")";
    return out;
  }
  if (!doc->is_object()) {
    out.problem = "it is " + RecordValueText(*doc) + ", not an object";
    return out;
  }
  auto version = doc->find("version");
  // A missing version is let through, but one that is present must be the whole number 1:
  // RecordInt gives nothing for a string or for 2, and nothing is unequal to kVersion.
  if (version != doc->end() && RecordInt(*version, kVersion, kVersion) != kVersion) {
    out.problem = "its version is " + RecordValueText(*version) + ", not " + std::to_string(kVersion);
    return out;
  }
  out.readable = true;
  PracticeRepairs fix(out.repairs);
  if (version == doc->end()) fix.Note("version", "is missing", "read as version " + std::to_string(kVersion));
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "version" && it.key() != "facts" && it.key() != "days")
      fix.Note("\"" + it.key() + "\"", "is not part of a practice record", "dropped");

  auto facts = doc->find("facts");
  if (facts == doc->end() || !facts->is_array()) {
    fix.Note("facts", facts == doc->end() ? "is missing" : "is " + RecordValueText(*facts) + ", not a list", "no fact kept");
  } else {
    for (size_t i = 0; i < facts->size(); ++i) {
      const std::string path = "facts[" + std::to_string(i) + "]";
      std::optional<PracticeFact> f = ReadFact((*facts)[i], path, fix);
      if (!f) continue;
      // The first of two entries for a fact wins; their counts are not added up.
      if (out.record.Find(f->a, f->b)) {
        fix.Note(path, "repeats the fact " + std::to_string(f->a) + " x " + std::to_string(f->b), "dropped");
        continue;
      }
      out.record.Put(*f);
    }
  }

  auto days = doc->find("days");
  if (days == doc->end() || !days->is_array()) {
    fix.Note("days", days == doc->end() ? "is missing" : "is " + RecordValueText(*days) + ", not a list", "no day kept");
  } else {
    std::set<int64_t> seen;
    int64_t latest = std::numeric_limits<int64_t>::min();
    // Held back until the latest day is known, because the cutoff hangs on it and entries may be
    // out of order.
    std::vector<PracticeDay> read;
    for (size_t i = 0; i < days->size(); ++i) {
      const std::string path = "days[" + std::to_string(i) + "]";
      std::optional<PracticeDay> d = ReadDay((*days)[i], path, fix);
      if (!d) continue;
      if (!seen.insert(d->day).second) {
        fix.Note(path, "repeats the day " + IsoDate(d->day), "dropped");
        continue;
      }
      if (d->day < latest) fix.Note(path, "comes after a later day", "put in order");
      latest = std::max(latest, d->day);
      read.push_back(*d);
    }
    size_t older = 0;
    for (const PracticeDay& d : read) {
      // The same cutoff as in PutDay, which drops old days without a word; testing here lets them
      // be counted and reported.
      if (d.day <= latest - PracticeRecord::kDaysKept) {
        ++older;
        continue;
      }
      out.record.PutDay(d);
    }
    if (older > 0)
      fix.Note("days", "holds " + std::to_string(older) + " more than a year before the latest", "those dropped");
  }
  return out;
}

}  // namespace td
