/*
 * Checks the hit point bars, the lose marks, the reset between battles and the settings button.
 * Tests write hit points into the shared data through s.so(), then publish a channel with the side
 * as its argument, true for the player; the panel reads the data and tweens the bar. The front and
 * backing bars have separate channels, so a test can move one and show that the other stays. Exact
 * bar values are read only after the tween has had time to end.
 */
#include <gtest/gtest.h>

#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::HudScene;

class HpBars : public ::testing::Test {
 protected:
  // The player's full value comes from the health booster, while the opponent's is set directly.
  // With 200 for the opponent, 110 points give a bar of 0.55.
  void SetUp() override {
    full = s.so().GetBoosterValue(BoosterType::Health);
    s.so().SetEnMaxHp(200);
  }
  HudScene s;
  int full = 0;
};

TEST_F(HpBars, TheFrontBarTweensToTheShareOfFullHitPointsInAThirdOfASecondAndTheNumberIsAtOnce) {
  ASSERT_EQ(full, 100) << "the built-in health booster starts at 100";
  s.so().SetPlCurrHp(40);
  UI_BattlePanel::UpdateHpUIAction.Publish(true);
  EXPECT_EQ(s.panel->plHpTxt->text, "40");
  EXPECT_FLOAT_EQ(s.panel->plHpSlider->Value(), 0.0f) << "the tween starts from where the bar stands";

  s.Seconds(0.15);
  // Past the middle of the tween in value but not yet at its end: above 0.2, which is half of 0.4,
  // and below 0.4.
  const float halfway = s.panel->plHpSlider->Value();
  EXPECT_GT(halfway, 0.2f) << "the default ease is quick off the mark";
  EXPECT_LT(halfway, 0.4f);
  // Makes 0.31 seconds in all, just enough for the tween to finish.
  s.Seconds(0.16);
  EXPECT_FLOAT_EQ(s.panel->plHpSlider->Value(), 0.4f);
  EXPECT_FLOAT_EQ(s.panel->plHpBackSlider->Value(), 0.0f) << "the backing bar waits for its own channel";
  EXPECT_FLOAT_EQ(s.panel->enHpSlider->Value(), 0.0f) << "the other side is untouched";
}

TEST_F(HpBars, TheBackingBarShowsTheHitPointsFromBeforeTheComboThenCatchesUp) {
  // Fills both of the opponent's bars first, so the combo starts from a full backing bar that has
  // something to hold on to.
  s.so().SetEnCurrHp(200);
  UI_BattlePanel::UpdateHpUIAction.Publish(false);
  UI_BattlePanel::UpdateHpBackingUIAction.Publish(false);
  s.Seconds(0.4);
  ASSERT_FLOAT_EQ(s.panel->enHpBackSlider->Value(), 1.0f);

  // The blows come faster than a tween lasts, so each new one has to take over from a bar still on
  // its way.
  for (int hp : {170, 140, 110}) {  // three blows, a fifth of a second apart
    s.so().SetEnCurrHp(hp);
    UI_BattlePanel::UpdateHpUIAction.Publish(false);
    s.Seconds(0.2);
  }
  // Gives the last tween 0.4 seconds in all, enough to settle before the exact check.
  s.Seconds(0.2);
  EXPECT_FLOAT_EQ(s.panel->enHpSlider->Value(), 110.0f / 200.0f);
  EXPECT_EQ(s.panel->enHpTxt->text, "110");
  EXPECT_FLOAT_EQ(s.panel->enHpBackSlider->Value(), 1.0f);

  UI_BattlePanel::UpdateHpBackingUIAction.Publish(false);
  EXPECT_EQ(s.panel->enHpTxt->text, "110") << "the backing bar has no text";
  s.Seconds(0.31);
  EXPECT_FLOAT_EQ(s.panel->enHpBackSlider->Value(), 110.0f / 200.0f);
}

TEST_F(HpBars, FullAndEmptyAndNothingToLose) {
  // The player's full value stays at 100 throughout, so 2500 points would be a share of 25 and
  // must be held at 1. The last row has an opponent's full value of zero, where a plain division
  // has no usable result.
  const struct {
    int plHp, enHp, enMax;
    float plValue, enValue;
    const char* plText;
    const char* enText;
  } cases[] = {
      {100, 200, 200, 1.0f, 1.0f, "100", "200"},
      {0, 0, 200, 0.0f, 0.0f, "0", "0"},
      {2500, 1200, 1200, 1.0f, 1.0f, "2.5K", "1.2K"},  // more than full: the bar stays full
      {50, 30, 0, 0.5f, 0.0f, "50", "30"},              // no full value: an empty bar, not a broken one
  };
  // The cases share one HUD, so each tween starts from the values the case before it left.
  for (const auto& c : cases) {
    s.so().SetPlCurrHp(c.plHp);
    s.so().SetEnCurrHp(c.enHp);
    s.so().SetEnMaxHp(c.enMax);
    for (bool side : {true, false}) {
      UI_BattlePanel::UpdateHpUIAction.Publish(side);
      UI_BattlePanel::UpdateHpBackingUIAction.Publish(side);
    }
    s.Seconds(0.35);
    EXPECT_FLOAT_EQ(s.panel->plHpSlider->Value(), c.plValue) << c.plHp;
    EXPECT_FLOAT_EQ(s.panel->plHpBackSlider->Value(), c.plValue) << c.plHp;
    EXPECT_FLOAT_EQ(s.panel->enHpSlider->Value(), c.enValue) << c.enHp << "/" << c.enMax;
    EXPECT_FLOAT_EQ(s.panel->enHpBackSlider->Value(), c.enValue) << c.enHp << "/" << c.enMax;
    EXPECT_EQ(s.panel->plHpTxt->text, c.plText);
    EXPECT_EQ(s.panel->enHpTxt->text, c.enText);
  }
}

TEST_F(HpBars, AStopActionLeavesEveryBarWhereItStands) {
  s.so().SetPlCurrHp(100);
  s.so().SetEnCurrHp(200);
  UI_BattlePanel::UpdateHpUIAction.Publish(true);
  // One front bar and one backing bar, on different sides, so the stop has to reach both kinds and
  // both players.
  UI_BattlePanel::UpdateHpBackingUIAction.Publish(false);
  s.Seconds(0.1);
  UI_BattlePanel::StopAction.Publish();
  const float pl = s.panel->plHpSlider->Value(), enBack = s.panel->enHpBackSlider->Value();
  // Proves that the bar was caught on its way; a bar at either end would stand still even without
  // the stop.
  EXPECT_GT(pl, 0.0f);
  EXPECT_LT(pl, 1.0f);
  s.Seconds(1);
  EXPECT_FLOAT_EQ(s.panel->plHpSlider->Value(), pl);
  EXPECT_FLOAT_EQ(s.panel->enHpBackSlider->Value(), enBack);
}

TEST_F(HpBars, LoseMarksFillInOrderAndAThirdOnTwoMarksChangesNothing) {
  auto active = [](const std::vector<Handle<Node>>& marks) {
    int n = 0;
    for (auto& m : marks) n += m->ActiveSelf() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(s.panel->plLoseMarks.size(), 2u);
  UI_BattlePanel::AddLoseMarkUIAction.Publish(false);
  EXPECT_EQ(active(s.panel->enLoseMarks), 1);
  EXPECT_TRUE(s.panel->enLoseMarks[0]->ActiveSelf());
  EXPECT_EQ(active(s.panel->plLoseMarks), 0);
  UI_BattlePanel::AddLoseMarkUIAction.Publish(false);
  // The third mark finds both places taken and must be ignored, so the count below stays at 2.
  UI_BattlePanel::AddLoseMarkUIAction.Publish(false);
  EXPECT_EQ(active(s.panel->enLoseMarks), 2);
  UI_BattlePanel::AddLoseMarkUIAction.Publish(true);
  EXPECT_EQ(active(s.panel->plLoseMarks), 1);

  UI_BattlePanel::InitUIAction.Publish();  // the next battle starts clean
  EXPECT_EQ(active(s.panel->plLoseMarks) + active(s.panel->enLoseMarks), 0);
}

TEST_F(HpBars, InitUIResetsTheWholeHudForTheNextBattle) {
  // Only adding is used here, so the amount is the difference that brings the total to 123456
  // whatever it was before. The gems get the same treatment.
  s.world.data().AddCoins(123456 - s.world.data().Coins());
  s.world.data().AddGems(7 - s.world.data().Gems());
  s.so().SetEnFlagType(FlagType::Norway);
  s.so().SetEnName("Rook");
  s.so().SetPlCurrHp(100);
  UI_BattlePanel::UpdateHpUIAction.Publish(true);
  s.Seconds(0.5);
  // From here on the HUD is filled with leftovers, so the checks after the reset cannot pass just
  // because a field was never touched.
  s.panel->taskTxt->text = "old";
  s.panel->taskTxt->color = Color::Black();
  s.panel->plHitSlider->SetValue(0.3f);
  s.Btn(2).SetImage("something");
  s.Btn(2).SetTxt("42");
  s.Btn(2).SetInteractive(true);

  UI_BattlePanel::InitUIAction.Publish();
  // The total is cut and not rounded: 123456 reads 123.4K, where rounding would give 123.5K.
  EXPECT_EQ(s.panel->coinsTxt->text, "123.4K");
  EXPECT_EQ(s.panel->gemsTxt->text, "7");
  EXPECT_FLOAT_EQ(s.panel->plHpSlider->Value(), 0.0f);
  EXPECT_EQ(s.panel->plHpTxt->text, "0");
  EXPECT_EQ(s.panel->enHpTxt->text, "0");
  EXPECT_EQ(s.panel->enFlagIcon->sprite, s.so().GetFlagSprite(FlagType::Norway));
  // Without this, the comparison above would also hold if both sprites were empty.
  EXPECT_FALSE(s.panel->enFlagIcon->sprite.empty());
  EXPECT_EQ(s.panel->enNameTxt->text, "Rook");
  EXPECT_EQ(s.TaskText(), "");
  EXPECT_EQ(s.TaskColor(), s.panel->taskTxt_Default_Clr);
  EXPECT_FLOAT_EQ(s.PlHit(), 1.0f);
  EXPECT_FLOAT_EQ(s.EnHit(), 1.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.Btn(i).Txt(), "");
    EXPECT_EQ(s.Picture(i), s.panel->btn_Default);
    EXPECT_FALSE(s.ButtonOf(i).IsPressable());
  }
}

TEST(HudSettings, TheSettingsButtonAsksForTheSettingsPanel) {
  HudScene s;
  // A small listener that records each requested panel, so the test can see both which one was
  // asked for and how often.
  struct Asked {
    std::vector<UIPanelType> types;
    void On(UIPanelType t) { types.push_back(t); }
  } asked;
  UICtrl::ShowUIPanelAction.Subscribe(&asked, &Asked::On);
  // A second listener on the button would make a single press ask twice.
  EXPECT_EQ(s.panel->settingsBtn->onClick.ListenerCount(), 1u);
  EXPECT_TRUE(s.panel->settingsBtn->Press());
  // The channel outlives this test, so the local listener has to leave it before it goes out of
  // scope.
  UICtrl::ShowUIPanelAction.Unsubscribe(&asked, &Asked::On);
  EXPECT_EQ(asked.types, std::vector<UIPanelType>{UIPanelType::Settings});
}

}  // namespace
}  // namespace td
