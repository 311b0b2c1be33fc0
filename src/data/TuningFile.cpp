/*
 * Reads the tuning values from JSON text and hands them to a DataSO all at once or not at all.
 * Apply parses the text and walks a table of keys, where each entry reads and checks one field of
 * a local TuningValues through Reader. Reader keeps the first error and lets later reads run on
 * with placeholder results, so the readers need few checks of their own and Apply tests once at
 * the end. Oddities that do not stop the file are gathered as warnings. The order of the table
 * counts, since the boosters are measured against a value read before them.
 */
#include "data/TuningFile.h"

#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "data/DataSO.h"
#include "data/EmbeddedAssets.h"
#include "data/Enums.h"
#include "data/JsonInput.h"
#include "data/TuningValues.h"
#include "platform/core/Resources.h"
#include "platform/core/Function.h"

namespace td {

namespace {

using ordered_json = nlohmann::ordered_json;

// Walks the document; the first problem found is the one reported.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& warnings) : warnings_(warnings) {}

  // An empty message is what stands for no error, so each problem passed to Fail needs some text.
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // Later problems are ignored, since many would merely follow from the first.
  void Fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = path + ": " + problem;
  }
  void Warn(std::string line) { warnings_.push_back(std::move(line)); }

  // Null means either that this key is missing or that something failed earlier; the error is set
  // in both cases. The pointer leads into the document and holds as long as that is alive and
  // unchanged. The key is for the lookup, the path for the message.
  const ordered_json* Field(const ordered_json& object, const std::string& key, const std::string& path) {
    if (Failed()) return nullptr;
    auto it = object.find(key);
    if (it == object.end()) {
      Fail(path, "missing");
      return nullptr;
    }
    return &*it;
  }

  // The 0 given on failure is a placeholder and may lie outside min to max. It does no harm
  // because Apply throws all the values away once an error is set.
  int Int(const ordered_json& object, const std::string& key, const std::string& path, int min, int max) {
    const ordered_json* v = Field(object, key, path);
    return v ? IntValue(*v, path, min, max) : 0;
  }

  int IntValue(const ordered_json& v, const std::string& path, int min, int max) {
    std::optional<int> n = JsonInput::Int32(v);
    // Catches a number such as 3000000000, which is whole but too large for an int; calling it
    // "not a whole number" would mislead.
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
    // Stops at the first bad element, so after a failure the list may be short and end in a
    // placeholder 0. Callers test Failed before they judge its length.
    for (size_t i = 0; i < v->size() && !Failed(); ++i)
      out.push_back(IntValue((*v)[i], path + "[" + std::to_string(i) + "]", min, max));
    return out;
  }

  std::string Text(const ordered_json& object, const std::string& key, const std::string& path) {
    const ordered_json* v = Field(object, key, path);
    if (!v) return {};
    // The type is tested first because get_ref throws when the value is not a string.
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
    // Enumerations are spelt by name in this file, whereas the save document stores numbers. The
    // message uses the key as the name of the type, which works as long as a field is called after
    // its enumeration.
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
               const Function<void(const ordered_json&, const std::string&)>& read) {
    // The key doubles as the path, so this fits lists at the top level of the document. Elements
    // are reported as, for example, boosters[2].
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
      // Unknown keys are warned of before the record is read, but the warning reaches the caller
      // only if the whole file is accepted.
      WarnUnknownKeys(item, fields, path + ".");
      read(item, path);
    }
  }

  // Every value of E once, by the key field of each record (given as the numbers of the values).
  template <class Record, class E>
  void CoversAll(const std::vector<Record>& records, E Record::*keyField, const std::string& list,
                 const std::string& keyName, int count) {
    // After a failure the list may be cut short, so there is nothing useful to check.
    if (Failed()) return;
    std::vector<E> keys;
    for (const Record& r : records) keys.push_back(r.*keyField);
    // Compares each key with those before it, so the later of two equal ones is reported: for A,
    // B, A the message names element 2.
    for (size_t i = 0; i < keys.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (keys[i] == keys[j]) {
          Fail(list + "[" + std::to_string(i) + "]", "lists " + keyName + " " + std::string(EnumName(keys[i])) +
                                                          " a second time");
          return;
        }
    // Takes the values to be 0 to count - 1 without gaps. The count is a parameter so that a list
    // may cover just the first part of an enumeration, as the skins do.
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

  // Names is a template parameter because the records pass an initializer_list and the top level
  // passes a vector.
  template <class Names>
  void WarnUnknownKeys(const ordered_json& object, const Names& known, const std::string& prefix) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool found = false;
      for (const char* k : known) found = found || it.key() == k;
      if (!found) Warn("unknown key \"" + prefix + it.key() + "\" is ignored");
    }
  }

 private:
  // The largest int means no upper limit, so the message says "at least 1" instead of showing a
  // huge number.
  static std::string RangeText(int min, int max) {
    if (max == std::numeric_limits<int>::max()) return "at least " + std::to_string(min);
    return "from " + std::to_string(min) + " to " + std::to_string(max);
  }

  std::vector<std::string>& warnings_;
  std::string error_;
};

constexpr int kNoLimit = std::numeric_limits<int>::max();

// A list of records of the file, read and checked as a whole; the values read before it are there.
template <class Record>
using ListReader = std::vector<Record> (*)(Reader& in, const ordered_json& doc, const std::string& key,
                                           const TuningValues& before);

// One key of the file: its name, the field it sets and how its value is checked.
struct TuningKey {
  // Kept as a bare pointer, so the text must live as long as the table; the macros below supply
  // string literals.
  const char* name;
  Function<void(Reader& in, const ordered_json& doc, TuningValues& v)> read;
};

// The lambda captures by value because it stays in the table long after this call and its
// parameters are gone.
TuningKey NumberKey(const char* name, int TuningValues::*field, int min, int max) {
  return {name, [=](Reader& in, const ordered_json& doc, TuningValues& v) {
            v.*field = in.Int(doc, name, name, min, max);
          }};
}

// The reader gets the values as they stand so far, and its list is stored after it returns. It can
// therefore rely on fields earlier in the table, but not on later ones or on its own.
template <class Record>
TuningKey ListKey(const char* name, std::vector<Record> TuningValues::*field, ListReader<Record> read) {
  return {name, [=](Reader& in, const ordered_json& doc, TuningValues& v) { v.*field = read(in, doc, name, v); }};
}

// The key is the field's own name, spelt once (undefined after the table: the sources build in batches).
#define TD_NUMBER(field, min, max) NumberKey(#field, &TuningValues::field, min, max)
#define TD_LIST(field, read) ListKey(#field, &TuningValues::field, read)

std::vector<BoosterData> ReadBoosters(Reader& in, const ordered_json& doc, const std::string& key,
                                      const TuningValues& v) {
  std::vector<BoosterData> boosters;
  in.Records(doc, key, {"BoosterType", "Value", "UpgradeCost"}, [&](const ordered_json& item, const std::string& at) {
    BoosterData b;
    b.BoosterType = in.Enum<BoosterType>(item, "BoosterType", at + ".BoosterType");
    b.Value = in.IntList(item, "Value", at + ".Value", 0, kNoLimit);
    // Longer lists are accepted. With boostersMaxLvl at 5, Value needs at least 5 entries and
    // UpgradeCost at least 4, as the top level has nothing to buy after it.
    if (!in.Failed() && b.Value.size() < static_cast<size_t>(v.boostersMaxLvl))
      in.Fail(at + ".Value", "has " + std::to_string(b.Value.size()) + " entries, needs one for each of the " +
                                 std::to_string(v.boostersMaxLvl) + " levels (boostersMaxLvl)");
    b.UpgradeCost = in.IntList(item, "UpgradeCost", at + ".UpgradeCost", 0, kNoLimit);
    // Failed must be tested first: if boostersMaxLvl itself was refused it is 0 here, and -1 cast
    // to size_t would be an enormous length. In an accepted file it is at least 1, which asks for
    // no prices at all.
    if (!in.Failed() && b.UpgradeCost.size() < static_cast<size_t>(v.boostersMaxLvl - 1))
      in.Fail(at + ".UpgradeCost", "has " + std::to_string(b.UpgradeCost.size()) + " entries, needs " +
                                       std::to_string(v.boostersMaxLvl - 1) + ", a price for every level but the top");
    boosters.push_back(std::move(b));
  });
  in.CoversAll(boosters, &BoosterData::BoosterType, key, "BoosterType", EnumCount<BoosterType>());
  return boosters;
}

std::vector<DifficultyData> ReadDifficulties(Reader& in, const ordered_json& doc, const std::string& key,
                                             const TuningValues&) {
  std::vector<DifficultyData> difficulties;
  in.Records(doc, key, {"DifficultyType", "WinCount", "LoseCount", "EnHitRates"},
             [&](const ordered_json& item, const std::string& at) {
               DifficultyData d;
               d.DifficultyType = in.Enum<DifficultyType>(item, "DifficultyType", at + ".DifficultyType");
               // Both counts start at 1, so a difficulty with a count of zero is refused.
               d.WinCount = in.Int(item, "WinCount", at + ".WinCount", 1, kNoLimit);
               d.LoseCount = in.Int(item, "LoseCount", at + ".LoseCount", 1, kNoLimit);
               // -1 is a threshold every roll passes, 100 one that none does.
               d.EnHitRates = in.IntList(item, "EnHitRates", at + ".EnHitRates", -1, 100);
               if (!in.Failed() && d.EnHitRates.size() > 4)
                 in.Fail(at + ".EnHitRates", "has " + std::to_string(d.EnHitRates.size()) +
                                                 " thresholds, at most 4 fit the grades from Block to X5");
               difficulties.push_back(std::move(d));
             });
  in.CoversAll(difficulties, &DifficultyData::DifficultyType, key, "DifficultyType", EnumCount<DifficultyType>());
  return difficulties;
}

std::vector<SkinData> ReadSkins(Reader& in, const ordered_json& doc, const std::string& key, const TuningValues&) {
  std::vector<SkinData> skins;
  in.Records(doc, key, {"SkinType", "SkinName", "Sprite_owned", "Sprite_locked"},
             [&](const ordered_json& item, const std::string& at) {
               SkinData s;
               s.SkinType = in.Enum<SkinType>(item, "SkinType", at + ".SkinType");
               // The enumeration has more names than the collection has skins. Names from
               // kPlainSkinCount up are refused here, and the coverage check below stops at the
               // same number, so the two must stay in step.
               if (!in.Failed() && static_cast<int>(s.SkinType) >= kPlainSkinCount)
                 in.Fail(at + ".SkinType", std::string(EnumName(s.SkinType)) +
                                               " is a shadowed variant, not a skin of the collection");
               s.SkinName = in.Text(item, "SkinName", at + ".SkinName");
               s.Sprite_owned = in.Text(item, "Sprite_owned", at + ".Sprite_owned");
               s.Sprite_locked = in.Text(item, "Sprite_locked", at + ".Sprite_locked");
               skins.push_back(std::move(s));
             });
  in.CoversAll(skins, &SkinData::SkinType, key, "SkinType", kPlainSkinCount);
  return skins;
}

std::vector<FlagSprite> ReadFlags(Reader& in, const ordered_json& doc, const std::string& key, const TuningValues&) {
  std::vector<FlagSprite> flags;
  in.Records(doc, key, {"FlagType", "Sprite"}, [&](const ordered_json& item, const std::string& at) {
    FlagSprite f;
    f.FlagType = in.Enum<FlagType>(item, "FlagType", at + ".FlagType");
    f.Sprite = in.Text(item, "Sprite", at + ".Sprite");
    flags.push_back(std::move(f));
  });
  // A flag type added to the enumeration makes the file fail until it has an entry here.
  in.CoversAll(flags, &FlagSprite::FlagType, key, "FlagType", EnumCount<FlagType>());
  return flags;
}

// Every key the file has, in the order they are read: the first problem found is the one
// reported, and the boosters' levels are counted against boostersMaxLvl read before them.
const std::vector<TuningKey>& TuningKeys() {
  // Built on the first call and shared afterwards. Being in this table makes a key required:
  // leaving it out of the file is an error, not a reason to use a default.
  static const std::vector<TuningKey> keys = {
      TD_NUMBER(roundTime_s, 1, kNoLimit),
      TD_NUMBER(answerTime_s, 1, kNoLimit),
      TD_NUMBER(block_pct, 0, 100),
      TD_NUMBER(x1_pct, 0, 100),
      TD_NUMBER(x2_pct, 0, 100),
      TD_NUMBER(x3_pct, 0, 100),
      TD_NUMBER(x5_pct, 0, 100),
      TD_NUMBER(boostersMaxLvl, 1, kNoLimit),
      TD_LIST(boosters, ReadBoosters),
      TD_LIST(difficulties, ReadDifficulties),
      TD_NUMBER(rankExpPerWin, 0, kNoLimit),
      TD_NUMBER(rankExpPerLose, 0, kNoLimit),
      TD_NUMBER(skinExpPerWin_pct, 0, kNoLimit),
      TD_NUMBER(coinsPerWin, 0, kNoLimit),
      TD_LIST(skinSprites, ReadSkins),
      TD_LIST(flagSprites, ReadFlags),
  };
  return keys;
}
#undef TD_NUMBER
#undef TD_LIST

void ReadValues(const ordered_json& doc, Reader& in, TuningValues& v) {
  // The known names come from the same table that does the reading, so a key added there is not
  // warned of as unknown.
  std::vector<const char*> names;
  for (const TuningKey& key : TuningKeys()) names.push_back(key.name);
  in.WarnUnknownKeys(doc, names, "");
  // The loop runs to the end even after a failure; the remaining reads then store zeros and empty
  // lists in v, which Apply discards.
  for (const TuningKey& key : TuningKeys()) key.read(in, doc, v);
}

// The hit slider's bands, lowest first.
struct BandField {
  const char* name;
  int TuningValues::*width;
};
#define TD_BAND(field) BandField{#field, &TuningValues::field}
// The order matters to WarnOfBands, which takes the last band as the one that reaches the top of
// the slider.
constexpr BandField kBands[] = {TD_BAND(block_pct), TD_BAND(x1_pct), TD_BAND(x2_pct), TD_BAND(x3_pct), TD_BAND(x5_pct)};
#undef TD_BAND

void WarnOfBands(const TuningValues& v, Reader& in) {
  const BandField& first = kBands[0];
  const BandField& top = kBands[std::size(kBands) - 1];
  int sum = 0;
  for (const BandField& band : kBands) sum += v.*band.width;
  // With widths 10, 20, 30, 20 and 15 the sum is 95. The warning then says that the X5 band runs
  // from 95 - 15 = 80% to the top, so it is 20 wide and not 15.
  const std::string span = std::string(first.name) + " to " + top.name + " sum to " + std::to_string(sum);
  if (sum < 100)
    in.Warn(span + ", not 100: the player's X5 band runs from " + std::to_string(sum - v.*top.width) +
            "% to the top of the hit slider, wider than " + top.name + " says");
  else if (sum > 100)
    in.Warn(span +
            ", not 100: the bands run past the top of the hit slider, and an opponent's slider can stand above it");
  // Runs whatever the sum was, so one file can get a warning about the sum and one more for each
  // narrow band.
  for (const BandField& band : kBands)
    if (v.*band.width < 2)
      in.Warn(std::string(band.name) + " is " + std::to_string(v.*band.width) +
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
  // Warnings are gathered in a local list first, so a refused file leaves the caller's list as it
  // was and reports just its error.
  std::vector<std::string> found;
  Reader in(found);
  TuningValues v;
  ReadValues(doc, in, v);
  if (in.Failed()) {
    error = in.Error();
    return false;
  }
  // Done after the Failed test, since placeholder zeros would set off warnings about bands the
  // file never described. It has to come before the copy below, because it adds to found through
  // the reader.
  WarnOfBands(v, in);
  warnings.insert(warnings.end(), found.begin(), found.end());
  // The one place where target is changed. The exits above come before it, so a refused file
  // leaves the earlier tuning in force; on success error is not touched.
  target.tuning = std::move(v);
  return true;
}

// Gives back the text alone, neither parsed nor checked here. The assets are registered before the
// load on each call.
std::optional<std::string> TuningFile::BuiltInText() {
  RegisterEmbeddedAssets();
  return Resources::LoadText("config.json");
}

}  // namespace td
