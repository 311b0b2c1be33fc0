/*
 * Turns Data into one flat JSON object and back, mending what it can on the way in. Writing is a
 * plain copy of fields. Reading refuses text that is not a JSON object; past that point it takes
 * field after field through Repairs, which gives back either the stored value or a substitute and
 * adds a line to the result's repairs for the latter. Lists go through ReadList, which matches
 * entries by their enum key against the types the game has. Some reads feed later ones: min and
 * max are compared after both are in, and the skin types are gathered before the current skin is
 * checked.
 */
#include "data/SaveDocument.h"

#include <functional>
#include <initializer_list>
#include <limits>

#include "data/DataSO.h"
#include "data/JsonInput.h"
#include "platform/core/Function.h"

namespace td {

namespace {

using ordered_json = nlohmann::ordered_json;

// The names accepted at the top level without a remark. They match what ToJson writes and Read
// asks for, so a new field needs a place in all three; left out here, it would be read and still
// be reported as dropped.
constexpr const char* kKeys[] = {"rank",          "rankExp",           "coins",         "gems",
                                 "difficultyType", "winCount",         "loseCount",     "min",
                                 "max",           "boosterSaves",      "rewardTime",    "currSkinType",
                                 "skinSaves",     "tabs",              "isTutorialDone", "wasReviewRequested",
                                 "totalWinCount", "isBgmOn",           "isSfxOn",       "isVibroOn",
                                 "totalSessionCount", "battleStartedCount", "battleFinishedCount"};

// The lobby keeps the operand range within these bounds, with Max at least Min + 5.
constexpr int kLowestMin = 1, kHighestMax = 100, kLowestMax = 10, kNarrowestSpan = 5;
constexpr int kIntMax = std::numeric_limits<int>::max();

// Reads one value after another, noting every repair.
class Repairs {
 public:
  // Keeps a reference, so lines go straight into the caller's list, which has to outlive this
  // object.
  explicit Repairs(std::vector<std::string>& lines) : lines_(lines) {}

  // Builds one line from three parts, for example: "rank" is missing; set to 0.
  void Note(const std::string& path, const std::string& problem, const std::string& fix) {
    lines_.push_back("\"" + path + "\" " + problem + "; " + fix);
  }

  // A whole number in [min, max]; otherwise fallback, or the nearest bound when clamp is set.
  int Int(const ordered_json& object, const std::string& key, const std::string& path, int fallback, int min = 0,
          int max = kIntMax, bool clamp = false) {
    auto it = object.find(key);
    if (it == object.end()) {
      Note(path, "is missing", "set to " + std::to_string(fallback));
      return fallback;
    }
    std::optional<int> v = JsonInput::Int32(*it);
    if (!v) {
      Note(path, "is " + JsonInput::Describe(*it) + ", not a whole number of 32 bits", "set to " + std::to_string(fallback));
      return fallback;
    }
    if (*v < min || *v > max) {
      // With clamp, coins of -5 become 0 and a booster level of 7 under a top level of 4 becomes
      // 4. Without it, -5 for rank gives the fallback, whichever side of the range was missed.
      const int fixed = clamp ? (*v < min ? min : max) : fallback;
      Note(path, "is " + std::to_string(*v) + ", outside " + std::to_string(min) + " to " + std::to_string(max),
           "set to " + std::to_string(fixed));
      return fixed;
    }
    return *v;
  }

  bool Bool(const ordered_json& object, const std::string& key, const std::string& path, bool fallback) {
    auto it = object.find(key);
    const std::string fix = std::string("set to ") + (fallback ? "true" : "false");
    if (it == object.end()) {
      Note(path, "is missing", fix);
      return fallback;
    }
    if (!it->is_boolean()) {
      Note(path, "is " + JsonInput::Describe(*it) + ", not true or false", fix);
      return fallback;
    }
    return it->get<bool>();
  }

  // An enumeration stored as its number, taken only when allowed(value) holds.
  template <class E>
  E Enum(const ordered_json& object, const std::string& key, const std::string& path, E fallback,
         const Function<bool(E)>& allowed, const char* what) {
    // The line shows the fallback by its name, though the document stores the number.
    const std::string fix = "set to " + std::string(EnumName(fallback));
    auto it = object.find(key);
    if (it == object.end()) {
      Note(path, "is missing", fix);
      return fallback;
    }
    std::optional<int> v = JsonInput::Int32(*it);
    // The order matters: the number is cast only once it is known to be a value of E, so allowed
    // is not handed a number outside the enumeration.
    if (!v || !IsEnumValue<E>(*v) || !allowed(static_cast<E>(*v))) {
      Note(path, "is " + JsonInput::Describe(*it) + ", not " + what, fix);
      return fallback;
    }
    return static_cast<E>(*v);
  }

  void UnknownKeys(const ordered_json& object, std::initializer_list<const char*> known, const std::string& prefix) {
    UnknownKeys(object, known.begin(), known.end(), prefix);
  }
  void UnknownKeys(const ordered_json& object, const char* const* begin, const char* const* end,
                   const std::string& prefix) {
    // The document itself is not changed. An unknown key is lost because Data has no field for it,
    // so the next ToJson does not write it.
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool found = false;
      for (const char* const* k = begin; k != end; ++k) found = found || it.key() == *k;
      if (!found) Note(prefix + it.key(), "is not a key of the save data", "dropped");
    }
  }

 private:
  std::vector<std::string>& lines_;
};

template <class E>
bool Contains(const std::vector<E>& list, E e) {
  for (E x : list)
    if (x == e) return true;
  return false;
}

// Entries of a list of records, each read by its key field first: entries whose key is unusable
// or already seen are dropped, and every key of `wanted` left without an entry gets a default one.
template <class Record, class Key>
std::vector<Record> ReadList(const ordered_json& doc, const std::string& key, const char* keyField,
                             const std::vector<Key>& wanted, const char* what, Repairs& fix,
                             const Function<Record(const ordered_json&, const std::string&, Key)>& readEntry,
                             const Function<Record(Key)>& fresh) {
  // The result keeps the order of the document, with the missing entries after it in the order of
  // wanted. For wanted A, B, C and a document holding C, A, the list comes out as C, A, B.
  std::vector<Record> out;
  std::vector<Key> seen;
  auto it = doc.find(key);
  // A list that is absent or of another type gives one line for the whole, not one for each key;
  // an empty list passes here and gets a line for each key below.
  if (it == doc.end() || !it->is_array()) {
    fix.Note(key, it == doc.end() ? "is missing" : "is " + JsonInput::Describe(*it) + ", not a list",
             "set to the list of a new game");
    for (Key k : wanted) out.push_back(fresh(k));
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const ordered_json& item = (*it)[i];
    const std::string path = key + "[" + std::to_string(i) + "]";
    if (!item.is_object()) {
      fix.Note(path, "is " + JsonInput::Describe(item) + ", not an object", "dropped");
      continue;
    }
    auto k = item.find(keyField);
    // A missing key field and one that is no 32-bit number both leave v empty, so the next test
    // handles them together and only the wording differs.
    std::optional<int> v = k == item.end() ? std::nullopt : JsonInput::Int32(*k);
    if (!v || !IsEnumValue<Key>(*v) || !Contains(wanted, static_cast<Key>(*v))) {
      fix.Note(path + "." + keyField, k == item.end() ? "is missing" : "is " + JsonInput::Describe(*k) + ", not " + what,
               "entry dropped");
      continue;
    }
    const Key type = static_cast<Key>(*v);
    // The first entry of a type wins, even when a later one is in better shape.
    if (Contains(seen, type)) {
      fix.Note(path, "repeats " + std::string(keyField) + " " + std::string(EnumName(type)), "dropped");
      continue;
    }
    // Marked as seen before its other fields are read: an entry with a usable key stays in the
    // list whatever else is wrong with it, since readEntry repairs those fields one by one.
    seen.push_back(type);
    out.push_back(readEntry(item, path, type));
  }
  for (Key k : wanted)
    if (!Contains(seen, k)) {
      fix.Note(key, "has no entry for " + std::string(keyField) + " " + std::string(EnumName(k)), "added as in a new game");
      out.push_back(fresh(k));
    }
  return out;
}

// A new game owns Sniper with its progress at 100; the other skins start unowned at 0.
SkinSave FreshSkin(SkinType t) {
  const bool starter = t == SkinType::Sniper;
  return {t, starter, starter ? 100 : 0};
}

// Fighters is the one tab that starts unlocked.
TabData FreshTab(TabType t) { return {t, t != TabType::Fighters, 0}; }

// The file time under rewardTime.value, or fallback (the moment of loading) when it is unusable.
int64_t ReadRewardTime(const ordered_json& doc, Repairs& fix, int64_t fallback) {
  const std::string range = "0 to " + std::to_string(JsonDateTime::kMaxValue);
  auto it = doc.find("rewardTime");
  if (it == doc.end() || !it->is_object()) {
    fix.Note("rewardTime", it == doc.end() ? "is missing" : "is " + JsonInput::Describe(*it) + ", not an object",
             "set to now");
    return fallback;
  }
  fix.UnknownKeys(*it, {"value"}, "rewardTime.");
  auto v = it->find("value");
  if (v == it->end()) {
    fix.Note("rewardTime.value", "is missing", "set to now");
    return fallback;
  }
  // Read as 64 bits, unlike the other numbers of the document. A number that fits but fails
  // IsValidValue is replaced, not moved to the nearest bound.
  std::optional<int64_t> ticks = JsonInput::Int64(*v);
  if (!ticks || !JsonDateTime::IsValidValue(*ticks)) {
    fix.Note("rewardTime.value", "is " + JsonInput::Describe(*v) + ", not a file time from " + range, "set to now");
    return fallback;
  }
  return *ticks;
}

}  // namespace

// An ordered_json object keeps its keys in the order they are inserted, so the order of the
// assignments below is the order in the text. Enumerations are cast to int because Read takes them
// back as numbers; renumbering one would change the meaning of stored documents.
ordered_json SaveDocument::ToJson(const Data& d) {
  ordered_json boosterSaves = ordered_json::array();
  for (const BoosterSave& b : d.boosterSaves)
    boosterSaves.push_back(ordered_json{{"BoosterType", static_cast<int>(b.BoosterType)}, {"Level", b.Level}});
  ordered_json skinSaves = ordered_json::array();
  for (const SkinSave& s : d.skinSaves)
    skinSaves.push_back(
        ordered_json{{"SkinType", static_cast<int>(s.SkinType)}, {"IsOwned", s.IsOwned}, {"Exp", s.Exp}});
  ordered_json tabs = ordered_json::array();
  for (const TabData& t : d.tabs)
    tabs.push_back(ordered_json{{"TabType", static_cast<int>(t.TabType)}, {"Locked", t.Locked}, {"RankReq", t.RankReq}});

  ordered_json doc = ordered_json::object();
  doc["rank"] = d.rank;
  doc["rankExp"] = d.rankExp;
  doc["coins"] = d.coins;
  doc["gems"] = d.gems;
  doc["difficultyType"] = static_cast<int>(d.difficultyType);
  doc["winCount"] = d.winCount;
  doc["loseCount"] = d.loseCount;
  doc["min"] = d.min;
  doc["max"] = d.max;
  doc["boosterSaves"] = std::move(boosterSaves);
  doc["rewardTime"] = ordered_json{{"value", d.rewardTime.value}};
  doc["currSkinType"] = static_cast<int>(d.currSkinType);
  doc["skinSaves"] = std::move(skinSaves);
  doc["tabs"] = std::move(tabs);
  doc["isTutorialDone"] = d.isTutorialDone;
  doc["wasReviewRequested"] = d.wasReviewRequested;
  doc["totalWinCount"] = d.totalWinCount;
  doc["isBgmOn"] = d.isBgmOn;
  doc["isSfxOn"] = d.isSfxOn;
  doc["isVibroOn"] = d.isVibroOn;
  doc["totalSessionCount"] = d.totalSessionCount;
  doc["battleStartedCount"] = d.battleStartedCount;
  doc["battleFinishedCount"] = d.battleFinishedCount;
  return doc;
}

// Without an indent argument dump puts the whole document on a single line.
std::string SaveDocument::Write(const Data& data) { return ToJson(data).dump(); }

SaveDocument::ReadResult SaveDocument::Read(std::string_view text, const DataSO& rules, DateTime now) {
  ReadResult out;
  ordered_json doc;
  // On this exit, and the next, readable is still false and repairs is empty; the reason is in
  // problem.
  if (!JsonInput::Parse(text, doc, out.problem)) return out;
  if (!doc.is_object()) {
    out.problem = "it is " + JsonInput::Describe(doc) + ", not a JSON object";
    return out;
  }
  // From here on no field can make the document unreadable: faults end up as repairs.
  out.readable = true;
  Repairs fix(out.repairs);
  Data& d = out.data;
  // Starts from a new game at the moment now. The reward time set here serves as the fallback when
  // the stored one is read further down.
  d = Data(now);

  fix.UnknownKeys(doc, std::begin(kKeys), std::end(kKeys), "");
  d.rank = fix.Int(doc, "rank", "rank", 0);
  d.rankExp = fix.Int(doc, "rankExp", "rankExp", 0);
  // Spending checks the balance first, so no run of the game leaves a debt.
  d.coins = fix.Int(doc, "coins", "coins", 0, 0, kIntMax, true);
  d.gems = fix.Int(doc, "gems", "gems", 0, 0, kIntMax, true);
  d.difficultyType = fix.Enum<DifficultyType>(
      doc, "difficultyType", "difficultyType", DifficultyType::Normal, [](DifficultyType) { return true; },
      "a DifficultyType");
  d.winCount = fix.Int(doc, "winCount", "winCount", 0);
  d.loseCount = fix.Int(doc, "loseCount", "loseCount", 0);
  // The two bounds are checked separately first: min may be 1 to 95 and max 10 to 100. Both are
  // small by the time they are added, so the sum below cannot overflow.
  d.min = fix.Int(doc, "min", "min", 1, kLowestMin, kHighestMax - kNarrowestSpan);
  d.max = fix.Int(doc, "max", "max", 10, kLowestMax, kHighestMax);
  // A pair can fail though each half is in range: min 8 with max 12 needs 13, so both go back to 1
  // and 10. Resetting one alone could leave a range that is still too narrow.
  if (d.min + kNarrowestSpan > d.max) {
    fix.Note("min", "is " + std::to_string(d.min) + " with max " + std::to_string(d.max) +
                        ", a range narrower than " + std::to_string(kNarrowestSpan),
             "both set to those of a new game");
    d.min = 1;
    d.max = 10;
  }

  // The tuning decides which boosters the list must hold: an entry for another type is dropped,
  // and one without an entry is added at level 0.
  std::vector<BoosterType> boosterTypes;
  for (const BoosterData& b : rules.Boosters()) boosterTypes.push_back(b.BoosterType);
  // Levels count from 0, so five levels give a top level of 4. With no levels at all the top is
  // held at 0, which keeps the range passed to Int from turning upside down.
  const int topLevel = rules.BoostersMaxLvl() > 0 ? rules.BoostersMaxLvl() - 1 : 0;
  d.boosterSaves = ReadList<BoosterSave, BoosterType>(
      doc, "boosterSaves", "BoosterType", boosterTypes, "a booster of the game", fix,
      [&](const ordered_json& item, const std::string& path, BoosterType t) {
        fix.UnknownKeys(item, {"BoosterType", "Level"}, path + ".");
        // A level past the top (the top came down since) keeps the most the player had.
        return BoosterSave{t, fix.Int(item, "Level", path + ".Level", 0, 0, topLevel, true)};
      },
      [](BoosterType t) { return BoosterSave{t, 0}; });

  d.rewardTime.value = ReadRewardTime(doc, fix, d.rewardTime.value);

  // Gathered before the two reads that need it: the current skin must be one of these, and the
  // skin list is matched against them.
  std::vector<SkinType> skinTypes;
  for (const SkinData& s : rules.SkinSprites()) skinTypes.push_back(s.SkinType);
  d.currSkinType = fix.Enum<SkinType>(
      doc, "currSkinType", "currSkinType", SkinType::Sniper, [&](SkinType t) { return Contains(skinTypes, t); },
      "a skin of the collection");
  d.skinSaves = ReadList<SkinSave, SkinType>(
      doc, "skinSaves", "SkinType", skinTypes, "a skin of the collection", fix,
      [&](const ordered_json& item, const std::string& path, SkinType t) {
        fix.UnknownKeys(item, {"SkinType", "IsOwned", "Exp"}, path + ".");
        const SkinSave fresh = FreshSkin(t);
        auto owned = item.find("IsOwned");
        const bool ownedKnown = owned != item.end() && owned->is_boolean();
        // Exp is read before the flag because each can stand in for the other. With IsOwned true
        // and Exp missing, Exp becomes 100; with IsOwned missing and Exp at 120, the skin becomes
        // owned. A readable flag is kept as it is, so false with Exp 100 stays false.
        const int exp = fix.Int(item, "Exp", path + ".Exp", ownedKnown && owned->get<bool>() ? 100 : fresh.Exp);
        // A skin with its progress complete counts as owned when the flag itself is lost.
        const bool isOwned = fix.Bool(item, "IsOwned", path + ".IsOwned", fresh.IsOwned || exp >= 100);
        return SkinSave{t, isOwned, exp};
      },
      FreshSkin);

  // Fixed here and not taken from rules. A tab type outside this list is dropped from the document
  // when read.
  const std::vector<TabType> tabTypes = {TabType::Store, TabType::Quests, TabType::Fighters, TabType::Weapons,
                                         TabType::Modes};
  d.tabs = ReadList<TabData, TabType>(
      doc, "tabs", "TabType", tabTypes, "a lobby tab with a lock", fix,
      [&](const ordered_json& item, const std::string& path, TabType t) {
        fix.UnknownKeys(item, {"TabType", "Locked", "RankReq"}, path + ".");
        const TabData fresh = FreshTab(t);
        const bool locked = fix.Bool(item, "Locked", path + ".Locked", fresh.Locked);
        // The lowest int as the minimum lets negative values through, so a missing value or one
        // that is no 32-bit whole number is what gets replaced by 0.
        return TabData{t, locked, fix.Int(item, "RankReq", path + ".RankReq", 0, std::numeric_limits<int>::min())};
      },
      FreshTab);

  // A flag that is missing or not a boolean falls back to false, the sound and vibration switches
  // included.
  d.isTutorialDone = fix.Bool(doc, "isTutorialDone", "isTutorialDone", false);
  d.wasReviewRequested = fix.Bool(doc, "wasReviewRequested", "wasReviewRequested", false);
  d.totalWinCount = fix.Int(doc, "totalWinCount", "totalWinCount", 0);
  d.isBgmOn = fix.Bool(doc, "isBgmOn", "isBgmOn", false);
  d.isSfxOn = fix.Bool(doc, "isSfxOn", "isSfxOn", false);
  d.isVibroOn = fix.Bool(doc, "isVibroOn", "isVibroOn", false);
  d.totalSessionCount = fix.Int(doc, "totalSessionCount", "totalSessionCount", 0);
  d.battleStartedCount = fix.Int(doc, "battleStartedCount", "battleStartedCount", 0);
  d.battleFinishedCount = fix.Int(doc, "battleFinishedCount", "battleFinishedCount", 0);
  return out;
}

}  // namespace td
