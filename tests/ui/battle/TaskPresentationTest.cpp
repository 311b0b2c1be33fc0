/*
 * Follows a player's task from the request to the running answer clock: the text pops, the four
 * buttons are revealed in turn, and then they open for presses. The fixture requests the task
 * without running a frame, and the tests measure from t0, the game time of that request. The
 * presentation itself begins one frame later, which is why kFrame appears in most of the expected
 * times. The last test uses a scene of its own to check how the display is cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::ChannelCount;
using hudtest::HudScene;

class TaskPresentation : public ::testing::Test {
 protected:
  void SetUp() override {
    s.so().CreateTask();
    // Taken before the request; no frame runs in SetUp, so a test begins with the presentation
    // still pending.
    t0 = s.Now();
    UI_BattlePanel::SetTaskUIAction.Publish(true, false);
  }
  std::string Answer(int i) { return std::to_string(s.so().Answers()[static_cast<size_t>(i)]); }

  HudScene s;
  ChannelCount answers{GameManager::AnswerGivenAction};
  double t0 = 0;
};

TEST_F(TaskPresentation, TheTaskTextComesAtTheEndOfTheFrameAndPopsOnceTo1Point3) {
  EXPECT_EQ(s.TaskText(), "") << "the presentation waits for the end of the frame";
  s.Frames(1);
  EXPECT_EQ(s.TaskText(), s.so().TaskStr());
  EXPECT_TRUE(s.panel->plHitSlider->GetNode()->ActiveSelf());
  Node* task = s.panel->taskTxt->GetNode();
  // The pop peaks at 1.3 half a second in and is back at 1 after a full second, so 0.75 s lies on
  // the way down.
  s.RunTo(t0 + kFrame + 0.5);
  EXPECT_NEAR(task->LocalScale().x, 1.3f, 0.01f);
  s.RunTo(t0 + kFrame + 0.75);
  EXPECT_GT(task->LocalScale().x, 1.0f);
  EXPECT_LT(task->LocalScale().x, 1.3f);
  s.RunTo(t0 + kFrame + 1.02);
  EXPECT_EQ(task->LocalScale(), Vec3::One());
}

TEST_F(TaskPresentation, TheButtonsAreRevealedOneAfterAnotherThreeTenthsOfASecondApart) {
  const double start = t0 + kFrame + 1.0;  // after a second of task text alone
  for (int i = 0; i < 4; ++i) {
    // Button 2, for example, starts at 1.6 s after the presentation begins, is small but still
    // blank at 1.7 s, and has its text shortly after 1.8 s.
    const double shrinkStart = start + 0.3 * i;
    s.RunTo(shrinkStart + 0.1);
    EXPECT_LT(s.Btn(i).GetNode()->LocalScale().x, 1.0f) << i << " shrinks first";
    EXPECT_EQ(s.Btn(i).Txt(), "") << i;
    s.RunTo(shrinkStart + 0.2 + 2 * kFrame);
    EXPECT_EQ(s.Btn(i).Txt(), Answer(i)) << i << " shows its answer once shrunk away";
    if (i < 3) {
      EXPECT_EQ(s.Btn(i + 1).Txt(), "") << i + 1 << " still waits";
    }
  }
  // The last button starts 0.9 s after the first and takes 0.5 s to shrink and grow back. That is
  // 2.4 s in all, before the buttons open at 2.7 s.
  s.RunTo(start + 0.9 + 0.5 + 2 * kFrame);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Btn(i).GetNode()->LocalScale(), Vec3::One()) << i << " is back to full size";
  EXPECT_FALSE(s.AnyButtonPressable());
}

TEST_F(TaskPresentation, TheButtonsBecomePressableAndTheAnswerClockStartsAfter2Point7Seconds) {
  s.RunTo(t0 + 2.7 - kFrame);
  EXPECT_FALSE(s.AnyButtonPressable());
  EXPECT_FALSE(s.panel->AnswerOpen());
  EXPECT_FLOAT_EQ(s.PlHit(), 1.0f);

  ASSERT_TRUE(s.RunUntil([this] { return s.panel->AnswerOpen(); }));
  const double opened = s.Now();
  // The opening is seen only at a frame's end, hence the extra frame and the tolerance of one and
  // a half.
  EXPECT_NEAR(opened, t0 + 2.7 + kFrame, 1.5 * kFrame);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.ButtonOf(i).IsPressable()) << i;

  // The answer clock runs the slider down from 1 to 0 evenly over the answer time.
  const double answerTime = s.so().AnswerTime_s();
  s.RunTo(opened + answerTime / 2);
  EXPECT_NEAR(s.PlHit(), 0.5f, 0.02f);
  EXPECT_EQ(answers.Count(), 0);
}

TEST_F(TaskPresentation, TheAnswerClockStandsStillWhileTheGameIsPaused) {
  ASSERT_TRUE(s.RunUntil([this] { return s.panel->AnswerOpen(); }));
  s.Seconds(1);
  const float value = s.PlHit();
  s.engine().Clock().timeScale = 0;
  // Counted in frames, as game time stands still here and a wait for it would not end.
  s.Frames(1200);
  EXPECT_FLOAT_EQ(s.PlHit(), value);
  EXPECT_EQ(answers.Count(), 0);
  s.engine().Clock().timeScale = 1;
  s.Seconds(0.5);
  EXPECT_LT(s.PlHit(), value);
}

TEST(TaskClear, ClearTaskPutsTheDisplayBackAndLeavesPressabilityAlone) {
  HudScene s;
  s.OpenPlayerTask();
  s.Seconds(1);
  // Answering shuts the buttons; the last check shows that clearing the task does not open them
  // again.
  s.ButtonOf(s.so().RightAnswerId()).Press();
  UI_BattlePanel::ClearTaskUIAction.Publish();
  EXPECT_FLOAT_EQ(s.PlHit(), 1.0f);
  EXPECT_FLOAT_EQ(s.EnHit(), 1.0f);
  EXPECT_EQ(s.TaskText(), "");
  EXPECT_EQ(s.TaskColor(), s.panel->taskTxt_Default_Clr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.Btn(i).Txt(), "");
    EXPECT_EQ(s.Picture(i), s.panel->btn_Default);
  }
  EXPECT_FALSE(s.AnyButtonPressable());
}

}  // namespace
}  // namespace td
