/*
 * Drives the result panel inside a whole panels scene: a win or loss is published on the panel's
 * static channel, the panel is shown, and frames are stepped by hand while texts, sprites, slider
 * and positions are read back. The publish comes first because it decides what the show presents.
 * Save and balance data belong to the scene and are set before the publish. FramesFor turns
 * seconds into frame counts, so a check can sit on the frame where a count or slide ends. Button
 * presses are judged by the events the scene's recorder has gathered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelsTestScene.h"
#include "data/DataSO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "ui/Theme.h"
#include "ui/lobby/UI_ResultPanel.h"

namespace td {
namespace {

using testing::FramesFor;
using testing::PanelsScene;

class ResultPanelTest : public ::testing::Test {
 protected:
  // The patch goes straight to the scene's constructor, because the scene is complete before a
  // test body runs and a balance value has to be changed earlier than that.
  explicit ResultPanelTest(const std::function<void(nlohmann::ordered_json&)>& patch = {}) : scene(true, patch) {}

  UI_ResultPanel* panel() { return scene.Panel<UI_ResultPanel>(); }
  std::string Txt(const std::string& name) { return scene.Control<Text>("UI_ResultPanel." + name)->text; }
  Image* Img(const std::string& name) { return scene.Control<Image>("UI_ResultPanel." + name); }
  Slider* Bar() { return scene.Control<Slider>("UI_ResultPanel.skinToUnlockExpSlider"); }
  Button* Claim() { return scene.Control<Button>("UI_ResultPanel.claimBtn"); }
  float BannerX() { return Img("resultImg")->GetNode()->LocalPosition().x; }
  float ClaimX() { return Claim()->GetNode()->LocalPosition().x; }
  Data& data() { return scene.world.data(); }

  // As the battle loop does it: fill, then show.
  void Result(bool win) {
    UI_ResultPanel::UpdateUIAction.Publish(win);
    panel()->Show();
  }
  // Returns a reference into the save list, so writing Exp through it changes what the next result
  // reads. Skin data and save entries are separate records, matched by SkinType.
  SkinSave& SkinToUnlock() {
    const SkinData* skin = scene.world.so().GetSkinToUnlockData();
    EXPECT_NE(skin, nullptr);
    for (SkinSave& s : data().SkinSaves())
      if (s.SkinType == skin->SkinType) return s;
    // Non-fatal, because gtest's fatal macros return without a value and would not compile in this
    // function. The first entry below serves only as something to return.
    ADD_FAILURE() << "the skin to unlock has no save entry";
    return data().SkinSaves().front();
  }

  PanelsScene scene;
};

TEST_F(ResultPanelTest, ALossShowsDefeatAndExitWithTheLoseLookAndNoRewards) {
  Result(false);
  EXPECT_EQ(Txt("resultTxt"), "DEFEAT");
  EXPECT_EQ(Txt("claimTxt"), "EXIT");
  EXPECT_EQ(Img("resultImg")->color, theme::kSlate);
  EXPECT_EQ(Claim()->GetNode()->GetComponent<Image>()->sprite, panels::kClaimLoseSprite);
  EXPECT_FALSE(scene.Control<Text>("UI_ResultPanel.rewardCoinTxt")->GetNode()->ActiveInHierarchy());
  // Twice the length of the coin count, so a counter started by mistake would have left a sum
  // behind.
  scene.Seconds(2);
  EXPECT_EQ(panel()->CurrCoins(), 0) << "a loss runs no counter";
  EXPECT_FALSE(panel()->Win());
}

TEST_F(ResultPanelTest, AWinWithEverySkinOwnedCountsTheCoinsInOneSecondAndHidesTheSkinCard) {
  // With no skin left to unlock there is nothing for the skin card to show, hence the inactive
  // slider and the null ShownSkin below.
  for (SkinSave& s : data().SkinSaves()) s.IsOwned = true;
  Result(true);
  EXPECT_EQ(Txt("resultTxt"), "VICTORY");
  EXPECT_EQ(Txt("claimTxt"), "CLAIM");
  EXPECT_EQ(Img("resultImg")->color, theme::kGold);
  EXPECT_EQ(Claim()->GetNode()->GetComponent<Image>()->sprite, panels::kClaimWinSprite);
  EXPECT_EQ(Txt("rewardCoinTxt"), "0");
  EXPECT_FALSE(Bar()->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(panel()->ShownSkin(), nullptr);

  const int coins = scene.world.so().CoinsPerWin();
  // The halfway check needs a whole number strictly between 0 and the sum, and with one coin there
  // is none.
  ASSERT_GT(coins, 1);
  int last = 0;
  for (int f = 1; f <= FramesFor(1.0); ++f) {
    scene.Frames(1);
    const int shown = std::stoi(Txt("rewardCoinTxt"));
    EXPECT_GE(shown, last) << "the counter only goes up";
    // Guards against a count that jumps to the full sum early or waits until the end.
    if (f == FramesFor(0.5)) {
      EXPECT_GT(shown, 0);
      EXPECT_LT(shown, coins) << "still counting halfway";
    }
    last = shown;
  }
  EXPECT_EQ(Txt("rewardCoinTxt"), std::to_string(coins));
  EXPECT_EQ(panel()->CurrCoins(), coins);
}

// The count stops at 100 whatever the sum, and the locked picture turns owned only at the end.
struct SkinCase {
  const char* name;
  // wantPct is expBefore plus reward, cut at 100: 10 + 25 gives 35, and 90 + 25 gives 115, so 100.
  int expBefore, reward, wantPct;
};

class ResultSkinTest : public ResultPanelTest, public ::testing::WithParamInterface<SkinCase> {
 protected:
  // GetParam is static and already set when gtest constructs the fixture, so the lambda can use it
  // while the base class is still building the scene.
  ResultSkinTest()
      : ResultPanelTest([](nlohmann::ordered_json& doc) { doc["skinExpPerWin_pct"] = GetParam().reward; }) {}
};

TEST_P(ResultSkinTest, CountsTheNextSkinsProgressFromZero) {
  SkinSave& save = SkinToUnlock();
  // Set before the result is published, since the panel takes its target percentage from the
  // stored experience at that point.
  save.Exp = GetParam().expBefore;
  const SkinData* skin = scene.world.so().GetSkinToUnlockData();
  Result(true);
  ASSERT_EQ(panel()->ShownSkin(), skin);
  EXPECT_EQ(panel()->NewPct(), GetParam().wantPct);
  EXPECT_EQ(Txt("skinToUnlockExpTxt"), "0%");
  EXPECT_EQ(Bar()->Value(), 0);
  EXPECT_EQ(Img("skinToUnlockImg")->sprite, skin->Sprite_locked);

  // One frame short of the full second, then one more: together they pin the picture change to the
  // last frame of the count.
  scene.Frames(FramesFor(1.0) - 1);
  EXPECT_EQ(Img("skinToUnlockImg")->sprite, skin->Sprite_locked) << "owned only once the count is complete";
  scene.Frames(1);
  EXPECT_EQ(Txt("skinToUnlockExpTxt"), std::to_string(GetParam().wantPct) + "%");
  // The slider runs from 0 to 1 while the text shows whole percent, so 35% is 0.35 here.
  EXPECT_FLOAT_EQ(Bar()->Value(), GetParam().wantPct / 100.0f);
  EXPECT_EQ(Img("skinToUnlockImg")->sprite, GetParam().wantPct == 100 ? skin->Sprite_owned : skin->Sprite_locked);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultSkinTest,
                         ::testing::Values(SkinCase{"Partial", 10, 25, 35}, SkinCase{"ExactlyComplete", 75, 25, 100},
                                           SkinCase{"CappedAt100", 90, 25, 100}, SkinCase{"FromNothing", 0, 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelTest, ReadsTheSkinExperienceFromBeforeTheRewardThatFollows) {
  SkinToUnlock().Exp = 20;
  const int reward = scene.world.so().SkinExpPerWin_pct();
  UI_ResultPanel::UpdateUIAction.Publish(true);
  panel()->Show();
  // Adds the reward to the save after the panel has worked out its target. Were the target read
  // later, the reward would count twice: with 20 stored and a reward of 25 it would be 70 instead
  // of 45.
  scene.world.so().AddSkinExp();  // the battle loop's reward step, right after the show
  EXPECT_EQ(panel()->NewPct(), std::min(20 + reward, 100));
}

TEST_F(ResultPanelTest, BannerAndButtonSlideInFromOppositeSidesInTwoSeconds) {
  Result(true);
  // Compared exactly and before any frame has run: showing the panel has to place both at their
  // starting points itself, or they would flash at their resting places.
  EXPECT_EQ(BannerX(), 1500);
  EXPECT_EQ(ClaimX(), -1500);
  scene.Seconds(1);
  EXPECT_GT(BannerX(), 0);
  EXPECT_LT(BannerX(), 1500);
  EXPECT_LT(ClaimX(), 0);
  EXPECT_GT(ClaimX(), -1500);
  EXPECT_NEAR(BannerX(), -ClaimX(), 1e-3) << "both run the same ease side by side";
  scene.Seconds(1);
  EXPECT_EQ(BannerX(), 0);
  EXPECT_EQ(ClaimX(), 0);
}

TEST_F(ResultPanelTest, ASecondResultStartsAgainWhateverStateTheFirstWasIn) {
  for (SkinSave& s : data().SkinSaves()) s.IsOwned = true;
  Result(true);
  // Half a second in, both the coin count and the slide are unfinished, so the loss has to replace
  // running animations.
  scene.Seconds(0.5);
  Result(false);
  EXPECT_EQ(BannerX(), 1500);
  EXPECT_EQ(ClaimX(), -1500);
  EXPECT_EQ(Txt("resultTxt"), "DEFEAT");
  scene.Seconds(2);
  EXPECT_EQ(BannerX(), 0);

  Result(true);
  // The earlier win left a partly counted sum; the new one has to begin from zero.
  EXPECT_EQ(Txt("rewardCoinTxt"), "0");
  EXPECT_EQ(BannerX(), 1500);
  scene.Seconds(1);
  EXPECT_EQ(Txt("rewardCoinTxt"), std::to_string(scene.world.so().CoinsPerWin()));
}

TEST_F(ResultPanelTest, TheButtonConfirmsAtAnyTimeAndLeavesTheRevealRunning) {
  Result(true);
  scene.Seconds(0.5);
  // Taken before the press, so that one further frame can show the banner still moving towards 0.
  const float midway = BannerX();
  EXPECT_TRUE(Claim()->Press());
  EXPECT_EQ(scene.recorder->Count("ResultConfirmed"), 1u);
  scene.Frames(1);
  EXPECT_LT(BannerX(), midway) << "the slide goes on";
  // A second press on the same result is reported again: the panel does not lock its button after
  // the first.
  EXPECT_TRUE(Claim()->Press());
  EXPECT_EQ(scene.recorder->Count("ResultConfirmed"), 2u);
}

TEST_F(ResultPanelTest, AHiddenButtonConfirmsNothing) {
  Result(true);
  panel()->Hide();
  EXPECT_FALSE(Claim()->Press());
  EXPECT_EQ(scene.recorder->Count("ResultConfirmed"), 0u);
}

TEST(ResultPanelEarlyTest, AResultBeforeThePanelsFirstFrameStillSlidesAndDressesTheButton) {
  // The last argument keeps the scene from running its first frame, so publish and show reach a
  // panel that has not had one yet.
  PanelsScene scene(true, {}, false);
  UI_ResultPanel::UpdateUIAction.Publish(false);
  scene.Panel<UI_ResultPanel>()->Show();
  Button* claim = scene.Control<Button>("UI_ResultPanel.claimBtn");
  EXPECT_EQ(claim->GetNode()->GetComponent<Image>()->sprite, panels::kClaimLoseSprite);
  EXPECT_EQ(claim->GetNode()->LocalPosition().x, -1500);
  // The press is tried only after this frame, because the button's click is connected in it, while
  // sprite and position were already right before.
  scene.Frames(1);
  EXPECT_TRUE(claim->Press());
  EXPECT_EQ(scene.recorder->Count("ResultConfirmed"), 1u) << "wired on its first frame";
}

}  // namespace
}  // namespace td
