/*
 * Checks the JSON that StateReport builds from the battle data and the scene. The first test fills
 * a DataSO through its setters and compares Battle() with the full expected object. The second
 * installs the report into a Driver and reads the sections back through State(), in a scene that
 * has a camera but no panels, level or fighters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/Driver.h"
#include "app/common/StateReport.h"
#include "data/DataSO.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"

namespace td {
namespace {

using nlohmann::json;

TEST(StateReportTest, BattleHasEveryPropertyByNameWithEnumerationsByName) {
  Engine engine;
  DataSO so(engine);
  so.SetBattleMode(true);
  so.SetRoundCount(2);
  so.SetPlWinCount(1);
  so.SetEnWinCount(1);
  so.SetPlCurrHp(0);
  so.SetEnCurrHp(37);
  so.SetTaskStr("3 x ? = 21");
  so.SetRightAnswer(7);
  so.SetRightAnswerId(3);
  so.SetAnswers({5, 6, 8, 7});
  so.SetPlayerAnswerType(AnswerType::X3);
  so.SetEnemyAnswerType(AnswerType::Block);
  // Both fractions are exact in binary, so the floats equal the JSON numbers without a tolerance.
  so.SetPlayerAnswer_f(0.75f);
  so.SetEnemyAnswer_f(0.125f);
  so.SetEnemySkinType(SkinType::Viking);
  so.SetEnName("Rex");
  so.SetEnFlagType(FlagType::UnitedStatesofAmerica);
  so.SetEnMaxHp(150);
  so.SetEnDmg(6);
  so.SetLevelType(LevelType::Mars);
  StateReport report(engine, so, SceneParts{});
  // Key order does not matter in this comparison, but a missing, extra or renamed property fails
  // it.
  const json expected = {{"BattleMode", true},
                         {"RoundCount", 2},
                         {"PlWinCount", 1},
                         {"EnWinCount", 1},
                         {"PlCurrHp", 0},
                         {"EnCurrHp", 37},
                         {"TaskStr", "3 x ? = 21"},
                         {"RightAnswer", 7},
                         {"RightAnswerId", 3},
                         {"Answers", {5, 6, 8, 7}},
                         {"PlayerAnswerType", "X3"},
                         {"EnemyAnswerType", "Block"},
                         {"PlayerAnswer_f", 0.75},
                         {"EnemyAnswer_f", 0.125},
                         {"EnemySkinType", "Viking"},
                         {"EnName", "Rex"},
                         {"EnFlagType", "UnitedStatesofAmerica"},
                         {"EnMaxHp", 150},
                         {"EnDmg", 6},
                         {"LevelType", "Mars"}};
  EXPECT_EQ(report.Battle(), expected);
  // A number that is no value of its enumeration is reported as the number.
  so.SetEnemySkinType(static_cast<SkinType>(77));
  // The same report object shows the new value, so Battle() reads the data at each call and keeps
  // no copy from its construction.
  EXPECT_EQ(report.Battle()["EnemySkinType"], 77);
}

TEST(StateReportTest, SectionsOfASceneWithoutItsPartsSayNothingIsThere) {
  Engine engine;
  DataSO so(engine);
  Node* camNode = engine.Root()->AddChild("Camera");
  camNode->SetPosition({1, 2, -8});
  camNode->AddComponent<Camera>()->SetFieldOfView(50);
  engine.StartScene();
  StateReport report(engine, so, SceneParts{});
  Driver driver(engine);
  // Installing has to come before State(), since it adds the sections checked below to the
  // driver's state.
  report.Install(driver);
  const json s = driver.State();
  // The count guards against a panel that the list below does not name.
  ASSERT_EQ(s["panels"].size(), 9u);
  for (const char* panel :
       {"Lobby", "Battle", "Loading", "Log", "Settings", "Result", "Selection", "Tutorial", "Progress"})
    EXPECT_EQ(s["panels"][panel], false) << panel;
  // Absence takes different forms: a missing level is null, while fighters is still an object,
  // only empty.
  EXPECT_TRUE(s["level"].is_null());
  EXPECT_EQ(s["fighters"], json::object());
  EXPECT_EQ(s["camera"]["pos"], json::array({1.0, 2.0, -8.0}));
  EXPECT_EQ(s["camera"]["fov"], 50.0);
  EXPECT_TRUE(s["camera"]["pov"].is_null());
  // Nothing has set a level, so this is the value a new DataSO starts with.
  EXPECT_EQ(s["battle"]["LevelType"], "Lobby");
}

}  // namespace
}  // namespace td
