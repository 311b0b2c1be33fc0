/*
 * Checks how a task on the battle HUD becomes one graded answer, for the player and for the
 * opponent. A test opens a task, lets the engine clock run to a chosen moment, then presses a
 * button, publishes a button id directly or lets the time run out. The grade and value are read
 * from s.so(), the word, colour and button pictures from the panel, and the number of answers from
 * a counter on GameManager::AnswerGivenAction. OpponentMove reuses the fixture with a grade and
 * value set in advance. Tests that play several tasks publish ClearTaskUIAction between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::ChannelCount;
using hudtest::HudScene;

class Answers : public ::testing::Test {
 protected:
  int Right() { return s.so().RightAnswerId(); }
  // Wraps round the row: with the right answer at 3 this gives 0.
  int AWrongOne() { return (Right() + 1) % 4; }
  // Checks all four pictures, so a stray mark on another button fails too. The default of -1
  // matches no index, which means that no button may carry the wrong picture.
  void ExpectOnlyMarked(int correct, int wrong = -1) {
    for (int i = 0; i < 4; ++i) {
      const std::string& want =
          i == correct ? s.panel->btn_Correct : i == wrong ? s.panel->btn_Wrong : s.panel->btn_Default;
      EXPECT_EQ(s.Picture(i), want) << "button " << i;
    }
  }

  HudScene s;
  ChannelCount answers{GameManager::AnswerGivenAction};
};

// The built-in bands: Block below 0.2, X1 below 0.45, X2 below 0.7, X3 below 0.85, X5 above.
TEST_F(Answers, ARightAnswerIsGradedByWhereTheSliderStoodAtThePress) {
  // The slider runs down from 1, so the grade falls as time passes: with 0.25 of the time gone it
  // stands near 0.75, inside the X3 band, and with 0.7 gone near 0.3, inside X1.
  const struct {
    double elapsed;  // share of the answer time gone
    AnswerType type;
    const char* text;
  } cases[] = {
      {0.0, AnswerType::X5, "X5"},   {0.1, AnswerType::X5, "X5"}, {0.25, AnswerType::X3, "X3"},
      {0.45, AnswerType::X2, "X2"},  {0.7, AnswerType::X1, "X1"}, {0.95, AnswerType::Block, "Block"},
  };
  // Indexed by the numeric value of AnswerType, so the order must follow the enum. The default
  // colour holds the first place, ahead of the five grades.
  const Color colours[] = {s.panel->taskTxt_Default_Clr, s.panel->taskTxt_Block_Clr, s.panel->taskTxt_X1_Clr,
                           s.panel->taskTxt_X2_Clr,      s.panel->taskTxt_X3_Clr,    s.panel->taskTxt_X5_Clr};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The counter runs on through all the cases, so each one compares with its own starting count.
    const int before = answers.Count();
    s.OpenPlayerTask();
    s.RunTo(s.Now() + c.elapsed * s.so().AnswerTime_s());
    // Taken before the press, because the stored answer must equal the slider's value at that
    // moment.
    const float atPress = s.PlHit();
    ASSERT_TRUE(s.ButtonOf(Right()).Press());

    EXPECT_EQ(s.so().PlayerAnswerType(), c.type) << atPress;
    EXPECT_FLOAT_EQ(s.so().PlayerAnswer_f(), atPress);
    EXPECT_EQ(s.TaskText(), c.text);
    EXPECT_EQ(s.TaskColor(), colours[static_cast<int>(c.type)]);
    ExpectOnlyMarked(Right());
    EXPECT_FALSE(s.AnyButtonPressable());
    EXPECT_EQ(answers.Count(), before + 1);

    // Waits beyond the whole answer time, so a time-out left running would have fired and moved
    // the count.
    s.Seconds(s.so().AnswerTime_s() + 1.0);
    EXPECT_FLOAT_EQ(s.PlHit(), atPress) << "the slider stops where the press found it";
    EXPECT_EQ(answers.Count(), before + 1) << "the press cancelled the time-out answer";
    UI_BattlePanel::ClearTaskUIAction.Publish();
  }
}

TEST_F(Answers, TheGradeColoursAreApartFromEachOther) {
  // The default colour is left out: only the five grades have to differ, which the loops check
  // pair by pair.
  const Color colours[] = {s.panel->taskTxt_Block_Clr, s.panel->taskTxt_X1_Clr, s.panel->taskTxt_X2_Clr,
                           s.panel->taskTxt_X3_Clr, s.panel->taskTxt_X5_Clr};
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) EXPECT_NE(colours[a], colours[b]) << a << " " << b;
}

TEST_F(Answers, AWrongAnswerFailsAndMarksBothThePressedAndTheRightButton) {
  s.OpenPlayerTask();
  s.Seconds(0.5);
  const int wrong = AWrongOne();
  ASSERT_TRUE(s.ButtonOf(wrong).Press());
  EXPECT_EQ(s.so().PlayerAnswerType(), AnswerType::Fail);
  // The value is zero although the slider had hardly started down: a wrong answer earns nothing
  // for speed.
  EXPECT_FLOAT_EQ(s.so().PlayerAnswer_f(), 0.0f);
  EXPECT_EQ(s.TaskText(), "Fail");
  EXPECT_EQ(s.TaskColor(), s.panel->taskTxt_Default_Clr);
  ExpectOnlyMarked(Right(), wrong);
  EXPECT_FALSE(s.AnyButtonPressable());
  EXPECT_EQ(answers.Count(), 1);
  s.Seconds(s.so().AnswerTime_s() + 1.0);
  EXPECT_EQ(answers.Count(), 1);
}

TEST_F(Answers, TheSameNumberAtAnotherIndexIsWrong) {
  s.OpenPlayerTask();
  std::array<int, 4> shown = s.so().Answers();
  // Two buttons now hold the same number, so only a comparison by index can still tell them apart.
  shown[static_cast<size_t>(AWrongOne())] = shown[static_cast<size_t>(Right())];
  s.so().SetAnswers(shown);
  ASSERT_TRUE(s.ButtonOf(AWrongOne()).Press());
  EXPECT_EQ(s.so().PlayerAnswerType(), AnswerType::Fail);
}

TEST_F(Answers, WhenTheAnswerTimeRunsOutItFailsAndOnlyTheRightButtonIsMarked) {
  // The counter needs the engine's clock to give the answer a time, which LastTime() is compared
  // with below.
  answers.SetClock(&s.engine().Clock());
  s.OpenPlayerTask();
  const double opened = s.Now();
  // Stops two frames short of the deadline. The four frames that follow carry the clock to about
  // two frames past it, so the answer has to fall inside that narrow window.
  s.RunTo(opened + s.so().AnswerTime_s() - 2 * kFrame);
  EXPECT_EQ(answers.Count(), 0);
  s.Seconds(4 * kFrame);
  ASSERT_EQ(answers.Count(), 1);
  // An answer can only land on a frame, so the tolerance is a frame and a half and not zero.
  EXPECT_NEAR(answers.LastTime() - opened, s.so().AnswerTime_s(), 1.5 * kFrame);
  EXPECT_EQ(s.so().PlayerAnswerType(), AnswerType::Fail);
  EXPECT_FLOAT_EQ(s.so().PlayerAnswer_f(), 0.0f);
  EXPECT_FLOAT_EQ(s.PlHit(), 0.0f);
  EXPECT_EQ(s.TaskText(), "Fail");
  ExpectOnlyMarked(Right());
  EXPECT_FALSE(s.AnyButtonPressable());
}

TEST_F(Answers, EachTaskEndsInExactlyOneAnswerWhateverComesAfter) {
  s.OpenPlayerTask();
  ASSERT_TRUE(s.ButtonOf(Right()).Press());
  EXPECT_FALSE(s.ButtonOf(AWrongOne()).Press()) << "a second press finds the buttons switched off";
  // Publishing directly goes round the disabled buttons, so the panel itself has to refuse a
  // second answer.
  UI_BattlePanel::AnswerBtnClickedAction.Publish(AWrongOne());  // however it arrives
  UI_BattlePanel::AnswerBtnClickedAction.Publish(Right());
  s.Seconds(s.so().AnswerTime_s() + 1.0);
  EXPECT_EQ(answers.Count(), 1);
  EXPECT_NE(s.so().PlayerAnswerType(), AnswerType::Fail) << "the first answer stands";
}

TEST_F(Answers, AnIdOutsideTheRowIsAWrongAnswerAndNoneIsTakenWhileNoTaskIsOpen) {
  UI_BattlePanel::AnswerBtnClickedAction.Publish(2);  // no task open
  EXPECT_EQ(answers.Count(), 0);
  s.OpenPlayerTask();
  UI_BattlePanel::AnswerBtnClickedAction.Publish(-1);
  EXPECT_EQ(answers.Count(), 1) << "an unknown button is a wrong answer";
  EXPECT_EQ(s.so().PlayerAnswerType(), AnswerType::Fail);
  UI_BattlePanel::ClearTaskUIAction.Publish();
  s.OpenPlayerTask();
  UI_BattlePanel::AnswerBtnClickedAction.Publish(57);
  EXPECT_EQ(answers.Count(), 2);
  // The id 57 belongs to no button, so there is nothing to mark as wrong and only the right one
  // changes its picture.
  ExpectOnlyMarked(Right());
}

TEST_F(Answers, TheFinishingTaskHasNoSliderAndNoTimeLimitAndARightPressIsAFatality) {
  s.OpenPlayerTask(true);
  EXPECT_TRUE(s.panel->FatalityMode());
  EXPECT_FALSE(s.panel->plHitSlider->GetNode()->ActiveSelf());
  // Long enough to show that no time-out is running: the slider must not move and no answer may
  // come.
  s.Seconds(30);
  EXPECT_FLOAT_EQ(s.PlHit(), 1.0f);
  EXPECT_EQ(answers.Count(), 0) << "the player may take any time";
  ASSERT_TRUE(s.ButtonOf(Right()).Press());
  EXPECT_EQ(s.TaskText(), "FATALITY");
  EXPECT_EQ(s.TaskColor(), s.panel->taskTxt_Default_Clr);
  EXPECT_EQ(s.so().PlayerAnswerType(), AnswerType::X5) << "the untouched slider stands at 1";
  EXPECT_FLOAT_EQ(s.so().PlayerAnswer_f(), 1.0f);
  EXPECT_EQ(answers.Count(), 1);

  UI_BattlePanel::ClearTaskUIAction.Publish();
  s.OpenPlayerTask(false);
  EXPECT_FALSE(s.panel->FatalityMode());
  EXPECT_TRUE(s.panel->plHitSlider->GetNode()->ActiveSelf()) << "the next ordinary task shows it again";
}

// The word depends on the kind of task and not on the result, so the grade has to be read from the
// data.
TEST_F(Answers, AWrongPressOnTheFinishingTaskAlsoReadsFatalityButFails) {
  s.OpenPlayerTask(true);
  ASSERT_TRUE(s.ButtonOf(AWrongOne()).Press());
  EXPECT_EQ(s.TaskText(), "FATALITY");
  EXPECT_EQ(s.so().PlayerAnswerType(), AnswerType::Fail);
  EXPECT_FLOAT_EQ(s.so().PlayerAnswer_f(), 0.0f);
  ExpectOnlyMarked(Right(), AWrongOne());
}

class OpponentMove : public Answers {
 protected:
  // Plays the opponent's side of a turn. The grade and value are stored before the task is
  // published, so they are in place when the panel starts the move. t0 is taken just before
  // publishing, and the tests measure the half second from it.
  void Move(AnswerType type, float value) {
    s.so().SetEnemyAnswerType(type);
    s.so().SetEnemyAnswer_f(value);
    t0 = s.Now();
    UI_BattlePanel::SetTaskUIAction.Publish(false, false);
  }
  double t0 = 0;
};

TEST_F(OpponentMove, TheLabelsReadQuestionMarksWhileItsSliderMovesForHalfASecond) {
  answers.SetClock(&s.engine().Clock());
  Move(AnswerType::X2, 0.6f);
  EXPECT_EQ(s.TaskText(), "Opponent's move");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Btn(i).Txt(), "?");
  EXPECT_FALSE(s.AnyButtonPressable());

  s.RunTo(t0 + 0.25);
  // Halfway from 1 to 0.6 is 1 - 0.4 * 0.5 = 0.8.
  EXPECT_NEAR(s.EnHit(), 0.8f, 0.01f) << "linear, from 1";
  EXPECT_EQ(answers.Count(), 0);
  EXPECT_FLOAT_EQ(s.PlHit(), 1.0f);
  // One frame of slack lets the last step of the slider land before the exact comparison.
  s.RunTo(t0 + 0.5 + kFrame);
  EXPECT_FLOAT_EQ(s.EnHit(), 0.6f);
  EXPECT_EQ(s.TaskText(), "X2");
  EXPECT_EQ(s.TaskColor(), s.panel->taskTxt_X2_Clr);
  ASSERT_EQ(answers.Count(), 1);
  EXPECT_NEAR(answers.LastTime() - t0, 0.5, 1.5 * kFrame);
  s.Seconds(2);
  EXPECT_EQ(answers.Count(), 1);
}

TEST_F(OpponentMove, EveryGradeShowsItsWordInItsColour) {
  const struct {
    AnswerType type;
    float value;
    const char* text;
    // A pointer to member, so the expected colour is read from the live panel and follows any
    // retuning.
    Color UI_BattlePanel::*colour;
  } cases[] = {
      {AnswerType::Block, 0.1f, "Block", &UI_BattlePanel::taskTxt_Block_Clr},
      {AnswerType::X1, 0.3f, "X1", &UI_BattlePanel::taskTxt_X1_Clr},
      {AnswerType::X2, 0.6f, "X2", &UI_BattlePanel::taskTxt_X2_Clr},
      {AnswerType::X3, 0.8f, "X3", &UI_BattlePanel::taskTxt_X3_Clr},
      {AnswerType::X5, 0.95f, "X5", &UI_BattlePanel::taskTxt_X5_Clr},
  };
  for (const auto& c : cases) {
    Move(c.type, c.value);
    // A little over the half second that the move takes, so the word has replaced the opening
    // text.
    s.Seconds(0.6);
    EXPECT_EQ(s.TaskText(), c.text);
    EXPECT_EQ(s.TaskColor(), s.panel->*c.colour) << c.text;
    UI_BattlePanel::ClearTaskUIAction.Publish();
  }
  EXPECT_EQ(answers.Count(), 5);
}

TEST_F(OpponentMove, ATurnIsThePlayersAnswerThenTheOpponentsEachExactlyOnce) {
  s.so().CreateTask();
  // The opponent's answer is drawn before the player's task opens, and the slider check further
  // down compares with this stored value.
  s.so().CreateEnemyAnswer();
  UI_BattlePanel::SetTaskUIAction.Publish(true, false);
  // The 20 seconds are only a ceiling; the run ends as soon as the first answer is counted.
  ASSERT_TRUE(s.RunUntil([this] { return answers.Count() == 1; }, 20));  // the clock runs out
  s.Seconds(1);
  UI_BattlePanel::ClearTaskUIAction.Publish();
  UI_BattlePanel::SetTaskUIAction.Publish(false, false);
  ASSERT_TRUE(s.RunUntil([this] { return answers.Count() == 2; }, 1));
  EXPECT_FLOAT_EQ(s.EnHit(), s.so().EnemyAnswer_f());
  s.Seconds(1);
  UI_BattlePanel::ClearTaskUIAction.Publish();
  // Idle time after the last clear, in which a timer left over from either half of the turn would
  // show up as a third answer.
  s.Seconds(10);
  EXPECT_EQ(answers.Count(), 2);
}

}  // namespace
}  // namespace td
