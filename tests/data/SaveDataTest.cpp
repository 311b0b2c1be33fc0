/*
 * Checks how a saved game is read, repaired and written back. The usual path is to put a document
 * under saveSlotID, run LoadData, and compare the log lines, the resulting Data and the store.
 * Three outcomes are told apart: a valid document loads silently and saves to the same bytes, a
 * damaged field costs a warning and a replacement value, and text that cannot be read costs an
 * error and starts a new game, with a copy set aside unless it is empty. Messages are compared
 * word for word, so rewording one in the loader breaks these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "data/CSVReader.h"
#include "data/DataTestSupport.h"
#include "data/JsonInput.h"
#include "data/SaveDocument.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"

namespace td {
namespace {

using nlohmann::ordered_json;

// Reads from the fixtures folder beside this source, so the source tree must be there when the
// tests run. Binary mode keeps the bytes as stored, and trailing line ends are cut because a saved
// document has none. A missing file gives an empty string, which then fails the comparison or the
// parse.
std::string Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Collects what the engine logs from this object's construction on. The subscription holds this
// and is not withdrawn here, so the object must stay in place, and the engine must not log after
// it is gone.
struct LogCapture {
  std::vector<std::pair<LogType, std::string>> entries;
  explicit LogCapture(Engine& engine) {
    engine.Log().Subscribe([this](const std::string& m, const std::string&, LogType t) { entries.push_back({t, m}); });
  }
  std::vector<std::string> Of(LogType type) const {
    std::vector<std::string> out;
    for (const auto& [t, m] : entries)
      if (t == type) out.push_back(m);
    return out;
  }
};

// A store that counts how often it was asked to write to storage.
struct CountingStore : KeyValueStore {
  int saves = 0;
  // Reports success without storing anything; the values stay readable through GetString of the
  // base class.
  bool WriteToStorage() override {
    ++saves;
    return true;
  }
};

TEST(SaveData, EmptyStoreGivesTheFreshDocumentAndItRoundTripsByteForByte) {
  testing::DataWorld w;
  LogCapture log(w.engine);
  auto* store = new CountingStore;
  // The engine takes ownership, so the raw pointer is valid only while this store stays installed.
  w.engine.SetStore(std::unique_ptr<KeyValueStore>(store));
  w.so().LoadData();
  w.so().SaveData();
  // Loading from an empty store writes nothing: the one write is that of SaveData.
  EXPECT_EQ(store->saves, 1);
  const std::string first = store->GetString("saveSlotID");
  EXPECT_EQ(first, Fixture("fresh_save.json"));

  // Another run loads it back (an hour later) and saves the same bytes.
  w.engine.Wall().Advance(1.0);
  // Unlike w.so(), this second object gets its tuning data by hand, and needs it before it loads.
  // Were the reward time set to the present instead of read back, the hour's advance would change
  // the saved bytes.
  DataSO again(w.engine);
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(TuningFile::Apply(testing::TuningText(), again, error, warnings));
  again.LoadData();
  again.SaveData();
  EXPECT_EQ(store->GetString("saveSlotID"), first);
  EXPECT_TRUE(log.entries.empty()) << log.entries.front().second;
}

// Every field away from its default, lists in an order of their own, and file times that a
// double could not hold.
ordered_json PlayedDocument() {
  // Starting from the fixture keeps the keys in the order in which they are saved. ordered_json
  // preserves that order, and the byte comparisons rely on it.
  ordered_json doc = ordered_json::parse(Fixture("fresh_save.json"));
  doc["rank"] = 7;
  doc["rankExp"] = 12;
  doc["coins"] = 40;
  doc["gems"] = 2147483647;
  doc["difficultyType"] = 5;
  doc["winCount"] = 9;
  doc["loseCount"] = 1;
  // A range 5 wide is the narrowest accepted. The repair cases build on this min of 95.
  doc["min"] = 95;
  doc["max"] = 100;
  // The types are 2 for Coins, 0 for Health and 1 for Damage; the repair cases address these
  // entries by position.
  doc["boosterSaves"] = ordered_json::parse(R"([{"BoosterType":2,"Level":9},{"BoosterType":0,"Level":3},{"BoosterType":1,"Level":0}])");
  // At this size neighbouring doubles are 16 apart, so this odd number comes back intact only
  // through a 64-bit integer.
  doc["rewardTime"]["value"] = 133444736123456789LL;
  doc["currSkinType"] = 9;
  // The 250 is what lets a repair case below restore a lost IsOwned as true.
  doc["skinSaves"][3] = ordered_json::parse(R"({"SkinType":2,"IsOwned":true,"Exp":250})");
  std::swap(doc["skinSaves"][1], doc["skinSaves"][8]);
  doc["skinSaves"][0]["IsOwned"] = false;
  doc["tabs"][0]["Locked"] = false;
  doc["tabs"][4]["RankReq"] = -12;
  std::swap(doc["tabs"][0], doc["tabs"][2]);
  doc["isTutorialDone"] = true;
  doc["wasReviewRequested"] = true;
  doc["totalWinCount"] = 1234;
  doc["isBgmOn"] = true;
  doc["isSfxOn"] = true;
  doc["isVibroOn"] = true;
  doc["totalSessionCount"] = 55;
  doc["battleStartedCount"] = 70;
  doc["battleFinishedCount"] = 69;
  return doc;
}

TEST(SaveData, ValidDocumentsLoadUnchanged) {
  // Lambdas called on the spot derive the second and third documents: the reward time at its upper
  // end, then at its lower end together with the operand range of a new game.
  const std::vector<ordered_json> docs = {
      PlayedDocument(),
      [] {
        ordered_json d = PlayedDocument();
        d["rewardTime"]["value"] = 2650467743999999999LL;  // the last moment of year 9999
        return d;
      }(),
      [] {
        ordered_json d = PlayedDocument();
        d["rewardTime"]["value"] = 0;
        d["min"] = 1;
        d["max"] = 6 + 4;
        return d;
      }(),
  };
  for (const ordered_json& doc : docs) {
    testing::DataWorld w;
    LogCapture log(w.engine);
    const std::string text = doc.dump();
    w.engine.Store().SetString("saveSlotID", text);
    w.so().LoadData();
    EXPECT_TRUE(log.entries.empty()) << log.entries.front().second;
    EXPECT_EQ(w.data().RewardTime().value, doc["rewardTime"]["value"].get<int64_t>());
    w.so().SaveData();
    EXPECT_EQ(w.engine.Store().GetString("saveSlotID"), text);
  }
}

TEST(SaveData, BadFieldsAreRepairedOneByOneAndTheRestKept) {
  const int64_t now = JsonDateTime::FromDateTime(testing::kTestNow).value;
  // damage spoils a PlayedDocument, check reads the outcome, and warnings are the expected lines
  // in order, without their prefix. A value of the wrong type falls back to a default, but a
  // whole-number level is moved to the nearest end: 12 to 9, -1 to 0. The owned flag is rebuilt
  // from progress, so with Exp 250 it becomes true. Entries missing from a list are appended at
  // its end, which is why some checks look at the last position.
  const struct {
    const char* what;
    std::function<void(ordered_json&)> damage;
    std::function<void(const Data&)> check;
    std::vector<std::string> warnings;
  } cases[] = {
      {"missing number", [](ordered_json& d) { d.erase("coins"); }, [](const Data& d) { EXPECT_EQ(d.Coins(), 0); },
       {"\"coins\" is missing; set to 0"}},
      {"number as text", [](ordered_json& d) { d["rank"] = "5"; }, [](const Data& d) { EXPECT_EQ(d.Rank(), 0); },
       {"\"rank\" is \"5\", not a whole number of 32 bits; set to 0"}},
      {"negative rank", [](ordered_json& d) { d["rank"] = -3; }, [](const Data& d) { EXPECT_EQ(d.Rank(), 0); },
       {"\"rank\" is -3, outside 0 to 2147483647; set to 0"}},
      {"negative coins", [](ordered_json& d) { d["coins"] = -5; }, [](const Data& d) { EXPECT_EQ(d.Coins(), 0); },
       {"\"coins\" is -5, outside 0 to 2147483647; set to 0"}},
      {"negative gems", [](ordered_json& d) { d["gems"] = INT_MIN; }, [](const Data& d) { EXPECT_EQ(d.Gems(), 0); },
       {"\"gems\" is -2147483648, outside 0 to 2147483647; set to 0"}},
      {"past 32 bits", [](ordered_json& d) { d["gems"] = 1LL << 40; }, [](const Data& d) { EXPECT_EQ(d.Gems(), 0); },
       {"\"gems\" is 1099511627776, not a whole number of 32 bits; set to 0"}},
      {"fraction", [](ordered_json& d) { d["totalWinCount"] = 2.5; },
       [](const Data& d) { EXPECT_EQ(d.TotalWinCount(), 0); },
       {"\"totalWinCount\" is 2.5, not a whole number of 32 bits; set to 0"}},
      {"unknown difficulty", [](ordered_json& d) { d["difficultyType"] = 9; },
       [](const Data& d) { EXPECT_EQ(d.DifficultyType(), DifficultyType::Normal); },
       {"\"difficultyType\" is 9, not a DifficultyType; set to Normal"}},
      {"operand bound too high", [](ordered_json& d) { d["max"] = 500; },
       [](const Data& d) {
         // One repair leads to another: max 500 becomes 10, min 95 then lies above it, and both
         // bounds fall back.
         EXPECT_EQ(d.Min(), 1);
         EXPECT_EQ(d.Max(), 10);
       },
       {"\"max\" is 500, outside 10 to 100; set to 10", "\"min\" is 95 with max 10, a range narrower than 5; both set to those of a new game"}},
      {"operand range too narrow", [](ordered_json& d) { d["min"] = 50, d["max"] = 52; },
       [](const Data& d) {
         // Neither number draws a warning by itself, but 52 - 50 = 2 is less than 5.
         EXPECT_EQ(d.Min(), 1);
         EXPECT_EQ(d.Max(), 10);
       },
       {"\"min\" is 50 with max 52, a range narrower than 5; both set to those of a new game"}},
      {"level past the top", [](ordered_json& d) { d["boosterSaves"][1]["Level"] = 12; },
       [](const Data& d) { EXPECT_EQ(d.BoosterSaves()[1], (BoosterSave{BoosterType::Health, 9})); },
       {"\"boosterSaves[1].Level\" is 12, outside 0 to 9; set to 9"}},
      {"level below 0", [](ordered_json& d) { d["boosterSaves"][1]["Level"] = -1; },
       [](const Data& d) { EXPECT_EQ(d.BoosterSaves()[1].Level, 0); },
       {"\"boosterSaves[1].Level\" is -1, outside 0 to 9; set to 0"}},
      {"booster missing", [](ordered_json& d) { d["boosterSaves"].erase(0); },
       [](const Data& d) {
         // Guards the index below against a short list. ASSERT_EQ leaves just this lambda, not the
         // test.
         ASSERT_EQ(d.BoosterSaves().size(), 3u);
         // Coins had level 9 at position 0; the entry added in its place stands last and starts at
         // 0.
         EXPECT_EQ(d.BoosterSaves()[2], (BoosterSave{BoosterType::Coins, 0}));
       },
       {"\"boosterSaves\" has no entry for BoosterType Coins; added as in a new game"}},
      {"booster twice", [](ordered_json& d) { d["boosterSaves"][2]["BoosterType"] = 2; },
       [](const Data& d) {
         ASSERT_EQ(d.BoosterSaves().size(), 3u);
         // The first entry for a type wins, so Coins keeps its 9. The repeated one had been
         // Damage, which is therefore missing and added anew.
         EXPECT_EQ(d.BoosterSaves()[0], (BoosterSave{BoosterType::Coins, 9}));
         EXPECT_EQ(d.BoosterSaves()[2], (BoosterSave{BoosterType::Damage, 0}));
       },
       {"\"boosterSaves[2]\" repeats BoosterType Coins; dropped",
        "\"boosterSaves\" has no entry for BoosterType Damage; added as in a new game"}},
      {"unknown booster", [](ordered_json& d) { d["boosterSaves"][0]["BoosterType"] = 7; },
       [](const Data& d) { EXPECT_EQ(d.BoosterSaves()[2], (BoosterSave{BoosterType::Coins, 0})); },
       {"\"boosterSaves[0].BoosterType\" is 7, not a booster of the game; entry dropped",
        "\"boosterSaves\" has no entry for BoosterType Coins; added as in a new game"}},
      {"list of the wrong type", [](ordered_json& d) { d["boosterSaves"] = "x"; },
       [](const Data& d) { EXPECT_EQ(d.BoosterSaves().size(), 3u); },
       {"\"boosterSaves\" is \"x\", not a list; set to the list of a new game"}},
      {"reward time as a double", [](ordered_json& d) { d["rewardTime"]["value"] = 1.3e17; },
       [now](const Data& d) { EXPECT_EQ(d.RewardTime().value, now); },
       {"\"rewardTime.value\" is 1.3e+17, not a file time from 0 to 2650467743999999999; set to now"}},
      {"reward time before 1601", [](ordered_json& d) { d["rewardTime"]["value"] = -1; },
       [now](const Data& d) { EXPECT_EQ(d.RewardTime().value, now); },
       {"\"rewardTime.value\" is -1, not a file time from 0 to 2650467743999999999; set to now"}},
      {"reward time bare", [](ordered_json& d) { d["rewardTime"] = 133444736000000000LL; },
       [now](const Data& d) { EXPECT_EQ(d.RewardTime().value, now); },
       {"\"rewardTime\" is 133444736000000000, not an object; set to now"}},
      {"shadowed skin chosen", [](ordered_json& d) { d["currSkinType"] = 15; },
       [](const Data& d) { EXPECT_EQ(d.CurrSkinType(), SkinType::Sniper); },
       {"\"currSkinType\" is 15, not a skin of the collection; set to Sniper"}},
      {"skin missing", [](ordered_json& d) { d["skinSaves"].erase(5); },
       [](const Data& d) {
         ASSERT_EQ(d.SkinSaves().size(), 10u);
         // Removing position 5 moves the later skins up by one, and Knight comes back at the end,
         // not owned.
         EXPECT_EQ(d.SkinSaves()[9], (SkinSave{SkinType::Knight, false, 0}));
       },
       {"\"skinSaves\" has no entry for SkinType Knight; added as in a new game"}},
      {"skin flag lost with its progress complete", [](ordered_json& d) { d["skinSaves"][3]["IsOwned"] = "yes"; },
       [](const Data& d) { EXPECT_EQ(d.SkinSaves()[3], (SkinSave{SkinType::Secretary, true, 250})); },
       {"\"skinSaves[3].IsOwned\" is \"yes\", not true or false; set to true"}},
      {"negative progress", [](ordered_json& d) { d["skinSaves"][4]["Exp"] = -5; },
       [](const Data& d) { EXPECT_EQ(d.SkinSaves()[4].Exp, 0); },
       {"\"skinSaves[4].Exp\" is -5, outside 0 to 2147483647; set to 0"}},
      {"lobby tab", [](ordered_json& d) { d["tabs"][1]["TabType"] = 0; },
       [](const Data& d) {
         // The entry turned into type 0 had been Quests; its replacement is locked, as in a new
         // game.
         ASSERT_EQ(d.GetTabLockStatus(TabType::Quests), true);
         EXPECT_EQ(d.GetTabLockStatus(TabType::Store), false);
       },
       {"\"tabs[1].TabType\" is 0, not a lobby tab with a lock; entry dropped",
        "\"tabs\" has no entry for TabType Quests; added as in a new game"}},
      {"lock as a number", [](ordered_json& d) { d["tabs"][0]["Locked"] = 1; },
       [](const Data& d) { EXPECT_EQ(d.GetTabLockStatus(TabType::Fighters), false); },
       {"\"tabs[0].Locked\" is 1, not true or false; set to false"}},
      {"toggle as a number", [](ordered_json& d) { d["isBgmOn"] = 1; },
       [](const Data& d) {
         // 1 is not read as true: the toggle falls to false though it was on, while its neighbour
         // stays on.
         EXPECT_FALSE(d.IsBgmOn());
         EXPECT_TRUE(d.IsSfxOn());
       },
       {"\"isBgmOn\" is 1, not true or false; set to false"}},
      {"unknown keys", [](ordered_json& d) { d["extra"] = 1, d["skinSaves"][0]["Shine"] = 2; },
       [](const Data& d) { EXPECT_EQ(d.Rank(), 7); },
       {"\"extra\" is not a key of the save data; dropped", "\"skinSaves[0].Shine\" is not a key of the save data; dropped"}},
  };
  for (const auto& c : cases) {
    testing::DataWorld w;
    LogCapture log(w.engine);
    ordered_json doc = PlayedDocument();
    c.damage(doc);
    w.engine.Store().SetString("saveSlotID", doc.dump());
    w.so().LoadData();
    std::vector<std::string> expected;
    for (const std::string& line : c.warnings) expected.push_back("save data: " + line);
    // Comparing the whole list also catches a warning too many, such as a second one for the same
    // field.
    EXPECT_EQ(log.Of(LogType::Warning), expected) << c.what;
    EXPECT_TRUE(log.Of(LogType::Error).empty()) << c.what;
    c.check(w.data());
    // Everything the damage did not touch is kept.
    EXPECT_EQ(w.data().BattleStartedCount(), 70) << c.what;
    EXPECT_EQ(w.data().IsTutorialDone(), true) << c.what;
  }
}

// A number beyond a double is no JSON value the parser keeps: it costs its field, not the document.
TEST(SaveData, NumbersBeyondADoubleAreRepairedFieldByField) {
  const int64_t now = JsonDateTime::FromDateTime(testing::kTestNow).value;
  const std::string digits400 = "1" + std::string(400, '0');
  const struct {
    const char* what;
    // The lambdas below spell out their return type because without it they would return a copy,
    // which cannot serve as the reference through which the document is changed.
    std::function<ordered_json&(ordered_json&)> field;
    std::string number;
    std::function<void(const Data&)> check;
    std::string warning;
  } cases[] = {
      {"coins", [](ordered_json& d) -> ordered_json& { return d["coins"]; }, "1e400",
       [](const Data& d) { EXPECT_EQ(d.Coins(), 0); },
       "\"coins\" is a number of 1e308 or more, not a whole number of 32 bits; set to 0"},
      {"gems", [](ordered_json& d) -> ordered_json& { return d["gems"]; }, "-1E+999",
       [](const Data& d) { EXPECT_EQ(d.Gems(), 0); },
       "\"gems\" is a number of -1e308 or less, not a whole number of 32 bits; set to 0"},
      {"400 digits", [](ordered_json& d) -> ordered_json& { return d["rank"]; }, digits400,
       [](const Data& d) { EXPECT_EQ(d.Rank(), 0); },
       "\"rank\" is a number of 1e308 or more, not a whole number of 32 bits; set to 0"},
      {"in a record", [](ordered_json& d) -> ordered_json& { return d["boosterSaves"][1]["Level"]; }, "2e308",
       [](const Data& d) { EXPECT_EQ(d.BoosterSaves()[1].Level, 0); },
       "\"boosterSaves[1].Level\" is a number of 1e308 or more, not a whole number of 32 bits; set to 0"},
      {"reward time", [](ordered_json& d) -> ordered_json& { return d["rewardTime"]["value"]; }, "1e400",
       [now](const Data& d) { EXPECT_EQ(d.RewardTime().value, now); },
       "\"rewardTime.value\" is a number of 1e308 or more, not a file time from 0 to 2650467743999999999; set to now"},
      {"unknown key", [](ordered_json& d) -> ordered_json& { return d["extra"]; }, "[1e400, \"1e400\"]",
       [](const Data& d) { EXPECT_EQ(d.Coins(), 40); }, "\"extra\" is not a key of the save data; dropped"},
  };
  for (const auto& c : cases) {
    testing::DataWorld w;
    LogCapture log(w.engine);
    ordered_json doc = PlayedDocument();
    // A JSON value cannot hold 1e400, so a marker stands in the field and is exchanged for the raw
    // number in the text. The 3 characters replaced are the marker and its quotes. The first match
    // is taken, so no earlier string in the document may equal it.
    c.field(doc) = "@";
    std::string text = doc.dump();
    text.replace(text.find("\"@\""), 3, c.number);
    w.engine.Store().SetString("saveSlotID", text);
    w.so().LoadData();
    EXPECT_TRUE(log.Of(LogType::Error).empty()) << c.what << ": " << log.Of(LogType::Error).front();
    EXPECT_EQ(log.Of(LogType::Warning), std::vector<std::string>{"save data: " + c.warning}) << c.what;
    c.check(w.data());
    EXPECT_EQ(w.data().BattleStartedCount(), 70) << c.what;
  }
}

// Copying or printing a deeply nested value recurses: past the depth that any document of ours
// has, the text is unreadable, kept aside like any other, and the next start is a clean one.
TEST(SaveData, ADocumentNestedTooDeeplyIsKeptAsideAndNeverLoadedAgain) {
  // Builds {"coins":[[...]],"rank":1}. The object is a level too, so depth brackets make depth + 1
  // levels: 256 is one too many, 255 just fits.
  auto nested = [](int depth, char open, char close) {
    return "{\"coins\":" + std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close) +
           ",\"rank\":1}";
  };
  // The first depth is just past the limit; the others are deep enough that handling the nesting
  // by recursion could exhaust the stack.
  for (int depth : {256, 100000, 1000000}) {
    testing::DataWorld w;
    LogCapture log(w.engine);
    KeyValueStore& store = w.engine.Store();
    const std::string text = nested(depth, '[', ']');
    store.SetString("saveSlotID", text);
    w.so().LoadData();
    EXPECT_EQ(log.Of(LogType::Error),
              std::vector<std::string>{"save data: the stored document cannot be read (nested deeper than 256 levels); "
                                       "it is kept under \"saveSlotID.unreadable\" and a new game starts"})
        << depth;
    EXPECT_EQ(store.GetString("saveSlotID.unreadable"), text) << depth;
    // The text sets rank to 1 after the nesting, so 0 shows that no part of a refused document is
    // used.
    EXPECT_EQ(w.data().Rank(), 0) << depth;
    w.so().SaveData();
    // Clearing leaves the second load alone in the log. It reads the new game just saved over the
    // slot and must stay silent.
    log.entries.clear();
    w.so().LoadData();
    EXPECT_TRUE(log.entries.empty()) << depth << ": " << log.entries.front().second;
  }
  // At the limit, with the document itself as the first level, it is read and its fields repaired;
  // copying, printing and comparing it stay within the stack.
  const std::string atLimit = nested(255, '[', ']');
  ordered_json parsed;
  std::string problem;
  ASSERT_TRUE(JsonInput::Parse(atLimit, parsed, problem)) << problem;
  const ordered_json copy = parsed;
  EXPECT_EQ(copy.dump(), atLimit);
  EXPECT_EQ(copy, parsed);
  testing::DataWorld w;
  LogCapture log(w.engine);
  w.engine.Store().SetString("saveSlotID", nested(255, '[', ']'));
  w.so().LoadData();
  EXPECT_TRUE(log.Of(LogType::Error).empty());
  const std::vector<std::string> warnings = log.Of(LogType::Warning);
  // The document lacks the other fields, which have warnings of their own, so this one is searched
  // for and not compared with the full list.
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "save data: \"coins\" is a list, not a whole number of 32 bits; set to 0"),
            warnings.end());
  EXPECT_EQ(w.data().Rank(), 1);
}

TEST(SaveData, AnUnreadableDocumentIsKeptAsideReportedAndReplacedByANewGame) {
  testing::DataWorld w;
  LogCapture log(w.engine);
  KeyValueStore& store = w.engine.Store();
  // Cutting after 120 characters ends the text inside the object, which is why the error names
  // column 121.
  const std::string broken = PlayedDocument().dump().substr(0, 120);
  store.SetString("saveSlotID", broken);
  w.so().LoadData();
  ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
  EXPECT_EQ(log.Of(LogType::Error)[0],
            "save data: the stored document cannot be read (not valid JSON at line 1, column 121); it is kept under "
            "\"saveSlotID.unreadable\" and a new game starts");
  EXPECT_EQ(store.GetString("saveSlotID.unreadable"), broken);
  EXPECT_EQ(w.data().Rank(), 0);
  EXPECT_EQ(w.data().BoosterSaves().size(), 3u);
  EXPECT_EQ(w.data().SkinSaves().size(), 10u);

  // Saving the new game keeps the old copy; other unreadable documents never go over it.
  w.so().SaveData();
  EXPECT_EQ(store.GetString("saveSlotID.unreadable"), broken);
  // With .unreadable taken, the list is kept as .2 and the string as .3. The list then comes again
  // and is recognised in .2, so no .4 appears and the last error names .2.
  for (const char* text : {"[1, 2]", "\"progress\"", "[1, 2]"}) {
    store.SetString("saveSlotID", text);
    w.so().LoadData();
  }
  EXPECT_EQ(store.GetString("saveSlotID.unreadable"), broken);
  EXPECT_EQ(store.GetString("saveSlotID.unreadable.2"), "[1, 2]");
  EXPECT_EQ(store.GetString("saveSlotID.unreadable.3"), "\"progress\"");
  EXPECT_FALSE(store.HasKey("saveSlotID.unreadable.4"));
  EXPECT_EQ(log.Of(LogType::Error).back(),
            "save data: the stored document cannot be read (it is a list, not a JSON object); it is kept under "
            "\"saveSlotID.unreadable.2\" and a new game starts");
}

TEST(SaveData, AnEmptyDocumentIsReportedWithNothingToKeep) {
  testing::DataWorld w;
  LogCapture log(w.engine);
  w.engine.Store().SetString("saveSlotID", "");
  w.so().LoadData();
  EXPECT_EQ(log.Of(LogType::Error),
            std::vector<std::string>{"save data: the stored document is empty (no JSON in it (empty)); a new game starts"});
  // The one key is saveSlotID itself: an empty text gets no copy under another name.
  EXPECT_EQ(w.engine.Store().Values().size(), 1u);
  EXPECT_EQ(w.data().SkinSaves().size(), 10u);
}

// Notes what the game can see at the moment of the event, since the opponent's answer changes
// again before LoadData returns. The initial X5 differs from the expected Fail, so that check
// cannot pass on an untouched field.
struct LoadProbe {
  DataSO* so = nullptr;
  bool heard = false;
  float blockEdge = 0;
  size_t names = 0;
  AnswerType enemyAnswer = AnswerType::X5;
  void DataLoadedReaction() {
    heard = true;
    blockEdge = so->BandEdges()[0];
    names = CSVReader::EnNames.size();
    enemyAnswer = so->EnemyAnswerType();
  }
};

TEST(SaveData, LoadingPreparesTheRulesThenTellsTheGameThenRollsAFirstOpponentAnswer) {
  testing::DataWorld w;
  LoadProbe probe{&w.so()};
  GameManager::DataLoadedAction.Subscribe(&probe, &LoadProbe::DataLoadedReaction);
  w.so().LoadData();
  // DataLoadedAction is shared by the class and not part of this world, so the local probe must be
  // taken off before it goes out of scope. This stands ahead of the ASSERT below, which can leave
  // the test early.
  GameManager::DataLoadedAction.Unsubscribe(&probe, &LoadProbe::DataLoadedReaction);
  ASSERT_TRUE(probe.heard);
  // Band edges and names must be ready when the event fires, as listeners may use them at once.
  // The roll comes later: Fail during the event, another answer once LoadData has returned.
  EXPECT_FLOAT_EQ(probe.blockEdge, 0.2f);
  EXPECT_GE(probe.names, 200u);
  EXPECT_EQ(probe.enemyAnswer, AnswerType::Fail) << "rolled before the game heard of the data";
  EXPECT_NE(w.so().EnemyAnswerType(), AnswerType::Fail);
  EXPECT_GT(w.so().EnemyAnswer_f(), 0.0f);
}

}  // namespace
}  // namespace td
