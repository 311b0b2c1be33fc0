// Every control a player can press, on every screen of the game, takes a press anywhere in a
// square of 44 pt about its centre on a phone 390 pt wide (844 pt tall), whatever its picture's
// size, and nothing beside it takes those presses instead.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

constexpr Vec2 kPhonePoints{390, 844};
constexpr float kFingerPoints = 44;

class FingerSizeTest : public ::testing::Test {
 protected:
  FingerSizeTest() {
    // Three screen pixels to the point, as the phone has them.
    g.E().GetInput().SetScreenSize(kPhonePoints * 3.0f);
  }

  // The square's side in canvas pixels: points over the canvas's points per pixel.
  static float FingerInCanvasPixels() { return kFingerPoints / Canvas::ScaleFor(kPhonePoints, kReferenceCanvasSize); }

  std::string NameOf(const Selectable& s) {
    for (const auto& [name, handle] : g.E().Controls().All())
      if (handle.Get() == &s) return name;
    return s.GetNode()->Name();
  }

  void CollectSelectables(Node* node, std::vector<Selectable*>& out) {
    for (size_t i = 0; i < node->ComponentCount(); ++i)
      if (auto* s = dynamic_cast<Selectable*>(node->ComponentAt(i))) out.push_back(s);
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectSelectables(node->Child(i), out);
  }

  // Every control pressable now and on top at its centre: all of its square must reach it.
  void CheckScreen(const std::string& screen) {
    SCOPED_TRACE(screen);
    Input& input = g.E().GetInput();
    const float side = FingerInCanvasPixels();
    std::vector<Selectable*> controls;
    CollectSelectables(g.E().Root(), controls);
    int checked = 0;
    for (Selectable* s : controls) {
      if (!s->IsPressable() || !input.ReachesCentre(*s)) continue;
      const std::string name = NameOf(*s);
      const UiRect area = input.HitRectOf(*s);
      EXPECT_GE(area.Width(), side - 0.01f) << name;
      EXPECT_GE(area.Height(), side - 0.01f) << name;
      const Canvas* canvas = s->GetNode()->GetComponentInParent<Canvas>();
      ASSERT_NE(canvas, nullptr) << name;
      const Vec2 centre = canvas->ScreenToCanvas(input.CentreOf(*s));
      const float reach = side / 2 - 0.5f;
      for (float dx : {-reach, 0.0f, reach})
        for (float dy : {-reach, 0.0f, reach}) {
          const Selectable* hit = input.TargetAt(canvas->CanvasToScreen(centre + Vec2{dx, dy}));
          EXPECT_EQ(hit, s) << name << " at " << dx << ", " << dy << " from its centre gives "
                            << (hit ? NameOf(*hit) : std::string("nothing"));
        }
      seen.insert(name);
      ++checked;
    }
    EXPECT_GT(checked, 0) << "nothing to press";
  }

  bool Press(const std::string& name) {
    const bool pressed = g.Click(name);
    EXPECT_TRUE(pressed) << name << ": " << g.lastClickReply.dump();
    g.Frame();
    return pressed;
  }

  // Coins enough for a booster after the first battle.
  ScenarioGame g{{.seed = 3, .bot = kTutorialBot, .tuning = [](auto& doc) { doc["coinsPerWin"] = 9000; }}};
  std::set<std::string> seen;
};

TEST_F(FingerSizeTest, EveryPressableControlIsAtLeastAFingerWide) {
  g.BotOn(false);
  // The tutorial pages, then the first task of the tutorial battle.
  for (int page = 0; g.E().Controls().Find(Bot::TutorialButtonName(page)); ++page) {
    ASSERT_TRUE(g.RunUntil([&] { return g.Pressable(Bot::TutorialButtonName(page)); }, 60)) << page;
    CheckScreen("tutorial page " + std::to_string(page));
    Press(Bot::TutorialButtonName(page));
  }
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 60));
  CheckScreen("a task");
  g.BotOn(true);
  ASSERT_TRUE(g.RunUntil([&] { return g.Pressable(Bot::kClaimButton); }, kBattleLimit_s));
  g.BotOn(false);
  CheckScreen("the result");
  ASSERT_TRUE(ReachLobby(g));

  CheckScreen("the lobby");
  ASSERT_TRUE(g.Do("clock 3")["ok"].get<bool>());
  g.Seconds(1.1);
  CheckScreen("the lobby with an offline reward");
  Press("UI_LobbyPanel.settingsBtn");
  CheckScreen("the settings over the lobby");
  Press("UI_SettingsPanel.closeBtn");
  Press("TabBtn[Fighters].btn");
  CheckScreen("the fighter collection");
  Press("TabPanel_Fighters.closeBtn");

  // A finger on a range field brings the confirm key.
  const json rect = Control(g, "UI_LobbyPanel.inputMin")["rect"];
  const float x = rect[0].get<float>() + rect[2].get<float>() / 2, y = rect[1].get<float>() + rect[3].get<float>() / 2;
  ASSERT_TRUE(g.Do("tap " + std::to_string(x) + " " + std::to_string(y))["ok"].get<bool>());
  g.Frame();
  CheckScreen("a range field edited on a touch screen");
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());

  ASSERT_TRUE(g.Do("log Error a report")["ok"].get<bool>());
  g.Frame();
  CheckScreen("the error report");
  Press("UI_LogPanel.closeBtn");

  Press("UI_LobbyPanel.startBtn");
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 60));
  Press("UI_BattlePanel.settingsBtn");
  CheckScreen("the settings over a battle");
  Press("UI_SettingsPanel.goToLobbyBtn");
  CheckScreen("the question before leaving a battle");
  Press("UI_SettingsPanel.stayBtn");

  for (const char* name :
       {"TutorPanel[0].btn", "UI_BattlePanel.btns[0]", "UI_BattlePanel.btns[3]", "UI_BattlePanel.settingsBtn",
        "UI_ResultPanel.claimBtn", "UI_LobbyPanel.startBtn", "UI_LobbyPanel.settingsBtn", "UI_LobbyPanel.inputMin",
        "UI_LobbyPanel.inputMax", "UI_LobbyPanel.confirmBtn", "Booster[Health].btn", "Booster[Coins].offlineRewardBtn",
        "TabBtn[Fighters].btn", "SkinBtn[Sniper].btn", "TabPanel_Fighters.closeBtn", "UI_SettingsPanel.bgmToggle",
        "UI_SettingsPanel.vibroToggle", "UI_SettingsPanel.closeBtn", "UI_SettingsPanel.goToLobbyBtn",
        "UI_SettingsPanel.confirmLeaveBtn", "UI_SettingsPanel.stayBtn", "UI_SettingsPanel.motionToggle",
        "UI_LogPanel.closeBtn"})
    EXPECT_TRUE(seen.count(name)) << name << " was never checked";
}

}  // namespace
}  // namespace td::scenario
