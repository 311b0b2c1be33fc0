#include "data/TuningFile.h"

#include <functional>
#include <initializer_list>
#include <limits>

#include "data/DataSO.h"
#include "data/EmbeddedAssets.h"
#include "data/Enums.h"
#include "data/JsonInput.h"
#include "platform/core/Resources.h"

namespace td {

namespace {

using ordered_json = nlohmann::ordered_json;

// Walks the document; the first problem found is the one reported.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& warnings) : warnings_(warnings) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  void Fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = path + ": " + problem;
  }
  void Warn(std::string line) { warnings_.push_back(std::move(line)); }

  const ordered_json* Field(const ordered_json& object, const std::string& key, const std::string& path) {
    if (Failed()) return nullptr;
    auto it = object.find(key);
    if (it == object.end()) {
      Fail(path, "missing");
      return nullptr;
    }
    return &*it;
  }

  int Int(const ordered_json& object, const std::string& key, const std::string& path, int min, int max) {
    const ordered_json* v = Field(object, key, path);
    return v ? IntValue(*v, path, min, max) : 0;
  }

  int IntValue(const ordered_json& v, const std::string& path, int min, int max) {
    std::optional<int> n = JsonInput::Int32(v);
    if (!n && v.is_number_integer()) {
      // A whole number past 32 bits is out of range like any other, and the limit says so.
      Fail(path, "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + JsonInput::Describe(v));
      return 0;
    }
    if (!n) {
      Fail(path, "must be a whole number, not " + JsonInput::Describe(v));
      return 0;
    }
    if (*n < min || *n > max) {
      Fail(path, "must be " + RangeText(min, max) + ", not " + std::to_string(*n));
      return 0;
    }
    return *n;
  }

  std::vector<int> IntList(const ordered_json& object, const std::string& key, const std::string& path, int min,
                           int max) {
    std::vector<int> out;
    const ordered_json* v = Field(object, key, path);
    if (!v) return out;
    if (!v->is_array()) {
      Fail(path, "must be a list of whole numbers, not " + JsonInput::Describe(*v));
      return out;
    }
    for (size_t i = 0; i < v->size() && !Failed(); ++i)
      out.push_back(IntValue((*v)[i], path + "[" + std::to_string(i) + "]", min, max));
    return out;
  }

  std::string Text(const ordered_json& object, const std::string& key, const std::string& path) {
    const ordered_json* v = Field(object, key, path);
    if (!v) return {};
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
      Fail(path, "must be a non-empty text, not " + JsonInput::Describe(*v));
      return {};
    }
    return v->get<std::string>();
  }

  template <class E>
  E Enum(const ordered_json& object, const std::string& key, const std::string& path) {
    const ordered_json* v = Field(object, key, path);
    if (!v) return E{};
    std::optional<E> e = v->is_string() ? EnumFromName<E>(v->get_ref<const std::string&>()) : std::nullopt;
    if (!e) {
      Fail(path, "must be the name of a " + key + " (such as \"" + std::string(EnumNames<E>::names[0]) +
                     "\"), not " + JsonInput::Describe(*v));
      return E{};
    }
    return *e;
  }

  // Each element of a list of records; also warns of keys the record does not have.
  void Records(const ordered_json& object, const std::string& key, std::initializer_list<const char*> fields,
               const std::function<void(const ordered_json&, const std::string&)>& read) {
    const ordered_json* v = Field(object, key, key);
    if (!v) return;
    if (!v->is_array()) {
      Fail(key, "must be a list, not " + JsonInput::Describe(*v));
      return;
    }
    for (size_t i = 0; i < v->size() && !Failed(); ++i) {
      const ordered_json& item = (*v)[i];
      const std::string path = key + "[" + std::to_string(i) + "]";
      if (!item.is_object()) {
        Fail(path, "must be an object, not " + JsonInput::Describe(item));
        return;
      }
      WarnUnknownKeys(item, fields, path + ".");
      read(item, path);
    }
  }

  // Every value of E once, by the key field of each record (given as the numbers of the values).
  template <class E>
  void CoversAll(const std::vector<E>& keys, const std::string& list, const std::string& keyName, int count) {
    if (Failed()) return;
    for (size_t i = 0; i < keys.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (keys[i] == keys[j]) {
          Fail(list + "[" + std::to_string(i) + "]", "lists " + keyName + " " + std::string(EnumName(keys[i])) +
                                                          " a second time");
          return;
        }
    for (int value = 0; value < count; ++value) {
      const E e = static_cast<E>(value);
      bool found = false;
      for (E k : keys) found = found || k == e;
      if (!found) {
        Fail(list, "has no entry for " + keyName + " " + std::string(EnumName(e)));
        return;
      }
    }
  }

  void WarnUnknownKeys(const ordered_json& object, std::initializer_list<const char*> known, const std::string& prefix) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool found = false;
      for (const char* k : known) found = found || it.key() == k;
      if (!found) Warn("unknown key \"" + prefix + it.key() + "\" is ignored");
    }
  }

 private:
  static std::string RangeText(int min, int max) {
    if (max == std::numeric_limits<int>::max()) return "at least " + std::to_string(min);
    return "from " + std::to_string(min) + " to " + std::to_string(max);
  }

  std::vector<std::string>& warnings_;
  std::string error_;
};

constexpr int kNoLimit = std::numeric_limits<int>::max();

// Everything a tuning file sets, read before any of it reaches DataSO.
struct Values {
  int roundTime_s = 0, answerTime_s = 0;
  int block_pct = 0, x1_pct = 0, x2_pct = 0, x3_pct = 0, x5_pct = 0;
  int boostersMaxLvl = 0;
  std::vector<BoosterData> boosters;
  std::vector<DifficultyData> difficulties;
  int rankExpPerWin = 0, rankExpPerLose = 0, skinExpPerWin_pct = 0, coinsPerWin = 0;
  std::vector<SkinData> skinSprites;
  std::vector<FlagSprite> flagSprites;
};

void ReadValues(const ordered_json& doc, Reader& in, Values& v) {
  in.WarnUnknownKeys(doc,
                     {"roundTime_s", "answerTime_s", "block_pct", "x1_pct", "x2_pct", "x3_pct", "x5_pct",
                      "boostersMaxLvl", "boosters", "difficulties", "rankExpPerWin", "rankExpPerLose",
                      "skinExpPerWin_pct", "coinsPerWin", "skinSprites", "flagSprites"},
                     "");
  v.roundTime_s = in.Int(doc, "roundTime_s", "roundTime_s", 1, kNoLimit);
  v.answerTime_s = in.Int(doc, "answerTime_s", "answerTime_s", 1, kNoLimit);
  v.block_pct = in.Int(doc, "block_pct", "block_pct", 0, 100);
  v.x1_pct = in.Int(doc, "x1_pct", "x1_pct", 0, 100);
  v.x2_pct = in.Int(doc, "x2_pct", "x2_pct", 0, 100);
  v.x3_pct = in.Int(doc, "x3_pct", "x3_pct", 0, 100);
  v.x5_pct = in.Int(doc, "x5_pct", "x5_pct", 0, 100);
  v.boostersMaxLvl = in.Int(doc, "boostersMaxLvl", "boostersMaxLvl", 1, kNoLimit);

  in.Records(doc, "boosters", {"BoosterType", "Value", "UpgradeCost"}, [&](const ordered_json& item, const std::string& at) {
    BoosterData b;
    b.BoosterType = in.Enum<BoosterType>(item, "BoosterType", at + ".BoosterType");
    b.Value = in.IntList(item, "Value", at + ".Value", 0, kNoLimit);
    if (!in.Failed() && b.Value.size() < static_cast<size_t>(v.boostersMaxLvl))
      in.Fail(at + ".Value", "has " + std::to_string(b.Value.size()) + " entries, needs one for each of the " +
                                 std::to_string(v.boostersMaxLvl) + " levels (boostersMaxLvl)");
    b.UpgradeCost = in.IntList(item, "UpgradeCost", at + ".UpgradeCost", 0, kNoLimit);
    if (!in.Failed() && b.UpgradeCost.size() < static_cast<size_t>(v.boostersMaxLvl - 1))
      in.Fail(at + ".UpgradeCost", "has " + std::to_string(b.UpgradeCost.size()) + " entries, needs " +
                                       std::to_string(v.boostersMaxLvl - 1) + ", a price for every level but the top");
    v.boosters.push_back(std::move(b));
  });
  std::vector<BoosterType> boosterKeys;
  for (const BoosterData& b : v.boosters) boosterKeys.push_back(b.BoosterType);
  in.CoversAll(boosterKeys, "boosters", "BoosterType", EnumCount<BoosterType>());

  in.Records(doc, "difficulties", {"DifficultyType", "WinCount", "LoseCount", "EnHitRates"},
             [&](const ordered_json& item, const std::string& at) {
               DifficultyData d;
               d.DifficultyType = in.Enum<DifficultyType>(item, "DifficultyType", at + ".DifficultyType");
               d.WinCount = in.Int(item, "WinCount", at + ".WinCount", 1, kNoLimit);
               d.LoseCount = in.Int(item, "LoseCount", at + ".LoseCount", 1, kNoLimit);
               // -1 is a threshold every roll passes, 100 one that none does.
               d.EnHitRates = in.IntList(item, "EnHitRates", at + ".EnHitRates", -1, 100);
               if (!in.Failed() && d.EnHitRates.size() > 4)
                 in.Fail(at + ".EnHitRates", "has " + std::to_string(d.EnHitRates.size()) +
                                                 " thresholds, at most 4 fit the grades from Block to X5");
               v.difficulties.push_back(std::move(d));
             });
  std::vector<DifficultyType> difficultyKeys;
  for (const DifficultyData& d : v.difficulties) difficultyKeys.push_back(d.DifficultyType);
  in.CoversAll(difficultyKeys, "difficulties", "DifficultyType", EnumCount<DifficultyType>());

  v.rankExpPerWin = in.Int(doc, "rankExpPerWin", "rankExpPerWin", 0, kNoLimit);
  v.rankExpPerLose = in.Int(doc, "rankExpPerLose", "rankExpPerLose", 0, kNoLimit);
  v.skinExpPerWin_pct = in.Int(doc, "skinExpPerWin_pct", "skinExpPerWin_pct", 0, kNoLimit);
  v.coinsPerWin = in.Int(doc, "coinsPerWin", "coinsPerWin", 0, kNoLimit);

  in.Records(doc, "skinSprites", {"SkinType", "SkinName", "Sprite_owned", "Sprite_locked"},
             [&](const ordered_json& item, const std::string& at) {
               SkinData s;
               s.SkinType = in.Enum<SkinType>(item, "SkinType", at + ".SkinType");
               if (!in.Failed() && static_cast<int>(s.SkinType) >= kPlainSkinCount)
                 in.Fail(at + ".SkinType", std::string(EnumName(s.SkinType)) +
                                               " is a shadowed variant, not a skin of the collection");
               s.SkinName = in.Text(item, "SkinName", at + ".SkinName");
               s.Sprite_owned = in.Text(item, "Sprite_owned", at + ".Sprite_owned");
               s.Sprite_locked = in.Text(item, "Sprite_locked", at + ".Sprite_locked");
               v.skinSprites.push_back(std::move(s));
             });
  std::vector<SkinType> skinKeys;
  for (const SkinData& s : v.skinSprites) skinKeys.push_back(s.SkinType);
  in.CoversAll(skinKeys, "skinSprites", "SkinType", kPlainSkinCount);

  in.Records(doc, "flagSprites", {"FlagType", "Sprite"}, [&](const ordered_json& item, const std::string& at) {
    FlagSprite f;
    f.FlagType = in.Enum<FlagType>(item, "FlagType", at + ".FlagType");
    f.Sprite = in.Text(item, "Sprite", at + ".Sprite");
    v.flagSprites.push_back(std::move(f));
  });
  std::vector<FlagType> flagKeys;
  for (const FlagSprite& f : v.flagSprites) flagKeys.push_back(f.FlagType);
  in.CoversAll(flagKeys, "flagSprites", "FlagType", EnumCount<FlagType>());
}

void WarnOfBands(const Values& v, Reader& in) {
  const int sum = v.block_pct + v.x1_pct + v.x2_pct + v.x3_pct + v.x5_pct;
  if (sum < 100)
    in.Warn("block_pct to x5_pct sum to " + std::to_string(sum) + ", not 100: the player's X5 band runs from " +
            std::to_string(sum - v.x5_pct) + "% to the top of the hit slider, wider than x5_pct says");
  else if (sum > 100)
    in.Warn("block_pct to x5_pct sum to " + std::to_string(sum) +
            ", not 100: the bands run past the top of the hit slider, and an opponent's slider can stand above it");
  const std::pair<const char*, int> bands[] = {
      {"block_pct", v.block_pct}, {"x1_pct", v.x1_pct}, {"x2_pct", v.x2_pct}, {"x3_pct", v.x3_pct}, {"x5_pct", v.x5_pct}};
  for (const auto& [name, width] : bands)
    if (width < 2)
      in.Warn(std::string(name) + " is " + std::to_string(width) +
              ": a band narrower than 2 has no room inside it for an opponent's answer");
}

}  // namespace

bool TuningFile::Apply(std::string_view text, DataSO& target, std::string& error, std::vector<std::string>& warnings) {
  ordered_json doc;
  std::string problem;
  if (!JsonInput::Parse(text, doc, problem)) {
    error = problem;
    return false;
  }
  if (!doc.is_object()) {
    error = "must be one JSON object, not " + JsonInput::Describe(doc);
    return false;
  }
  std::vector<std::string> found;
  Reader in(found);
  Values v;
  ReadValues(doc, in, v);
  if (in.Failed()) {
    error = in.Error();
    return false;
  }
  WarnOfBands(v, in);
  warnings.insert(warnings.end(), found.begin(), found.end());

  target.roundTime_s = v.roundTime_s;
  target.answerTime_s = v.answerTime_s;
  target.block_pct = v.block_pct;
  target.x1_pct = v.x1_pct;
  target.x2_pct = v.x2_pct;
  target.x3_pct = v.x3_pct;
  target.x5_pct = v.x5_pct;
  target.boostersMaxLvl = v.boostersMaxLvl;
  target.boosters = std::move(v.boosters);
  target.difficulties = std::move(v.difficulties);
  target.rankExpPerWin = v.rankExpPerWin;
  target.rankExpPerLose = v.rankExpPerLose;
  target.skinExpPerWin_pct = v.skinExpPerWin_pct;
  target.coinsPerWin = v.coinsPerWin;
  target.skinSprites = std::move(v.skinSprites);
  target.flagSprites = std::move(v.flagSprites);
  return true;
}

std::optional<std::string> TuningFile::BuiltInText() {
  RegisterEmbeddedAssets();
  return Resources::LoadText("config.json");
}

}  // namespace td
