/*
 * Runs the Bot in a real engine against a hand-built set of buttons and checks what it presses and
 * when. The fixture registers each button under the name the Bot class gives for it, and every
 * press adds a word to heard, which the tests compare. A test opens a task or shows a button,
 * steps frames and then reads heard. The right answer's id goes into dataSO before the answer
 * buttons open. Time passes by stepping frames, so reaction times are checked as frame counts on
 * either side of the limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestFrame.h"
#include "app/common/Bot.h"
#include "data/DataSO.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace td {
namespace {

// Answer buttons, three tutorial pages, the claim and the start button, each noting its presses,
// side by side on a canvas.
class BotTest : public ::testing::Test {
 protected:
  // After set-up nothing can be pressed: the answers are visible but not interactable, and the
  // other buttons are hidden. Each test enables just what it needs.
  void SetUp() override {
    canvas = engine.Root()->AddChild("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < Bot::kAnswerButtons; ++i) answers.push_back(Add(Bot::AnswerButtonName(i), "answer " + std::to_string(i)));
    for (int p = 0; p < 3; ++p) pages.push_back(Add(Bot::TutorialButtonName(p), "page " + std::to_string(p)));
    claim = Add(Bot::kClaimButton, "claim");
    start = Add(Bot::kStartButton, "start");
    SetAnswersOpen(false);
    for (Button* b : pages) b->GetNode()->SetActive(false);
    claim->GetNode()->SetActive(false);
    start->GetNode()->SetActive(false);
  }

  // The scene starts after the component is added, so the bot is already in the tree by then.
  Bot* MakeBot(BotSettings settings, uint64_t seed = 3) {
    Bot* bot = engine.Root()->AddChild("Bot")->AddComponent<Bot>(dataSO, settings, seed);
    engine.StartScene();
    return bot;
  }
  Button* Add(const std::string& name, const std::string& heardAs) {
    Node* n = canvas->AddChild(name);
    auto* rect = n->AddComponent<RectTransform>();
    rect->SetSizeDelta({150, 150});
    // The new node is already counted, hence the minus one. Rows hold five buttons of 150 at a
    // pitch of 200, so none overlaps another: the seventh child has i = 6 and lands at (-250,
    // -600).
    const float i = static_cast<float>(canvas->ChildCount() - 1);
    rect->SetAnchoredPosition({-450 + 200 * std::fmod(i, 5.0f), -800 + 200 * std::floor(i / 5)});
    Button* b = n->AddComponent<Button>();
    b->onClick.AddListener([this, heardAs, b] {
      heard.push_back(heardAs);
      // A press closes the task, as the HUD does.
      if (heardAs.rfind("answer", 0) == 0) SetAnswersOpen(false);
      // An answer button stays visible and is only made non-interactable above; a page, the claim
      // or the start button hides itself, so each showing gives one press.
      b->GetNode()->SetActive(heardAs.rfind("answer", 0) == 0);
    });
    engine.Controls().Register(name, b);
    return b;
  }
  void SetAnswersOpen(bool open) {
    for (Button* b : answers) b->interactable = open;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // Opens one task with the right answer at index right and runs until it is answered.
  std::string AnswerOne(int right, int limitFrames = 600) {
    // The id is set before the buttons open, so the bot cannot meet an open task with the previous
    // answer. The result is an empty string when limitFrames pass without a press.
    dataSO.SetRightAnswerId(right);
    SetAnswersOpen(true);
    const size_t before = heard.size();
    for (int i = 0; i < limitFrames && heard.size() == before; ++i) engine.RunFrame(kFrame);
    return heard.size() > before ? heard.back() : "";
  }

  Engine engine;
  Node* canvas = nullptr;
  // Built from engine, so it has to be declared after it.
  DataSO dataSO{engine};
  std::vector<Button*> answers, pages;
  Button *claim = nullptr, *start = nullptr;
  std::vector<std::string> heard;
};

// A panel drawn over the buttons (an error report) keeps the bot's thumb off them, as a player's.
TEST_F(BotTest, PressesNothingThatAnotherPanelCovers) {
  MakeBot({1.0, 0.0});
  // Added last and stretched over the whole canvas, so it lies above the buttons. The reaction
  // time is zero here, so the cover alone holds the presses back.
  Node* cover = canvas->AddChild("Report");
  cover->AddComponent<RectTransform>()->StretchToParent();
  cover->AddComponent<Image>();
  dataSO.SetRightAnswerId(1);
  SetAnswersOpen(true);
  start->GetNode()->SetActive(true);
  Frames(60);
  EXPECT_TRUE(heard.empty());
  cover->SetActive(false);
  Frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"answer 1", "start"}));
}

TEST_F(BotTest, AnswersAnOpenTaskAfterItsReactionTime) {
  MakeBot({1.0, 0.5});
  Frames(60);
  EXPECT_TRUE(heard.empty()) << "no task, no press";
  dataSO.SetRightAnswerId(2);
  SetAnswersOpen(true);
  // The 60 idle frames already outlast the 0.5 s reaction, so a bot counting from the scene's
  // start instead of the task's opening would press within these 29.
  Frames(29);
  EXPECT_TRUE(heard.empty()) << "before its reaction time";
  Frames(2);
  EXPECT_EQ(heard, std::vector<std::string>{"answer 2"});
  Frames(60);
  EXPECT_EQ(heard.size(), 1u) << "one press per task";
}

TEST_F(BotTest, ReactionWaitsOnTheGameClock) {
  MakeBot({1.0, 0.5});
  dataSO.SetRightAnswerId(1);
  SetAnswersOpen(true);
  // Frames still run while game time stands still; 120 of them are nearly four times what the
  // reaction takes at normal speed.
  engine.Clock().timeScale = 0;
  Frames(120);
  EXPECT_TRUE(heard.empty()) << "a paused game holds the bot too";
  engine.Clock().timeScale = 1;
  Frames(32);
  EXPECT_EQ(heard, std::vector<std::string>{"answer 1"});
}

TEST_F(BotTest, AccuracyDecidesRightOrWrongAndWrongPicksAnyOtherButton) {
  // At 0.7 the mean is 140 right of 200 with a standard deviation of about 6.5, so 115 to 165
  // leaves nearly four deviations each way. Accuracies of 1 and 0 allow no exception. The fixed
  // seed makes the outcome repeatable.
  const struct {
    double accuracy;
    int rightMin, rightMax;  // of 200 tasks
  } cases[] = {{1.0, 200, 200}, {0.0, 0, 0}, {0.7, 115, 165}};
  for (auto c : cases) {
    SCOPED_TRACE(c.accuracy);
    heard.clear();
    Bot* bot = engine.Root()->AddChild("Bot")->AddComponent<Bot>(dataSO, BotSettings{c.accuracy, 0}, 11);
    engine.StartScene();
    int right = 0;
    std::vector<int> wrongPicks(Bot::kAnswerButtons, 0);
    for (int t = 0; t < 200; ++t) {
      const int id = t % Bot::kAnswerButtons;
      const std::string pressed = AnswerOne(id);
      ASSERT_FALSE(pressed.empty());
      // Reads the index from the last character, as in "answer 2", so it works for single-digit
      // indices only.
      const int got = pressed.back() - '0';
      if (got == id)
        ++right;
      else
        ++wrongPicks[static_cast<size_t>(got)];
      // Without this frame the next AnswerOne would reopen the buttons before the bot had run a
      // whole frame with them closed.
      Frames(1);  // the task closes
    }
    EXPECT_GE(right, c.rightMin);
    EXPECT_LE(right, c.rightMax);
    EXPECT_EQ(bot->Answers(), 200);
    EXPECT_EQ(bot->RightAnswers(), right);
    if (c.accuracy == 0) {
      for (int n : wrongPicks) EXPECT_GT(n, 20) << "every other button comes up";
    }
    // The old bot has to go before the next case adds its own, or two bots would answer the same
    // tasks.
    engine.Destroy(bot->GetNode());
    Frames(1);
  }
}

TEST_F(BotTest, LeavesTheGamesRandomSourceAlone) {
  engine.Rng().Seed(99);
  // A copy, so drawing from it later leaves the engine's generator alone. Had the bot drawn from
  // that one, the two next values would come from different states.
  const Random before = engine.Rng();
  MakeBot({0.5, 0});
  for (int t = 0; t < 20; ++t) {
    AnswerOne(t % 4);
    Frames(1);
  }
  Random after = engine.Rng();
  Random expected = before;
  EXPECT_EQ(after.Next(), expected.Next());
}

TEST_F(BotTest, SameSeedSamePresses) {
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    heard.clear();
    // Accuracy 0.5 brings both right and wrong picks into play, so the comparison covers the
    // choice of wrong button too.
    Bot* bot = engine.Root()->AddChild("Bot")->AddComponent<Bot>(dataSO, BotSettings{0.5, 0}, 5);
    engine.StartScene();
    for (int t = 0; t < 30; ++t) {
      AnswerOne(t % 4);
      Frames(1);
    }
    if (run == 0)
      first = heard;
    else
      EXPECT_EQ(heard, first);
    engine.Destroy(bot->GetNode());
    Frames(1);
  }
}

TEST_F(BotTest, ConfirmsTutorialPagesTheResultAndStartsFromTheLobby) {
  MakeBot({1.0, 0.2});
  for (Button* page : pages) {
    page->GetNode()->SetActive(true);
    // Eleven frames fall short of the 0.2 s reaction and thirteen pass it. A page hides itself
    // when pressed, so its active flag tells whether the press came.
    Frames(11);
    EXPECT_TRUE(page->GetNode()->ActiveSelf()) << "not before its reaction time";
    Frames(2);
    EXPECT_FALSE(page->GetNode()->ActiveSelf());
  }
  claim->GetNode()->SetActive(true);
  claim->interactable = false;
  Frames(60);
  EXPECT_TRUE(claim->GetNode()->ActiveSelf()) << "a button that cannot be pressed is left alone";
  claim->interactable = true;
  Frames(13);
  // Shown only once the claim has had its 13 frames, which fixes the order of the last two
  // presses.
  start->GetNode()->SetActive(true);
  Frames(13);
  EXPECT_EQ(heard, (std::vector<std::string>{"page 0", "page 1", "page 2", "claim", "start"}));
}

TEST_F(BotTest, WithoutTheControlsItDoesNothing) {
  // A separate engine in which no button is registered. With no reaction time to wait for, only
  // the lack of controls keeps both counters at zero.
  Engine bare;
  DataSO so(bare);
  Bot* bot = bare.Root()->AddChild("Bot")->AddComponent<Bot>(so, BotSettings{1, 0}, 1);
  bare.StartScene();
  for (int i = 0; i < 30; ++i) bare.RunFrame(kFrame);
  EXPECT_EQ(bot->Answers(), 0);
  EXPECT_EQ(bot->Confirmations(), 0);
}

}  // namespace
}  // namespace td
