/*
 * Feeds tuning texts to TuningFile::Apply and checks the outcome: success, or refusal with one
 * exact error line, plus the list of warnings. Most texts are made by TuningText, which takes a
 * patch that alters the JSON in one respect, so a case shows the effect of that change alone.
 * Apply fills a DataSO, and the tables give each case a new Engine and DataSO so that nothing
 * carries over. The last test goes through real files and Host::Create, where the error also names
 * the program and the path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/Host.h"
#include "data/TuningFile.h"
#include "data/DataTestSupport.h"

namespace td {
namespace {

using nlohmann::ordered_json;
using testing::TuningText;

// Other tests build on these facts: the patches erase or index entries by position, and their
// expected messages rely on the counts checked here.
TEST(TuningFile, BuiltInFileIsCompleteAndWarnsOfNothing) {
  testing::DataWorld w;
  EXPECT_TRUE(w.warnings.empty()) << w.warnings.front();
  const DataSO& so = w.so();
  EXPECT_EQ(so.Boosters().size(), 3u);
  EXPECT_EQ(so.Difficulties().size(), 6u);
  EXPECT_EQ(so.SkinSprites().size(), 10u);
  EXPECT_EQ(so.SkinSprites().front().SkinType, SkinType::Sniper) << "the starting skin comes first";
  EXPECT_EQ(so.FlagSprites().size(), 10u);
  const auto widths = so.BandWidths_pct();
  // The sum must be exactly 100, as any other total draws a warning and would already fail the
  // check above.
  EXPECT_EQ(widths[0] + widths[1] + widths[2] + widths[3] + widths[4], 100);
}

// Messages are compared whole, so rewording one in the loader means changing it here too. A path
// such as boosters[0].Value[3] counts from zero.
TEST(TuningFile, EachFaultStopsWithOneLineNamingTheField) {
  // The large numbers show that ranges must be checked before narrowing to 32 bits. Cut to its low
  // 32 bits, 2^40 becomes 0, and so does -2^40, which x1_pct would accept. UINT64_MAX read as a
  // signed 64-bit number would be -1, yet the message must show it in full. For a field whose top
  // is merely the 32-bit limit, a value that is too low gets the short "at least" wording, and one
  // that is too high gets the full range.
  const struct {
    const char* what;
    std::function<void(ordered_json&)> patch;
    const char* error;
  } cases[] = {
      {"missing", [](ordered_json& j) { j.erase("roundTime_s"); }, "roundTime_s: missing"},
      {"text", [](ordered_json& j) { j["roundTime_s"] = "90"; }, "roundTime_s: must be a whole number, not \"90\""},
      {"fraction", [](ordered_json& j) { j["roundTime_s"] = 90.5; }, "roundTime_s: must be a whole number, not 90.5"},
      {"zero time", [](ordered_json& j) { j["answerTime_s"] = 0; }, "answerTime_s: must be at least 1, not 0"},
      {"negative band", [](ordered_json& j) { j["x5_pct"] = -1; }, "x5_pct: must be from 0 to 100, not -1"},
      {"past 32 bits", [](ordered_json& j) { j["boostersMaxLvl"] = 3000000000LL; },
       "boostersMaxLvl: must be from 1 to 2147483647, not 3000000000"},
      {"2^40 seconds", [](ordered_json& j) { j["roundTime_s"] = 1LL << 40; },
       "roundTime_s: must be from 1 to 2147483647, not 1099511627776"},
      {"far below 32 bits", [](ordered_json& j) { j["x1_pct"] = -(1LL << 40); },
       "x1_pct: must be from 0 to 100, not -1099511627776"},
      {"past 64 bits", [](ordered_json& j) { j["coinsPerWin"] = UINT64_MAX; },
       "coinsPerWin: must be from 0 to 2147483647, not 18446744073709551615"},
      {"no levels", [](ordered_json& j) { j["boostersMaxLvl"] = 0; }, "boostersMaxLvl: must be at least 1, not 0"},
      {"list is an object", [](ordered_json& j) { j["boosters"] = ordered_json::object(); },
       "boosters: must be a list, not an object"},
      {"record is a number", [](ordered_json& j) { j["boosters"][1] = 5; }, "boosters[1]: must be an object, not 5"},
      {"misspelt enum", [](ordered_json& j) { j["boosters"][0]["BoosterType"] = "Helth"; },
       "boosters[0].BoosterType: must be the name of a BoosterType (such as \"Health\"), not \"Helth\""},
      {"enum by number", [](ordered_json& j) { j["boosters"][0]["BoosterType"] = 0; },
       "boosters[0].BoosterType: must be the name of a BoosterType (such as \"Health\"), not 0"},
      {"values short of the levels", [](ordered_json& j) { j["boosters"][2]["Value"].erase(9); },
       "boosters[2].Value: has 9 entries, needs one for each of the 10 levels (boostersMaxLvl)"},
      {"prices short of the levels", [](ordered_json& j) { j["boosters"][0]["UpgradeCost"].erase(8); },
       "boosters[0].UpgradeCost: has 8 entries, needs 9, a price for every level but the top"},
      {"negative value", [](ordered_json& j) { j["boosters"][0]["Value"][3] = -5; },
       "boosters[0].Value[3]: must be at least 0, not -5"},
      {"booster missing", [](ordered_json& j) { j["boosters"].erase(2); }, "boosters: has no entry for BoosterType Coins"},
      {"booster twice", [](ordered_json& j) { j["boosters"][2]["BoosterType"] = "Health"; },
       "boosters[2]: lists BoosterType Health a second time"},
      {"difficulty missing", [](ordered_json& j) { j["difficulties"].erase(4); },
       "difficulties: has no entry for DifficultyType Hard"},
      {"five thresholds", [](ordered_json& j) { j["difficulties"][0]["EnHitRates"].push_back(99); },
       "difficulties[0].EnHitRates: has 5 thresholds, at most 4 fit the grades from Block to X5"},
      {"threshold past 100", [](ordered_json& j) { j["difficulties"][2]["EnHitRates"][3] = 101; },
       "difficulties[2].EnHitRates[3]: must be from -1 to 100, not 101"},
      {"win count 0", [](ordered_json& j) { j["difficulties"][1]["WinCount"] = 0; },
       "difficulties[1].WinCount: must be at least 1, not 0"},
      {"negative reward", [](ordered_json& j) { j["coinsPerWin"] = -1; }, "coinsPerWin: must be at least 0, not -1"},
      {"skin missing", [](ordered_json& j) { j["skinSprites"].erase(7); },
       "skinSprites: has no entry for SkinType Samurai"},
      {"shadowed skin", [](ordered_json& j) { j["skinSprites"][3]["SkinType"] = "Knight_obsc"; },
       "skinSprites[3].SkinType: Knight_obsc is a shadowed variant, not a skin of the collection"},
      {"empty name", [](ordered_json& j) { j["skinSprites"][0]["SkinName"] = ""; },
       "skinSprites[0].SkinName: must be a non-empty text, not \"\""},
      {"flag missing", [](ordered_json& j) { j["flagSprites"].erase(5); }, "flagSprites: has no entry for FlagType Norway"},
      {"picture missing", [](ordered_json& j) { j["flagSprites"][0].erase("Sprite"); }, "flagSprites[0].Sprite: missing"},
      {"not an object", [](ordered_json& j) { j = ordered_json::array({1}); }, "must be one JSON object, not a list"},
      // A long text is cut for the message, and what is kept stays escaped on the one line.
      {"long text with line breaks", [](ordered_json& j) { j = std::string(20, 'a') + "\n\"\t" + std::string(30, 'b'); },
       "must be one JSON object, not \"aaaaaaaaaaaaaaaaaaaa\\n\\\"\\tbbbbbbbbbbbbbb...\""},
      {"long name with a line break", [](ordered_json& j) { j["roundTime_s"] = std::string(45, '\n'); },
       "roundTime_s: must be a whole number, not \"\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n...\""},
  };
  for (const auto& c : cases) {
    Engine engine;
    DataSO so(engine);
    std::string error;
    std::vector<std::string> warnings;
    // The object is built anew for each case, so a refusal can't be hidden by values from an
    // earlier one.
    EXPECT_FALSE(TuningFile::Apply(TuningText(c.patch), so, error, warnings)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // The message must stay on one line even when the offending text holds line breaks. Cutting
    // counts characters before escaping: in the first long text 20 a's, a line break, a quote, a
    // tab and 14 b's make 37 kept characters, followed by three dots.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(TuningFile, TextThatIsNotJsonSaysWhere) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "no JSON in it (empty)"},
      {"  \n ", "no JSON in it (empty)"},
      {"{\"roundTime_s\": 90,\n  \"x\": [1,}", "not valid JSON at line 2, column 11"},
      {"{\"roundTime_s\": 90", "not valid JSON at line 1, column 19"},
      {"nonsense", "not valid JSON at line 1, column 2"},
      {"{\"roundTime_s\": 1e400,\n \"x\": tru}", "not valid JSON at line 2, column 10"},
  };
  for (const auto& c : cases) {
    Engine engine;
    DataSO so(engine);
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_FALSE(TuningFile::Apply(c.text, so, error, warnings)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// These texts go beyond limits rather than breaking a field's rule. The first is well-formed JSON
// and is refused for its depth alone; the second is never closed, but its depth is reported rather
// than the missing brackets.
TEST(TuningFile, ValuesBeyondWhatItHoldsAreRefusedInOneLine) {
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"a deep value before another key",
       "{\"roundTime_s\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"answerTime_s\":1}",
       "nested deeper than 256 levels"},
      {"a million levels", std::string(1000000, '['), "nested deeper than 256 levels"},
      {"a number beyond a double", [] {
         std::string t = TuningText();
         // The 14 is the length of "roundTime_s": with its quotes and colon, so the insertion
         // lands right before the old value. That value then belongs to the added key "unused",
         // and the text remains valid JSON.
         return t.replace(t.find("\"roundTime_s\":") + 14, 0, "1e400,\"unused\":");
       }(), "roundTime_s: must be a whole number, not a number of 1e308 or more"},
  };
  for (const auto& c : cases) {
    Engine engine;
    DataSO so(engine);
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_FALSE(TuningFile::Apply(c.text, so, error, warnings)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// Applying is all or nothing. The patch pairs an acceptable new round time with a broken flag
// list, so a loader that stored fields as it read them would leave 7 behind.
TEST(TuningFile, ARejectedFileChangesNothing) {
  testing::DataWorld w;
  const int before = w.so().RoundTime_s();
  std::string error;
  std::vector<std::string> warnings;
  const std::string bad = TuningText([](ordered_json& j) {
    j["roundTime_s"] = 7;
    j["flagSprites"].erase(0);
  });
  EXPECT_FALSE(TuningFile::Apply(bad, w.so(), error, warnings));
  EXPECT_EQ(w.so().RoundTime_s(), before);
  // Still ten entries, not the nine of the refused text.
  EXPECT_EQ(w.so().FlagSprites().size(), 10u);
}

// Apply succeeds in all these cases, and the warning list must match exactly, in order and with no
// extras.
TEST(TuningFile, DoubtfulValuesPassWithAWarningEach) {
  const struct {
    const char* what;
    std::function<void(ordered_json&)> patch;
    std::vector<std::string> warnings;
  } cases[] = {
      {"bands short of 100",
       [](ordered_json& j) {
         // The first four bands end at 20 + 30 + 25 + 15 = 90, so X5 gets the remaining 10 points
         // of the slider although x5_pct says 5.
         j["block_pct"] = 20, j["x1_pct"] = 30, j["x2_pct"] = 25, j["x3_pct"] = 15, j["x5_pct"] = 5;
       },
       {"block_pct to x5_pct sum to 95, not 100: the player's X5 band runs from 90% to the top of the hit slider, "
        "wider than x5_pct says"}},
      {"bands past 100",
       [](ordered_json& j) {
         // The first four bands again end at 90, but 20 more would reach 110 on a slider that
         // stops at 100.
         j["block_pct"] = 20, j["x1_pct"] = 30, j["x2_pct"] = 25, j["x3_pct"] = 15, j["x5_pct"] = 20;
       },
       {"block_pct to x5_pct sum to 110, not 100: the bands run past the top of the hit slider, and an opponent's "
        "slider can stand above it"}},
      {"a band too narrow",
       [](ordered_json& j) { j["x3_pct"] = j["x3_pct"].get<int>() - 1, j["x5_pct"] = j["x5_pct"].get<int>() - 14,
                             j["block_pct"] = j["block_pct"].get<int>() + 15; },
       {"x5_pct is 1: a band narrower than 2 has no room inside it for an opponent's answer"}},
      {"unknown keys",
       [](ordered_json& j) {
         j["roundTime"] = 5;
         j["boosters"][1]["Cost"] = 1;
       },
       {"unknown key \"roundTime\" is ignored", "unknown key \"boosters[1].Cost\" is ignored"}},
      {"thresholds at the ends of the roll",
       [](ordered_json& j) {
         // Rolls run from 0 to 100, so -1 lies below all of them and 100 below none. Two
         // thresholds therefore count at every roll, which fixes the grade two above Block, at X2.
         j["difficulties"][0]["EnHitRates"] = {-1, -1, 100, 100};
         // With no thresholds nothing is counted and the grade stays at Block, which is also
         // allowed.
         j["difficulties"][1]["EnHitRates"] = ordered_json::array();
       },
       {}},
  };
  for (const auto& c : cases) {
    Engine engine;
    DataSO so(engine);
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_TRUE(TuningFile::Apply(TuningText(c.patch), so, error, warnings)) << c.what << ": " << error;
    EXPECT_EQ(warnings, c.warnings) << c.what;
  }
}

// Writes the text under TD_TEST_TMP, or /tmp if that is unset, and returns the path. An existing
// file of that name is overwritten, and the file is left in place afterwards. If it can't be
// opened the test is marked failed, but the path is still returned.
std::string TempFile(const std::string& name, const std::string& text) {
  const char* dir = std::getenv("TD_TEST_TMP");
  std::filesystem::path path = std::filesystem::path(dir ? dir : "/tmp") / "tuning";
  std::filesystem::create_directories(path);
  path /= name;
  // Binary mode keeps the bytes as given, with no line-end conversion.
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  EXPECT_NE(f, nullptr);
  if (f) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return path.string();
}

// With no configFile set, Create must still succeed. A refused file yields a null host and a
// message with the path in front; a good file's values must reach the host's DataSO.
TEST(TuningFile, HostStartsOnlyWithAGoodFile) {
  Options options;
  options.headless = true;
  std::string error;
  EXPECT_NE(Host::Create(options, error), nullptr) << error;

  options.configFile = TempFile("short.json", TuningText([](ordered_json& j) { j["difficulties"].erase(0); }));
  EXPECT_EQ(Host::Create(options, error), nullptr);
  EXPECT_EQ(error, "timesduel: " + options.configFile + ": difficulties: has no entry for DifficultyType VeryEasy");

  options.configFile = TempFile("good.json", TuningText([](ordered_json& j) { j["roundTime_s"] = 30; }));
  auto host = Host::Create(options, error);
  // Stops here on failure, since the next line dereferences the host.
  ASSERT_NE(host, nullptr) << error;
  EXPECT_EQ(host->GetDataSO().RoundTime_s(), 30);
}

}  // namespace
}  // namespace td
