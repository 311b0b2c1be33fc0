/*
 * Feeds damaged save texts to DataSO and checks that whatever comes out can still be played with.
 * The texts derive mainly from one played save, by cutting, replacing, removing, nesting and
 * randomly changing parts. Each text is loaded from a new store and checked against the limits the
 * rules depend on, then saved, loaded and saved again to see that the result is stable. The rules
 * run last, since they change the data that the saves are compared on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/SaveDocument.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"

namespace td {
namespace {

using nlohmann::ordered_json;

std::string FreshFixture() {
  // The path is built from this source file's own, so the working directory plays no part when
  // __FILE__ is absolute. If the file cannot be opened the text is empty, and parsing it in Played
  // throws.
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "fresh_save.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A save well into a game, so that truncations and damage cut through every kind of value.
ordered_json Played() {
  ordered_json d = ordered_json::parse(FreshFixture());
  d["rank"] = 12;
  d["coins"] = 98765;
  d["difficultyType"] = 4;
  d["min"] = 3;
  d["max"] = 40;
  d["boosterSaves"][1]["Level"] = 6;
  d["rewardTime"]["value"] = 133444736123456789LL;
  d["currSkinType"] = 4;
  d["skinSaves"][1]["IsOwned"] = true;
  d["skinSaves"][1]["Exp"] = 125;
  d["skinSaves"][2]["Exp"] = 50;
  d["isTutorialDone"] = true;
  return d;
}

// Wrong types, empty and unexpected containers, and numbers at or beyond the limits of int and
// int64_t. UINT64_MAX and 1e300 do not fit even the wider one.
std::vector<ordered_json> OddValues() {
  return {nullptr,
          true,
          false,
          "x",
          "",
          1.5,
          -1,
          0,
          INT_MAX,
          static_cast<int64_t>(INT_MAX) + 1,
          static_cast<int64_t>(INT_MIN) - 1,
          INT64_MAX,
          INT64_MIN,
          UINT64_MAX,
          1e300,
          -1e300,
          ordered_json::array(),
          ordered_json::object(),
          ordered_json::array({1, 2}),
          ordered_json{{"value", 1}},
          ordered_json::array({ordered_json::object()})};
}

std::vector<std::string> DamagedDocuments() {
  std::vector<std::string> docs;
  const ordered_json played = Played();
  const std::string text = played.dump();

  // Cut short at every length.
  for (size_t n = 0; n < text.size(); ++n) docs.push_back(text.substr(0, n));

  // Every field, at the top and inside every record, given each odd value or removed.
  auto everyValue = [&](const std::function<void(ordered_json&, const ordered_json*)>& set) {
    // Every variant starts from a new copy of the played save, so each text carries one piece of
    // damage. A null pointer tells set to remove the field, unlike the JSON null among the odd
    // values; one call adds 22 texts, 21 values and the removal.
    for (const ordered_json& v : OddValues()) {
      ordered_json d = played;
      set(d, &v);
      docs.push_back(d.dump());
    }
    ordered_json d = played;
    set(d, nullptr);
    docs.push_back(d.dump());
  };
  for (auto it = played.begin(); it != played.end(); ++it) {
    const std::string key = it.key();
    // Both branches are cast to void because an assignment and an erase return different types,
    // which the conditional operator cannot combine.
    everyValue([&](ordered_json& d, const ordered_json* v) { v ? void(d[key] = *v) : void(d.erase(key)); });
    if (!it->is_array()) continue;
    for (size_t i = 0; i < it->size(); ++i) {
      everyValue([&](ordered_json& d, const ordered_json* v) { v ? void(d[key][i] = *v) : void(d[key].erase(i)); });
      for (auto f = (*it)[i].begin(); f != (*it)[i].end(); ++f) {
        const std::string field = f.key();
        everyValue([&](ordered_json& d, const ordered_json* v) {
          v ? void(d[key][i][field] = *v) : void(d[key][i].erase(field));
        });
      }
    }
  }
  // rewardTime is an object, not an array, so the loop above did not go inside it.
  everyValue([&](ordered_json& d, const ordered_json* v) {
    v ? void(d["rewardTime"]["value"] = *v) : void(d["rewardTime"].erase("value"));
  });

  // Numbers that are not values of their enumeration, and levels beyond the table.
  for (int64_t n : {-1LL, 6LL, 10LL, 19LL, 20LL, 99LL, 2147483647LL, -2147483648LL}) {
    for (const char* key : {"difficultyType", "currSkinType"}) {
      ordered_json d = played;
      d[key] = n;
      docs.push_back(d.dump());
    }
    for (const char* list : {"boosterSaves", "skinSaves", "tabs"}) {
      ordered_json d = played;
      const std::string field = list[0] == 'b' ? "BoosterType" : (list[0] == 's' ? "SkinType" : "TabType");
      d[list][0][field] = n;
      docs.push_back(d.dump());
      d = played;
      // The text before this one alters an existing record; this one keeps the records as they
      // were and adds another with the number, so the loader sees one too many.
      d[list].push_back(d[list][0]);
      d[list].back()[field] = n;
      docs.push_back(d.dump());
    }
    ordered_json d = played;
    d["boosterSaves"][2]["Level"] = n;
    docs.push_back(d.dump());
  }

  // Deep nesting, whole and inside a field; keys repeated; text that is not UTF-8.
  docs.push_back(std::string(100000, '[') + std::string(100000, ']'));
  docs.push_back(std::string(100000, '['));
  {
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "{\"a\":";
    docs.push_back(deep + "1" + std::string(20000, '}'));
    ordered_json d = played;
    // tabs is taken out and the closing brace cut off so that a very deep tabs value can be
    // appended as text, without building it as nested JSON values.
    d.erase("tabs");
    std::string inner = d.dump();
    inner.pop_back();
    docs.push_back(inner + ",\"tabs\":" + std::string(5000, '[') + std::string(5000, ']') + "}");
    // A deep value with a field after it in the same object, at every scale up to a million.
    for (size_t depth : {255, 256, 20000, 100000, 1000000}) {
      // A reader that skips the deep part has to find its way back to the field behind it.
      docs.push_back("{\"coins\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"rank\":1}");
      std::string objects;
      for (size_t i = 0; i < depth; ++i) objects += "{\"a\":";
      docs.push_back(inner + ",\"tabs\":" + objects + "1" + std::string(depth, '}') + ",\"extra\":1}");
    }
  }
  docs.push_back("{\"rank\":1,\"rank\":\"x\",\"rank\":3}");
  docs.push_back("{\"rank\":1,\"extra\":\"\xff\xfe\"}");
  // The length is given because the text holds a zero byte, at which the constructor would
  // otherwise stop; the 21 bytes include it.
  docs.push_back(std::string("{\"rank\":1,\0\"coins\":2}", 21));
  docs.push_back("\xEF\xBB\xBF" + text);
  docs.push_back(text + "garbage");
  docs.push_back(text + text);

  // Bytes changed at random.
  Random rng(99);
  for (int i = 0; i < 400; ++i) {
    std::string t = text;
    for (int k = rng.Range(1, 6); k > 0; --k)
      t[static_cast<size_t>(rng.Range(0, static_cast<int>(t.size())))] = static_cast<char>(rng.Range(0, 256));
    docs.push_back(t);
  }
  return docs;
}

// Takes its own copy, because sorting is what brings equal values side by side for adjacent_find.
template <class E>
bool Unique(std::vector<E> v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

// What the rules and the panels take for granted about the current Data.
void ExpectUsable(const DataSO& so, const std::string& doc) {
  const Data& d = so.Data();
  std::vector<BoosterType> boosters;
  for (const BoosterSave& b : d.BoosterSaves()) {
    boosters.push_back(b.BoosterType);
    EXPECT_TRUE(b.Level >= 0 && b.Level < so.BoostersMaxLvl()) << doc;
  }
  EXPECT_EQ(boosters.size(), so.Boosters().size()) << doc;
  EXPECT_TRUE(Unique(boosters)) << doc;
  std::vector<SkinType> skins;
  for (const SkinSave& s : d.SkinSaves()) {
    skins.push_back(s.SkinType);
    EXPECT_NE(so.GetSkinData(s.SkinType), nullptr) << doc;
    EXPECT_GE(s.Exp, 0) << doc;
  }
  // As many saves as skins, none repeated and each one known, leave one save for each skin.
  EXPECT_EQ(skins.size(), so.SkinSprites().size()) << doc;
  EXPECT_TRUE(Unique(skins)) << doc;
  EXPECT_NE(so.GetSkinData(d.CurrSkinType()), nullptr) << doc;
  EXPECT_TRUE(IsEnumValue<DifficultyType>(static_cast<int>(d.DifficultyType()))) << doc;
  EXPECT_TRUE(d.Min() >= 1 && d.Min() + 5 <= d.Max() && d.Max() <= 100) << doc;
  EXPECT_TRUE(JsonDateTime::IsValidValue(d.RewardTime().value)) << doc;
  EXPECT_TRUE(d.Rank() >= 0 && d.RankExp() >= 0 && d.WinCount() >= 0 && d.LoseCount() >= 0) << doc;
}

// Every rule, on whatever the document became; the sanitizers watch for the rest.
void PlayABattle(DataSO& so) {
  so.SetEnMaxHp();
  so.SetEnDmg();
  for (int turn = 0; turn < 5; ++turn) {
    so.CreateTask();
    so.CreateEnemyAnswer();
    so.GetAnswerTypeByHitSliderValue(so.EnemyAnswer_f());
  }
  for (bool win : {true, false}) {
    so.ChangeDifficulty(win);
    so.AddRankExp(win);
    so.AddSkinExp();
    so.Data().AddCoins(so.CoinsPerWin());
  }
  so.GetEnRank();
  so.GetNextRankExp();
  so.GetSkinToUnlockData();
  so.GetOfflineReward();
  for (BoosterType t : {BoosterType::Health, BoosterType::Damage, BoosterType::Coins}) {
    so.GetBoosterValue(t);
    so.GetBoosterUpgradeCost(t);
    so.IsBoosterMaxed(t);
  }
  for (TabType t : {TabType::Store, TabType::Quests, TabType::Fighters, TabType::Weapons, TabType::Modes})
    so.Data().GetTabLockStatus(t);
}

TEST(DamagedSave, ThousandsOfBrokenDocumentsLoadIntoDataTheRulesCanUse) {
  const std::vector<std::string> docs = DamagedDocuments();
  ASSERT_GE(docs.size(), 1000u);
  testing::DataWorld w;
  int reports = 0;
  w.engine.Log().Subscribe([&](const std::string&, const std::string&, LogType) { ++reports; });
  size_t unreadable = 0, repaired = 0;
  for (const std::string& doc : docs) {
    // A new store leaves nothing of the previous text behind, and the count of keys below depends
    // on that.
    w.engine.SetStore(std::make_unique<MemoryStore>());
    w.engine.Store().SetString("saveSlotID", doc);
    CSVReader::EnNames.clear();
    reports = 0;
    w.so().LoadData();
    ExpectUsable(w.so(), doc.substr(0, 300));
    // A load that leaves a second key next to the save slot is counted as unreadable.
    unreadable += w.engine.Store().Values().size() > 1;
    repaired += reports > 0;

    // What was saved from a repaired document is valid: it loads again with nothing to report.
    w.so().SaveData();
    const std::string saved = w.engine.Store().GetString("saveSlotID");
    reports = 0;
    w.so().LoadData();
    EXPECT_EQ(reports, 0) << doc.substr(0, 300);
    w.so().SaveData();
    EXPECT_EQ(w.engine.Store().GetString("saveSlotID"), saved);

    PlayABattle(w.so());
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
  // These floors show that the damage really reached the loader; if nearly all texts loaded
  // without a report, the loop above would prove little.
  EXPECT_GT(unreadable, 500u);
  EXPECT_GT(repaired, 1000u);
  CSVReader::EnNames.clear();
}

}  // namespace
}  // namespace td
