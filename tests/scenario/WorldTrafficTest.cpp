// The world in whole games: the level of each battle start drawn evenly from the ten battle
// levels and never the lobby, the driver's report of the shown level's traffic, and a level
// shown again restarting its traffic.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/common/LevelPin.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

bool InBattleOn(ScenarioGame& g, const std::string& level) {
  return g.So().BattleMode() && g.State()["level"] == level;
}

TEST(WorldTrafficTest, TenThousandBattleStartsShareTheTenLevelsAndNeverTheLobby) {
  ScenarioGame g({.seed = 7});
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  g.recorder->SetEnabled(false);  // ten thousand battles of events would only cost time
  ASSERT_TRUE(g.RunUntil([&] { return g.So().LevelType() != LevelType::Lobby; }, 20)) << "the first battle";
  g.Save().SetIsTutorialDone(true);
  std::map<LevelType, int> drawn;
  const World* world = g.E().Root()->GetComponentInChildren<World>();
  for (int battle = 0; battle < 10000; ++battle) {
    GameManager::RetreatAction.Publish();
    ASSERT_EQ(world->ShownLevelType(), LevelType::Lobby) << "battle " << battle;
    GameManager::GoToBattleAction.Publish();
    const LevelType level = g.So().LevelType();
    ASSERT_EQ(world->ShownLevelType(), level) << "the drawn level is the one shown";
    if (battle % 1000 == 0) {
      ASSERT_EQ(g.State()["level"], std::string(EnumName(level))) << "and the one reported";
    }
    ++drawn[level];
    g.Frame();
  }
  EXPECT_EQ(drawn.count(LevelType::Lobby), 0u);
  ASSERT_EQ(drawn.size(), 10u);
  for (auto [level, count] : drawn) {
    EXPECT_GE(count, 900) << EnumName(level);
    EXPECT_LE(count, 1100) << EnumName(level);
  }
}

TEST(WorldTrafficTest, TheStateReportsEachMoverOfTheShownLevel) {
  ScenarioGame g({.seed = 3, .bot = BotSettings{0.9, 0.5}});
  ASSERT_EQ(g.Missing(), "");
  InstallLevelPin(g.E(), g.So(), LevelType::Military);
  json traffic = g.State()["traffic"];
  ASSERT_TRUE(traffic.is_array());
  ASSERT_TRUE(g.RunUntil([&] { return InBattleOn(g, "Military"); }, 30));
  EXPECT_EQ(g.Battle()["LevelType"], "Military") << "the pinned level is the battle's";
  traffic = g.State()["traffic"];
  ASSERT_EQ(traffic.size(), 2u);
  EXPECT_EQ(traffic[0]["name"], "Convoy");
  EXPECT_EQ(traffic[1]["name"], "Helicopter");
  for (const json& m : traffic) {
    EXPECT_TRUE(m["shown"].is_boolean());
    ASSERT_TRUE(m["pos"].is_array());
    EXPECT_EQ(m["pos"].size(), 3u);
  }
  // The helicopter is on its way at the start of the battle; a second later it is elsewhere.
  const json before = traffic[1];
  g.Seconds(1);
  const json after = g.State()["traffic"][1];
  if (before["shown"] && after["shown"]) {
    EXPECT_NE(before["pos"], after["pos"]);
  }

  // Back in the lobby: a level without traffic reports none.
  g.Save().SetIsTutorialDone(true);
  GameManager::RetreatAction.Publish();
  EXPECT_EQ(g.State()["level"], "Lobby");
  EXPECT_TRUE(g.State()["traffic"].empty());
}

TEST(WorldTrafficTest, ShowingTheShownStreetAgainRestartsItsLanes) {
  ScenarioGame g({.seed = 5, .bot = BotSettings{0.9, 0.5}});
  ASSERT_EQ(g.Missing(), "");
  InstallLevelPin(g.E(), g.So(), LevelType::Street);
  ASSERT_TRUE(g.RunUntil([&] { return InBattleOn(g, "Street"); }, 30));
  auto shown = [&] {
    int n = 0;
    const json traffic = g.State()["traffic"];
    for (const json& m : traffic) n += m["shown"].get<bool>();
    return n;
  };
  ASSERT_TRUE(g.RunUntil([&] { return shown() == 2; }, 10)) << "both lanes busy at once";
  World::ShowLevelAction.Publish(LevelType::Street);
  EXPECT_EQ(shown(), 0) << "every car gone at once";
  for (int f = 0; f < 29; ++f) {
    g.Frame();
    ASSERT_EQ(shown(), 0) << "frame " << f;
  }
  g.Frame();
  EXPECT_EQ(shown(), 2) << "both lanes again after their first pause";
}

}  // namespace
}  // namespace td::scenario
