// The look of a landed blow (flash, shake, burst, popping numbers, resting buttons) is looks
// only: a game played with it runs frame for frame as one played without it, and the camera's
// node stays where the game puts it while the picture shakes.
#include <gtest/gtest.h>

#include <vector>

#include "fighters/HitImpact.h"
#include "platform/graphics/Camera.h"
#include "scenario/ScenarioGame.h"
#include "ui/battle/AnswerBtnLook.h"
#include "ui/battle/DamageNumberLook.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {
namespace {

using scenario::GameOptions;
using scenario::ScenarioGame;

// Counts the blows that land, on either side.
struct Blows {
  int count = 0;
  Blows() { UI_BattlePanel::ShowOutgoingTxtAction.Subscribe(this, &Blows::Landed); }
  ~Blows() { UI_BattlePanel::ShowOutgoingTxtAction.Unsubscribe(this, &Blows::Landed); }
  void Landed(bool, int) { ++count; }
};

// Every look of the battle switched off, as if the scene had none.
void WithoutLooks(ScenarioGame& g) {
  Node* root = g.E().Root();
  for (HitImpact* h : root->GetComponentsInChildren<HitImpact>()) h->GetNode()->SetActive(false);
  for (AnswerBtnLook* l : root->GetComponentsInChildren<AnswerBtnLook>()) l->SetEnabled(false);
  for (DamageNumberLook* l : root->GetComponentsInChildren<DamageNumberLook>()) l->SetEnabled(false);
}

// Hit points every second, then the coins and the next draw of the game's random stream. The
// channels are the process's, so one game at a time.
std::vector<long long> Played(bool looks) {
  ScenarioGame g({.seed = 7, .bot = BotSettings{0.8, 0.5}});
  EXPECT_EQ(g.Missing(), "");
  if (!looks) WithoutLooks(g);
  std::vector<long long> trace;
  for (int second = 0; second < 90; ++second) {
    g.Seconds(1);
    trace.push_back(g.So().PlCurrHp() * 100000LL + g.So().EnCurrHp());
  }
  trace.push_back(g.Save().Coins());
  trace.push_back(static_cast<long long>(g.E().Rng().Next() % 1000000007ULL));
  return trace;
}

TEST(HitImpact, AGamePlaysTheSameFrameForFrameWithAndWithoutTheLooksOfItsBlows) {
  EXPECT_EQ(Played(true), Played(false)) << "the looks change nothing and draw nothing from the game's random stream";
}

TEST(HitImpact, BlowsFlashTheStruckFighterAndShakeThePictureButNeverMoveTheCamera) {
  ScenarioGame g({.seed = 7, .bot = BotSettings{0.9, 0.4}});
  ASSERT_EQ(g.Missing(), "");
  HitImpact* impact = g.E().Root()->GetComponentInChildren<HitImpact>();
  ASSERT_NE(impact, nullptr);
  Camera* camera = impact->camera.Get();
  ASSERT_NE(camera, nullptr);
  bool shook = false, flashed = false;
  Vec3 before = camera->GetNode()->Position();
  for (int f = 0; f < 60 * 60 && !(shook && flashed); ++f) {
    g.Frame();
    const Vec3 now = camera->GetNode()->Position();
    if (camera->shake.x != 0 || camera->shake.y != 0) {
      shook = true;
      EXPECT_EQ(now, before) << "a shake moves the picture, not the camera's node";
    }
    flashed = flashed || impact->FlashOf(true) > 0 || impact->FlashOf(false) > 0;
    before = now;
  }
  EXPECT_TRUE(shook);
  EXPECT_TRUE(flashed);
  // Half a second after the last blow the picture is still again, whatever lands later.
  Blows blows;
  int last = blows.count;
  double sinceBlow = 0;
  bool stillAgain = false;
  for (int f = 0; f < 60 * 20; ++f) {
    g.Frame();
    sinceBlow = blows.count != last ? 0 : sinceBlow + 1.0 / 60;
    last = blows.count;
    if (sinceBlow > 0.5) {
      EXPECT_EQ(camera->shake.x, 0.0f);
      EXPECT_EQ(camera->shake.y, 0.0f);
      stillAgain = true;
    }
  }
  EXPECT_TRUE(stillAgain) << "a shake dies down on its own";
}

TEST(HitImpact, WithLessMotionAskedForBlowsStillFlashButThePictureNeverShakes) {
  ScenarioGame g({.seed = 7, .bot = BotSettings{0.9, 0.4}});
  ASSERT_EQ(g.Missing(), "");
  g.So().SetReduceMotionSwitch(true);
  HitImpact* impact = g.E().Root()->GetComponentInChildren<HitImpact>();
  ASSERT_NE(impact, nullptr);
  Camera* camera = impact->camera.Get();
  ASSERT_NE(camera, nullptr);
  Blows blows;
  bool flashed = false;
  for (int f = 0; f < 60 * 60 && blows.count < 6; ++f) {
    g.Frame();
    ASSERT_EQ(camera->shake.x, 0.0f) << "frame " << f;
    ASSERT_EQ(camera->shake.y, 0.0f) << "frame " << f;
    flashed = flashed || impact->FlashOf(true) > 0 || impact->FlashOf(false) > 0;
  }
  EXPECT_GE(blows.count, 6);
  EXPECT_TRUE(flashed);
}

TEST(HitImpact, HarderGradesLandHarder) {
  const AnswerType order[] = {AnswerType::X1, AnswerType::X2, AnswerType::X3, AnswerType::X5};
  float last = 0;
  for (AnswerType a : order) {
    EXPECT_GT(HitImpact::Strength(a, true, false), last) << EnumName(a);
    EXPECT_LE(HitImpact::Strength(a, false, false), HitImpact::Strength(a, true, false)) << EnumName(a);
    last = HitImpact::Strength(a, true, false);
  }
  EXPECT_EQ(HitImpact::Strength(AnswerType::Fail, true, true), 1.0f) << "the finishing move lands hardest";
}

}  // namespace
}  // namespace td
