/*
 * Checks where the battle HUD puts its controls on the 1080 by 1920 canvas and how they hang in
 * the node tree. The first test builds the canvas and HUD piece by piece and inspects the pointers
 * the builders leave in SceneParts. The others start from a ready HudScene, look controls up by
 * registered name and compare the rectangles that DescribeControl reports. The grade bands are
 * measured from their nodes' frames, with a new scene for each set of tuned widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ControlRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/UiFrame.h"
#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::HudScene;

// A control's rectangle as the driver reports it: x, y of the top-left corner (y down), w, h.
struct Box {
  float x, y, w, h;
  float Bottom() const { return y + h; }
  // The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 540 and
  // one starting at 540 are apart.
  bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// A missing control is recorded as a failure and gives an all-zero box, so the test runs on and
// may report further mismatches that come from the same cause.
Box BoxOf(Engine& engine, const std::string& name) {
  const Component* c = engine.Controls().Find(name);
  EXPECT_NE(c, nullptr) << name;
  if (!c) return {};
  const nlohmann::json rect = DescribeControl(*c)["rect"];
  return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

// Names without their "UI_BattlePanel." prefix, which the lookup adds. Array members are
// registered one by one with their index in brackets.
const std::vector<std::string> kControls = {
    "settingsBtn",    "coinsTxt",       "gemsTxt",         "roundTimerTxt",  "plHpSlider",     "enHpSlider",
    "plHpBackSlider", "enHpBackSlider", "plHpTxt",         "enHpTxt",        "plHitSlider",    "enHitSlider",
    "taskTxt",        "enFlagIcon",     "enNameTxt",       "btns[0]",        "btns[1]",        "btns[2]",
    "btns[3]",        "plLoseMarks[0]", "plLoseMarks[1]",  "enLoseMarks[0]", "enLoseMarks[1]"};

TEST(BattleHudLayout, TheCanvasHoldsTheHudAsOneOfUICtrlsPanelsHiddenAtTheStart) {
  // Built by hand, so the panel can be seen as StartScene leaves it. The engine, data and game
  // node go into parts first, then the canvas, then the HUD that becomes its child.
  testing::DataWorld world;
  world.Loaded();
  SceneParts parts;
  parts.engine = &world.engine;
  parts.dataSO = world.dataSO.get();
  parts.game = world.engine.Root()->AddChild("Game");
  BuildCanvas(parts);
  BuildBattleHud(parts);
  world.engine.StartScene();

  ASSERT_NE(parts.canvas, nullptr);
  EXPECT_EQ(parts.canvas->Parent(), parts.game);
  ASSERT_NE(parts.canvas->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(parts.canvas->GetComponent<Canvas>()->ReferenceSize(), (Vec2{1080, 1920}));
  EXPECT_EQ(parts.canvas->GetComponent<UICtrl>(), parts.uiCtrl);
  ASSERT_NE(parts.battlePanel, nullptr);
  EXPECT_EQ(parts.battlePanel->GetNode()->Parent(), parts.canvas);
  ASSERT_EQ(parts.uiCtrl->InterfacePanels().size(), 1u);
  EXPECT_EQ(parts.uiCtrl->InterfacePanels()[0].Get(), parts.battlePanel);
  EXPECT_EQ(parts.battlePanel->UIPanelType(), UIPanelType::Battle);
  // Hiding switches off the container and not the node that carries the component, which is why
  // the panel can be hidden and still be active and enabled.
  EXPECT_FALSE(parts.battlePanel->container->ActiveInHierarchy());
  EXPECT_TRUE(parts.battlePanel->IsActiveAndEnabled()) << "the component itself stays active";

  // SceneParts hands these nodes out separately. Each must still lie below the container, or it
  // would stay on screen when the panel hides.
  for (Node* lifted : {parts.hudPlHitSlider, parts.hudEnHitSlider, parts.hudTaskTxt, parts.hudAnswerBtns,
                       parts.hudPlHpBar, parts.hudEnHpBar, parts.hudRoundTimer}) {
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->IsDescendantOf(parts.battlePanel->container.Get())) << lifted->Name();
  }
  EXPECT_EQ(parts.hudPlHitSlider, parts.battlePanel->plHitSlider->GetNode());
  EXPECT_EQ(parts.hudTaskTxt, parts.battlePanel->taskTxt->GetNode());
  for (const auto& b : parts.battlePanel->btns) EXPECT_EQ(b->GetNode()->Parent(), parts.hudAnswerBtns);
}

TEST(BattleHudLayout, EveryControlIsRegisteredUnderItsName) {
  HudScene s;
  for (const std::string& name : kControls) {
    const Component* c = s.engine().Controls().Find("UI_BattlePanel." + name);
    ASSERT_NE(c, nullptr) << name;
    // BoxOf reads this entry, so a control without one could not be measured.
    EXPECT_TRUE(DescribeControl(*c).contains("rect")) << name;
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(s.engine().Controls().Find("UI_BattlePanel.btns[" + std::to_string(i) + "]"), s.Btn(i).btn.Get());
  EXPECT_EQ(s.engine().Controls().Find("UI_BattlePanel.settingsBtn"), s.panel->settingsBtn.Get());
}

TEST(BattleHudLayout, FourThumbSizedAnswerButtonsInATwoByTwoGridInTheBottomThird) {
  HudScene s;
  Box b[4];
  // All four boxes are read first, since each is compared with those after it.
  for (int i = 0; i < 4; ++i) b[i] = BoxOf(s.engine(), "UI_BattlePanel.btns[" + std::to_string(i) + "]");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(b[i].w, 480, 40);
    EXPECT_NEAR(b[i].h, 220, 30);
    // Two thirds of 1920 is 1280, so the top edge may start at 1250 or lower.
    EXPECT_GE(b[i].y, 1920.0f * 2 / 3 - 30) << "in the bottom third (a little slack for the task text above)";
    // The canvas spans the safe area only, so the grid needs no strip of its own for a home bar.
    EXPECT_LE(b[i].Bottom(), 1920 - 20) << "clear of the bottom edge";
    EXPECT_GE(b[i].x, 0);
    EXPECT_LE(b[i].x + b[i].w, 1080);
    for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(b[i].Overlaps(b[j])) << j;
  }
  // The lower row has to reach at least y = 1810, so the grid cannot float high in its third.
  EXPECT_GE(b[2].Bottom(), 1920 - 110) << "down where the thumbs are";
  // Reading order: 1 2 over 3 4, so the keys match what the player sees.
  EXPECT_EQ(b[0].y, b[1].y);
  // Rows must share y and columns must share x exactly; the two strict comparisons then fix which
  // row is on top and which column is on the left.
  EXPECT_EQ(b[2].y, b[3].y);
  EXPECT_LT(b[0].y, b[2].y);
  EXPECT_EQ(b[0].x, b[2].x);
  EXPECT_LT(b[0].x, b[1].x);

  const Box task = BoxOf(s.engine(), "UI_BattlePanel.taskTxt");
  EXPECT_LE(task.Bottom(), b[0].y) << "the task sits above the buttons";
  EXPECT_GE(s.panel->taskTxt->fontSize, 100);
}

TEST(BattleHudLayout, TheHitSlidersAreThinBarsAtTheEdgesClearOfTheButtons) {
  HudScene s;
  const Box pl = BoxOf(s.engine(), "UI_BattlePanel.plHitSlider");
  const Box en = BoxOf(s.engine(), "UI_BattlePanel.enHitSlider");
  // Both bars have to pass the same limits: at most 60 wide, at least 800 high and clear of every
  // answer button.
  for (const Box& bar : {pl, en}) {
    EXPECT_LE(bar.w, 60);
    EXPECT_GE(bar.h, 800);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(bar.Overlaps(BoxOf(s.engine(), "UI_BattlePanel.btns[" + std::to_string(i) + "]")));
  }
  EXPECT_LE(pl.x, 40) << "the player's at the left edge";
  EXPECT_GE(en.x + en.w, 1040) << "the opponent's at the right edge";
  EXPECT_EQ(s.panel->plHitSlider->Direction(), SliderDirection::BottomToTop);
  EXPECT_FALSE(s.panel->plHitSlider->IsPressable()) << "only the clock moves it";
  EXPECT_FALSE(s.panel->plHpSlider->IsPressable());
}

// The grade bands drawn on each hit slider, bottom to top, as shares of the bar's height.
std::vector<float> BandShares(const Slider& slider) {
  const Node* bands = slider.GetNode()->FindChild("Bands");
  EXPECT_NE(bands, nullptr);
  std::vector<float> out;
  // An empty result is enough, because the caller asserts five shares before it reads one.
  if (!bands) return out;
  // The shares are taken of the Bands node's own height, so the slider's size does not enter into
  // them.
  const float height = FrameOf(*bands).CanvasRect().Height();
  for (size_t i = 0; i < bands->ChildCount(); ++i)
    out.push_back(FrameOf(*bands->Child(i)).CanvasRect().Height() / height);
  return out;
}

TEST(BattleHudLayout, TheGradeBandsOnBothSlidersFollowTheTunedWidths) {
  const struct {
    // The widths are percentages from the bottom up. The second row adds up to 95, so X5 gets 0.10
    // and not 0.05. In the third, Block and X1 use up 90, X2 keeps only the last 10 of its 30, and
    // X3 and X5 get nothing.
    int widths[5];
    std::vector<float> shares;
  } cases[] = {
      {{10, 20, 30, 25, 15}, {0.10f, 0.20f, 0.30f, 0.25f, 0.15f}},
      {{20, 30, 30, 10, 5}, {0.20f, 0.30f, 0.30f, 0.10f, 0.10f}},  // short of 100: X5 runs to the top
      {{50, 40, 30, 0, 10}, {0.50f, 0.40f, 0.10f, 0.0f, 0.0f}},    // past 100: the top bands fall off
  };
  for (const auto& c : cases) {
    // The callback changes the settings before the HUD is built from them, so every case needs a
    // scene of its own.
    HudScene s([&](nlohmann::ordered_json& j) {
      const char* keys[5] = {"block_pct", "x1_pct", "x2_pct", "x3_pct", "x5_pct"};
      for (int i = 0; i < 5; ++i) j[keys[i]] = c.widths[i];
    });
    for (const Slider* slider : {s.panel->plHitSlider.Get(), s.panel->enHitSlider.Get()}) {
      const std::vector<float> shares = BandShares(*slider);
      ASSERT_EQ(shares.size(), 5u);
      for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(shares[i], c.shares[i], 0.002f) << c.widths[0] << " band " << i;
      // Each band's colour is its grade's colour in the task text.
      const Node* bands = slider->GetNode()->FindChild("Bands");
      // The two ends are checked: Block at the bottom and X5 at the top, which also confirms the
      // order of the children.
      EXPECT_EQ(bands->Child(0)->GetComponent<Image>()->color, s.panel->taskTxt_Block_Clr);
      EXPECT_EQ(bands->Child(4)->GetComponent<Image>()->color, s.panel->taskTxt_X5_Clr);
    }
  }
}

TEST(BattleHudLayout, TheTopRowSitsInsideTheSafeAreaWithoutOverlaps) {
  HudScene s;
  Engine& e = s.engine();
  const Box settings = BoxOf(e, "UI_BattlePanel.settingsBtn");
  EXPECT_GE(settings.w, 150);
  EXPECT_GE(settings.h, 150);
  const std::vector<std::string> top = {"settingsBtn", "coinsTxt",     "gemsTxt", "roundTimerTxt",
                                        "plHpSlider",  "enHpSlider",   "enFlagIcon", "enNameTxt"};
  for (const std::string& name : top) {
    const Box b = BoxOf(e, "UI_BattlePanel." + name);
    // Half a unit is allowed for rounding in the computed rectangles.
    EXPECT_GE(b.y, 20 - 0.5f) << name << " keeps clear of the edge (the canvas spans the safe area only)";
    // A third of 1920 is 640, and the whole control has to end above that.
    EXPECT_LE(b.Bottom(), 1920.0f / 3) << name << " is in the top part";
  }
  // The same controls again with one lose mark from each side, since the marks must not run into
  // their neighbours either. Each pair is compared once.
  const std::vector<std::string> apart = {"settingsBtn", "coinsTxt", "gemsTxt", "roundTimerTxt",
                                          "plHpSlider",  "enHpSlider", "enFlagIcon", "enNameTxt",
                                          "plLoseMarks[0]", "enLoseMarks[1]"};
  for (size_t i = 0; i < apart.size(); ++i)
    for (size_t j = i + 1; j < apart.size(); ++j)
      EXPECT_FALSE(BoxOf(e, "UI_BattlePanel." + apart[i]).Overlaps(BoxOf(e, "UI_BattlePanel." + apart[j])))
          << apart[i] << " and " << apart[j];
}

}  // namespace
}  // namespace td
