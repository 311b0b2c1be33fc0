// On phones from 9:16 to 9:21, with a notch and a home bar, the top bars keep to the top safe edge
// and the answers, START and the tabs to the bottom one, at the same distance on every shape: the
// canvas grows with the screen rather than leaving bands above and below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFrame.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

constexpr float kPixelsPerPoint = 3;

struct Phone {
  const char* name;
  float heightPoints;  // 390 points wide
  EdgeInsets insetPoints;
};

const std::vector<Phone> kPhones = {
    {"9:16, no notch", 390.0f * 16 / 9, {}},
    {"9:19.5, notch and home bar", 845, {47, 34, 0, 0}},
    {"9:21, notch and home bar", 910, {47, 34, 0, 0}},
};

// How far a control's picture lies from the safe area's top and bottom edges, in points.
struct Gaps {
  float top, bottom;
};

class SafeAreaLayoutTest : public ::testing::Test {
 protected:
  void Use(const Phone& p) {
    Input& input = g.E().GetInput();
    input.SetScreenSize(Vec2{390, p.heightPoints} * kPixelsPerPoint);
    const EdgeInsets& i = p.insetPoints;
    input.SetSafeInsets({i.top * kPixelsPerPoint, i.bottom * kPixelsPerPoint, i.left * kPixelsPerPoint,
                         i.right * kPixelsPerPoint});
    phone = p;
  }

  Gaps GapsOf(const std::string& name) {
    const Component* c = g.E().Controls().Find(name);
    EXPECT_NE(c, nullptr) << name;
    if (!c) return {};
    const Canvas* canvas = c->GetNode()->GetComponentInParent<Canvas>();
    const UiRect r = FrameOf(*c->GetNode()).CanvasRect();
    // Screen y runs down.
    const float topY = canvas->CanvasToScreen({r.xMin, r.yMax}).y / kPixelsPerPoint;
    const float bottomY = canvas->CanvasToScreen({r.xMin, r.yMin}).y / kPixelsPerPoint;
    return {topY - phone.insetPoints.top, phone.heightPoints - phone.insetPoints.bottom - bottomY};
  }

  // On every phone: the control lies inside the safe area, within `within` points of that edge,
  // and at the same distance from it as on the first phone.
  void CheckAnchored(const std::vector<std::string>& names, bool toTop, float within) {
    for (const std::string& name : names) {
      float first = 0;
      for (size_t k = 0; k < kPhones.size(); ++k) {
        Use(kPhones[k]);
        SCOPED_TRACE(std::string(kPhones[k].name) + ": " + name);
        const Gaps gaps = GapsOf(name);
        const float gap = toTop ? gaps.top : gaps.bottom;
        EXPECT_GE(gaps.top, 0) << "under the notch";
        EXPECT_GE(gaps.bottom, 0) << "under the home bar";
        EXPECT_LE(gap, within) << "away from its edge";
        if (k == 0) first = gap;
        EXPECT_NEAR(gap, first, 0.5f) << "moves with the screen's shape rather than with its edge";
      }
    }
  }

  ScenarioGame g{{.seed = 5, .bot = kTutorialBot}};
  Phone phone = kPhones[0];
};

TEST_F(SafeAreaLayoutTest, TheBattleHudHugsTheTopAndTheAnswersTheBottomOnEveryPhone) {
  g.BotOn(false);
  for (int page = 0; g.E().Controls().Find(Bot::TutorialButtonName(page)); ++page) {
    ASSERT_TRUE(g.RunUntil([&] { return g.Pressable(Bot::TutorialButtonName(page)); }, 60)) << page;
    ASSERT_TRUE(g.Click(Bot::TutorialButtonName(page))) << page;
    g.Frame();
  }
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 60));
  CheckAnchored({"UI_BattlePanel.settingsBtn", "UI_BattlePanel.coinsTxt", "UI_BattlePanel.plHpSlider",
                 "UI_BattlePanel.roundTimerTxt"},
                true, 100);
  CheckAnchored({"UI_BattlePanel.btns[2]", "UI_BattlePanel.btns[3]"}, false, 30);
  CheckAnchored({"UI_BattlePanel.btns[0]", "UI_BattlePanel.taskTxt"}, false, 250);

  // The fight between them gets all that a taller screen adds.
  auto fightRoom = [&](const Phone& p) {
    Use(p);
    return GapsOf("UI_BattlePanel.taskTxt").top - (p.heightPoints - p.insetPoints.top - p.insetPoints.bottom -
                                                   GapsOf("UI_BattlePanel.plHpSlider").bottom);
  };
  EXPECT_NEAR(fightRoom(kPhones[2]) - fightRoom(kPhones[1]), kPhones[2].heightPoints - kPhones[1].heightPoints, 1);
}

TEST_F(SafeAreaLayoutTest, TheLobbysTopBarHugsTheTopAndStartAndTheTabsTheBottomOnEveryPhone) {
  ASSERT_TRUE(ReachLobby(g));
  CheckAnchored({"UI_LobbyPanel.coinsTxt", "UI_LobbyPanel.settingsBtn", "UI_LobbyPanel.rankTxt"}, true, 100);
  CheckAnchored({"TabBtn[Fighters].btn", "TabBtn[Store].btn"}, false, 45);
  CheckAnchored({"UI_LobbyPanel.startBtn"}, false, 160);
}

TEST(CanvasShape, FollowsTheScreenFromNineBySixteenToNineByTwentyOneAndLetterboxesPastIt) {
  struct Case {
    const char* name;
    Vec2 screen;
    EdgeInsets safe;
    Vec2 size;    // canvas pixels
    UiRect area;  // screen pixels, y down
  };
  const Case cases[] = {
      {"9:16", {1080, 1920}, {}, {1080, 1920}, {0, 0, 1080, 1920}},
      {"9:19.5 with insets", {1170, 2535}, {141, 102, 0, 0}, {1080, 2115.69f}, {0, 141, 1170, 2433}},
      {"9:21", {900, 2100}, {}, {1080, 2520}, {0, 0, 900, 2100}},
      {"taller than 9:21", {900, 2400}, {}, {1080, 2520}, {0, 150, 900, 2250}},
      {"a landscape window", {1920, 1080}, {}, {1080, 1920}, {656.25f, 0, 1263.75f, 1080}},
      {"insets past half the screen are ignored", {1080, 1920}, {700, 700, 0, 0}, {1080, 1920}, {0, 0, 1080, 1920}},
      {"side insets narrow it", {1200, 2400}, {0, 0, 60, 60}, {1080, 2400}, {60, 0, 1140, 2400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Canvas::Layout l = Canvas::LayoutFor(c.screen, kReferenceCanvasSize, c.safe);
    EXPECT_NEAR(l.size.x, c.size.x, 0.5f);
    EXPECT_NEAR(l.size.y, c.size.y, 0.5f);
    EXPECT_NEAR(l.area.xMin, c.area.xMin, 0.5f);
    EXPECT_NEAR(l.area.yMin, c.area.yMin, 0.5f);
    EXPECT_NEAR(l.area.xMax, c.area.xMax, 0.5f);
    EXPECT_NEAR(l.area.yMax, c.area.yMax, 0.5f);
    EXPECT_NEAR(l.scale, l.area.Width() / l.size.x, 1e-4f);
  }
}

}  // namespace
}  // namespace td::scenario
