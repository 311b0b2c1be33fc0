/*
 * Drives the number keys against a live battle HUD and checks when a key counts as an answer. Each
 * test brings the panel into one state, such as an open task, no task, hidden, covered or stopped,
 * then sends key-downs through the engine's input and runs a frame after each. The outcome is read
 * from a counter on GameManager::AnswerGivenAction and from the shared battle data behind s.so().
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::ChannelCount;
using hudtest::HudScene;

// The position is the button index: entry i has to press button i, so this order is itself under
// test.
constexpr Key kAnswerKeys[] = {Key::Key1, Key::Key2, Key::Key3, Key::Key4};

class AnswerKeys : public ::testing::Test {
 protected:
  // The frame after the key-down gives the panel an update in which to see the key before the
  // caller asserts. Inside the class this method hides the type of the same name, hence td::Key.
  void Key(td::Key key) {
    s.engine().GetInput().KeyDown(key);
    s.Frames(1);
  }
  void AllKeys() {
    for (td::Key k : kAnswerKeys) Key(k);
  }

  HudScene s;
  ChannelCount answers{GameManager::AnswerGivenAction};
};

TEST_F(AnswerKeys, KeysOneToFourAreTheButtonsInTheirOrder) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    s.OpenPlayerTask();
    const bool right = i == s.so().RightAnswerId();
    Key(kAnswerKeys[i]);
    ASSERT_EQ(answers.Count(), i + 1);
    EXPECT_EQ(s.Picture(i), right ? s.panel->btn_Correct : s.panel->btn_Wrong);
    EXPECT_EQ(s.so().PlayerAnswerType() != AnswerType::Fail, right);
    // For i = 3 the index wraps to the first key.
    Key(kAnswerKeys[(i + 1) % 4]);  // the task is answered: the next key does nothing
    EXPECT_EQ(answers.Count(), i + 1);
    // Closes the task so that the next round can open a new one.
    UI_BattlePanel::ClearTaskUIAction.Publish();
  }
}

TEST_F(AnswerKeys, KeysWhileNoTaskIsOpenDoNothing) {
  AllKeys();  // a fresh HUD
  EXPECT_EQ(answers.Count(), 0);
  EXPECT_EQ(s.TaskText(), "");

  s.so().CreateTask();
  UI_BattlePanel::SetTaskUIAction.Publish(true, false);
  s.Seconds(1.5);
  AllKeys();  // the buttons are still being revealed
  EXPECT_EQ(answers.Count(), 0);

  s.so().SetEnemyAnswer_f(0.5f);
  // The press below needs the reveal to be over.
  s.RunUntil([this] { return s.panel->AnswerOpen(); });
  s.ButtonOf(s.so().RightAnswerId()).Press();
  UI_BattlePanel::ClearTaskUIAction.Publish();
  UI_BattlePanel::SetTaskUIAction.Publish(false, false);
  AllKeys();  // the opponent's move
  s.Seconds(1);
  EXPECT_EQ(answers.Count(), 2) << "the player's press and the opponent's move, nothing from the keys";
  EXPECT_FLOAT_EQ(s.EnHit(), 0.5f);
}

TEST_F(AnswerKeys, KeysDoNothingWhileTheHudIsHiddenOrCoveredAndWorkOnceItIsClear) {
  s.OpenPlayerTask();
  s.panel->Hide();
  AllKeys();
  EXPECT_EQ(answers.Count(), 0);
  s.panel->Show();

  // A panel over the HUD (the settings card) takes the thumb, so it takes the key too.
  Node* cover = s.parts.canvas->AddChild("Cover");
  cover->AddComponent<RectTransform>()->StretchToParent();
  cover->AddComponent<Image>();
  AllKeys();
  EXPECT_EQ(answers.Count(), 0);
  // The task is still open here, so it was the cover that held the keys back and not a closed
  // task.
  EXPECT_TRUE(s.panel->AnswerOpen());

  cover->SetActive(false);
  Key(kAnswerKeys[s.so().RightAnswerId()]);
  EXPECT_EQ(answers.Count(), 1);
  EXPECT_NE(s.so().PlayerAnswerType(), AnswerType::Fail);
}

TEST_F(AnswerKeys, KeysAfterARetreatDoNothing) {
  s.OpenPlayerTask();
  UI_BattlePanel::StopAction.Publish();
  AllKeys();
  EXPECT_EQ(answers.Count(), 0);
}

}  // namespace
}  // namespace td
