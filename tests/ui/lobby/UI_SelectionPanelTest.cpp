/*
 * Checks the panel shown before a battle, where a roulette of skin pictures runs for two seconds
 * and then gives way to the opponent. Player and opponent values are written to the scene's data
 * first; showing the panel fills the player's card and starts the routine, and stepping frames
 * carries it to the reveal. The reveal fills the opponent's card and sends SelectionDone, which
 * the scene's recorder counts. Timing checks step to one frame before the two seconds and then
 * over them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelsTestScene.h"
#include "data/DataSO.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/UI_SelectionPanel.h"

namespace td {
namespace {

using testing::FramesFor;
using testing::PanelsScene;
using testing::SeedWhere;

class SelectionPanelTest : public ::testing::Test {
 protected:
  UI_SelectionPanel* panel() { return scene.Panel<UI_SelectionPanel>(); }
  Text* Txt(const std::string& name) { return scene.Control<Text>("UI_SelectionPanel." + name); }
  Image* Img(const std::string& name) { return scene.Control<Image>("UI_SelectionPanel." + name); }
  DataSO& so() { return scene.world.so(); }
  const std::string& Owned(SkinType s) { return so().GetSkinData(s)->Sprite_owned; }
  // Looks at the name alone as the sign for the opponent's details, and through the hierarchy, so
  // a hidden parent counts as hidden too.
  bool InfoShown() { return Txt("enNameTxt")->GetNode()->ActiveInHierarchy(); }

  // The opponent the game flow would have drawn before showing the panel.
  void Opponent(SkinType skin, const std::string& name, FlagType flag) {
    so().SetEnemySkinType(skin);
    so().SetEnName(name);
    so().SetEnFlagType(flag);
  }

  // Built anew for each test, so data set in one does not reach the next.
  PanelsScene scene;
};

TEST_F(SelectionPanelTest, FillsThePlayersCardAndLeavesTheOpponentsBlankUntilTheReveal) {
  scene.world.data().SetMin(3);
  scene.world.data().SetMax(42);
  // Stored ranks count from 0, so the best rank is 0 here and 1 on the card.
  scene.world.data().SetRank(0);
  scene.world.data().SetCurrSkinType(SkinType::Knight);
  panel()->Show();
  EXPECT_EQ(Txt("pl_numRangeTxt")->text, "3-42");
  EXPECT_EQ(Txt("pl_rankTxt")->text, "1") << "ranks are shown from 1";
  EXPECT_EQ(Img("pl_iconImg")->sprite, Owned(SkinType::Knight));
  EXPECT_EQ(Txt("en_numRangeTxt")->text, "");
  EXPECT_EQ(Txt("en_rankTxt")->text, "");
  EXPECT_FALSE(InfoShown());
  EXPECT_TRUE(panel()->GetNode()->FindChild("Container")->ActiveSelf());
}

TEST_F(SelectionPanelTest, TheRouletteShowsTheTenSkinsInOrderThenTheOpponentAndReportsOnceAtTwoSeconds) {
  // A locked skin that the player also wears: the roulette and the reveal use owned pictures.
  scene.world.data().SetCurrSkinType(SkinType::Viking);
  Opponent(SkinType::Viking, "Rival", FlagType::Norway);
  panel()->Show();
  // Holds one entry per change of picture, not per frame. It starts with the picture present
  // before any frame has run, which the loop alone would miss.
  std::vector<std::string> shown{Img("en_iconImg")->sprite};
  EXPECT_EQ(shown.front(), Owned(SkinType::Sniper)) << "in place before the panel shows";
  // Stays negative until the first report, so later frames cannot overwrite the frame number.
  int doneAt = -1;
  // Runs a second beyond the reveal, so a further picture or a repeated report would still be
  // caught.
  for (int f = 1; f <= FramesFor(3.0); ++f) {
    scene.Frames(1);
    if (Img("en_iconImg")->sprite != shown.back()) shown.push_back(Img("en_iconImg")->sprite);
    if (scene.recorder->Count("SelectionDone") > 0 && doneAt < 0) doneAt = f;
    if (f < FramesFor(2.0)) {
      EXPECT_FALSE(InfoShown()) << "frame " << f;
    }
  }
  EXPECT_EQ(doneAt, FramesFor(2.0));
  EXPECT_EQ(scene.recorder->Count("SelectionDone"), 1u);

  std::vector<std::string> want;
  // Builds the expected order from the enum values, so reordering SkinType changes what the
  // roulette has to show.
  for (int s = 0; s < kPlainSkinCount; ++s) want.push_back(Owned(static_cast<SkinType>(s)));
  want.push_back(Owned(SkinType::Viking));
  EXPECT_EQ(shown, want) << "ten frames, no eleventh, then the opponent";
}

TEST_F(SelectionPanelTest, TheRevealShowsRangeRankFlagAndNameTogether) {
  Opponent(SkinType::Mage, "Zed", FlagType::Canada);
  panel()->Show();
  // One frame before the reveal nothing of the opponent may show; the single frame after it has to
  // bring all of it.
  scene.Frames(FramesFor(2.0) - 1);
  EXPECT_FALSE(InfoShown());
  EXPECT_EQ(Txt("en_rankTxt")->text, "");
  scene.Frames(1);
  EXPECT_TRUE(InfoShown());
  EXPECT_EQ(Txt("enNameTxt")->text, "Zed");
  EXPECT_EQ(Img("enFlagIcon")->sprite, so().GetFlagSprite(FlagType::Canada));
  // Compared with the stored rank rather than a fixed number, with 1 added because storage counts
  // from 0.
  EXPECT_EQ(Txt("en_rankTxt")->text, std::to_string(so().GetEnRank() + 1));
  EXPECT_GE(std::stoi(Txt("en_rankTxt")->text), 1);
  EXPECT_EQ(Img("en_iconImg")->sprite, Owned(SkinType::Mage));
}

// The opponent's bound is the player's maximum 5 lower or higher, kept within 10..100.
struct BoundCase {
  const char* name;
  // draw is the value the reveal gets from the random generator: 0 takes 5 off the player's
  // maximum, 1 adds 5.
  int max, draw;
  const char* want;
};

class SelectionBoundTest : public SelectionPanelTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SelectionBoundTest, ReadsTheDrawnBoundClamped) {
  scene.world.data().SetMax(GetParam().max);
  panel()->Show();
  // The reveal makes the routine's one draw: pin it.
  const int draw = GetParam().draw;
  // Picks a seed whose first Range(0, 2) yields the wanted draw. It is set after the show and
  // directly before the two seconds run, because another draw in between would use up the pinned
  // one.
  scene.engine.Rng().Seed(SeedWhere([draw](Random& r) { return r.Range(0, 2) == draw; }));
  scene.Seconds(2.0);
  EXPECT_EQ(Txt("en_numRangeTxt")->text, GetParam().want);
}

// Traced: 100 - 5 = 95 stays, 100 + 5 = 105 is cut to 100, 10 - 5 = 5 and 12 - 5 = 7 are both
// raised to 10, 10 + 5 = 15 and 50 + 5 = 55 stay.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionBoundTest,
                         ::testing::Values(BoundCase{"TopLower", 100, 0, "1-95"}, BoundCase{"TopHigherCapped", 100, 1, "1-100"},
                                           BoundCase{"BottomLowerRaised", 10, 0, "1-10"},
                                           BoundCase{"BottomHigher", 10, 1, "1-15"}, BoundCase{"NearBottom", 12, 0, "1-10"},
                                           BoundCase{"Middle", 50, 1, "1-55"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionPanelTest, HidingDoesNotStopTheRoulette) {
  panel()->Show();
  scene.Seconds(1.0);
  panel()->Hide();
  EXPECT_FALSE(panel()->GetNode()->FindChild("Container")->ActiveSelf());
  // One second shown and one hidden add up to the full two, so the report can only arrive if the
  // routine kept its time while hidden.
  scene.Seconds(1.0);
  EXPECT_EQ(scene.recorder->Count("SelectionDone"), 1u);
}

TEST_F(SelectionPanelTest, EveryShowStartsAFreshRouletteThatReportsOnce) {
  panel()->Show();
  // Half a second past the reveal, so the second show meets a finished routine and a filled
  // opponent's card.
  scene.Seconds(2.5);
  ASSERT_EQ(scene.recorder->Count("SelectionDone"), 1u);
  panel()->Show();
  EXPECT_EQ(Img("en_iconImg")->sprite, Owned(SkinType::Sniper));
  EXPECT_FALSE(InfoShown()) << "the last opponent's flag and name hide again";
  // The second roulette needs its own full two seconds; time left over from the first must not
  // shorten it.
  scene.Frames(FramesFor(2.0) - 1);
  EXPECT_EQ(scene.recorder->Count("SelectionDone"), 1u);
  scene.Frames(1);
  EXPECT_EQ(scene.recorder->Count("SelectionDone"), 2u);
}

}  // namespace
}  // namespace td
