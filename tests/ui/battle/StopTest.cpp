/*
 * Publishes StopAction during the presentation, the player's answer and the opponent's move, then
 * runs game time past the point where the interrupted sequence would have ended. A sequence that
 * survived the stop would show up as a changed slider or text, a pressable button, or a count in
 * one of the two channel counters. The last test checks that a stopped HUD can be set up again.
 */
#include <gtest/gtest.h>

#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::ChannelCount;
using hudtest::HudScene;

// Leaving the battle: StopAction ends every HUD motion and sequence, and no answer follows.
class Stop : public ::testing::Test {
 protected:
  // Declared first, so it is destroyed last and the counters unsubscribe while the scene still
  // exists.
  HudScene s;
  ChannelCount answers{GameManager::AnswerGivenAction};
  ChannelCount timeOuts{GameManager::RoundTimeOutAction};
};

TEST_F(Stop, DuringThePresentationTheButtonsNeverOpenAndAHalfRevealedButtonIsWhole) {
  s.so().CreateTask();
  UI_BattlePanel::SetRoundTimerAction.Publish(true);
  UI_BattlePanel::SetTaskUIAction.Publish(true, false);
  // Button 1 starts to shrink about 1.3 s in and gets its text about 0.2 s later, so 1.35 s falls
  // inside the shrinking.
  s.Seconds(1.35);  // the second button is shrinking
  ASSERT_LT(s.Btn(1).GetNode()->LocalScale().x, 1.0f);
  UI_BattlePanel::StopAction.Publish();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Btn(i).GetNode()->LocalScale(), Vec3::One()) << i;

  s.Seconds(s.so().AnswerTime_s() + 5.0);
  EXPECT_FALSE(s.panel->AnswerOpen());
  EXPECT_FALSE(s.AnyButtonPressable());
  EXPECT_EQ(s.Btn(1).Txt(), "") << "the killed reveal never finished";
  EXPECT_EQ(s.Btn(3).Txt(), "");
  EXPECT_FLOAT_EQ(s.PlHit(), 1.0f);
  EXPECT_EQ(answers.Count(), 0);
  EXPECT_FALSE(s.panel->RoundTimerRunning());
  EXPECT_EQ(timeOuts.Count(), 0);
}

TEST_F(Stop, WhileThePlayerAnswersTheSliderStopsAndNoTimeOutAnswerComes) {
  s.OpenPlayerTask();
  s.Seconds(1);
  UI_BattlePanel::StopAction.Publish();
  const float value = s.PlHit();
  EXPECT_GT(value, 0.0f);
  EXPECT_LT(value, 1.0f);
  EXPECT_FALSE(s.AnyButtonPressable());
  EXPECT_FALSE(s.ButtonOf(s.so().RightAnswerId()).Press());
  // Publishes the click directly as well, since this route does not pass through the button's own
  // pressable check.
  UI_BattlePanel::AnswerBtnClickedAction.Publish(s.so().RightAnswerId());

  s.Seconds(s.so().AnswerTime_s() + 1.0);
  EXPECT_FLOAT_EQ(s.PlHit(), value);
  EXPECT_EQ(answers.Count(), 0);
}

TEST_F(Stop, DuringTheOpponentsMoveItsGradeNeverComes) {
  s.so().SetEnemyAnswerType(AnswerType::X3);
  s.so().SetEnemyAnswer_f(0.8f);
  UI_BattlePanel::SetTaskUIAction.Publish(false, false);
  s.Seconds(0.25);
  UI_BattlePanel::StopAction.Publish();
  // Read after the stop, so any later movement of the slider shows as a difference.
  const float value = s.EnHit();
  s.Seconds(2);
  EXPECT_FLOAT_EQ(s.EnHit(), value);
  EXPECT_EQ(s.TaskText(), "Opponent's move");
  EXPECT_EQ(answers.Count(), 0);
}

TEST_F(Stop, TheNextBattleWorksAsUsual) {
  s.OpenPlayerTask();
  UI_BattlePanel::StopAction.Publish();
  // Sets the HUD up anew after the stop, before the second task is opened.
  UI_BattlePanel::InitUIAction.Publish();
  s.OpenPlayerTask();
  EXPECT_TRUE(s.ButtonOf(s.so().RightAnswerId()).Press());
  EXPECT_EQ(answers.Count(), 1);
}

}  // namespace
}  // namespace td
