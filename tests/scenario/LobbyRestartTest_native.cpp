// Quitting and starting again on the same data folder: everything bought, chosen, claimed and
// counted comes back exactly, the reward time to its last digit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/FileStore.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

namespace fs = std::filesystem;

class LobbyRestartTest : public ::testing::Test {
 protected:
  LobbyRestartTest() {
    dir = fs::temp_directory_path() / ("td-lobby-restart-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  ~LobbyRestartTest() override { fs::remove_all(dir); }

  // A game on the data folder, as the headless front end makes it.
  std::unique_ptr<ScenarioGame> Start() {
    auto g = std::make_unique<ScenarioGame>(GameOptions{.seed = 5, .bot = kTutorialBot,
                                                        .tuning = [](auto& doc) {
                                                          doc["coinsPerWin"] = 700;
                                                          doc["skinExpPerWin_pct"] = 100;
                                                        }});
    // The scenario game keeps its store in memory; this one lives in the folder instead.
    g->E().SetStore(FileStore::Open(dir.string(), g->E().Log()));
    return g;
  }

  fs::path dir;
};

TEST_F(LobbyRestartTest, EverythingComesBackAfterQuitting) {
  json saved;
  {
    auto g = Start();
    ASSERT_TRUE(ReachLobby(*g));
    ASSERT_TRUE(g->Click("Booster[Health].btn"));
    ASSERT_TRUE(g->Click("Booster[Coins].btn"));
    ASSERT_TRUE(g->Click("TabBtn[Fighters].btn"));
    ASSERT_TRUE(g->Click("SkinBtn[Soldier].btn"));
    ASSERT_TRUE(g->Click("TabPanel_Fighters.closeBtn"));
    ASSERT_TRUE(g->Do("submit UI_LobbyPanel.inputMax 100")["ok"].get<bool>());
    ASSERT_TRUE(g->Do("clock 2.5")["ok"].get<bool>());
    ASSERT_TRUE(g->RunUntil([&] { return g->Active("Booster[Coins].offlineRewardBtn"); }, 1.0));
    ASSERT_TRUE(g->Click("Booster[Coins].offlineRewardBtn"));
    g->Seconds(0.5);
    ASSERT_TRUE(g->Do("quit")["ok"].get<bool>());
    saved = g->State()["data"];
  }
  ASSERT_TRUE(fs::exists(dir / std::string(FileStore::kFileName)));
  EXPECT_EQ(saved["boosterSaves"][0]["Level"], 1);
  EXPECT_EQ(saved["boosterSaves"][2]["Level"], 1);
  EXPECT_EQ(saved["currSkinType"], static_cast<int>(SkinType::Soldier));
  EXPECT_EQ(saved["max"], 100);

  auto g = Start();
  ASSERT_TRUE(g->RunUntil([&] { return g->PanelShown("Lobby"); }, 10)) << "no tutorial the second time";
  json loaded = g->State()["data"];
  // A start may count a new session; all else is as it was left.
  EXPECT_GE(loaded["totalSessionCount"].get<int>(), saved["totalSessionCount"].get<int>());
  loaded.erase("totalSessionCount");
  saved.erase("totalSessionCount");
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(loaded["rewardTime"]["value"].get<int64_t>(), saved["rewardTime"]["value"].get<int64_t>());

  json s = g->State();
  EXPECT_EQ(s["fighters"]["player"]["skin"], "Soldier");
  EXPECT_EQ(s["controls"]["Booster[Health].infoTxt"]["text"], "Health Lv.2");
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.inputMax"]["text"], "100");
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.coinsTxt"]["text"], std::to_string(loaded["coins"].get<int>()));
}

}  // namespace
}  // namespace td::scenario
