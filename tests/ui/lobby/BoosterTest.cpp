/*
 * Checks the three booster cards of the lobby: their texts, prices and buttons, the purchase of a
 * level, and the offline coin reward. A test sets coins, levels or the wall clock directly in the
 * data, lets the cards refresh, then reads the controls by name and presses them. Two clocks
 * matter: the fixed wall clock decides how many hours of reward are due, while running game time
 * makes the card look at it again, about once a second. The fixture has already entered the lobby,
 * so the cards are live when a test body starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "LobbyTestScene.h"
#include "data/FmtStr.h"
#include "platform/time/WallClock.h"
#include "ui/lobby/Booster.h"

namespace td {
namespace {

using testing::kTestNow;
using testing::LobbyTest;

class BoosterTest : public LobbyTest {
 protected:
  // Gives the common part of a card's control names, as in "Booster[Health]"; callers append the
  // field, such as ".btn".
  static std::string Key(BoosterType t) { return "Booster[" + std::string(EnumName(t)) + "]"; }
  // AddCoins takes a difference, so this passes the gap to the wanted balance: going from 200 to
  // 50 adds -150.
  void SetCoins(int coins) { data().AddCoins(coins - data().Coins()); }
  // Writes the saved level, which counts from 0, while the card shows it plus one. Nothing is paid
  // and no card is redrawn, so call Refresh() before reading texts.
  void SetLevel(BoosterType t, int level) {
    for (BoosterSave& s : data().BoosterSaves())
      if (s.BoosterType == t) s.Level = level;
  }
  Text* Price(BoosterType t) { return scene.Control<Text>(Key(t) + ".upgradeCostTxt"); }
  bool Red(BoosterType t) { return Price(t)->color == Booster::kTooDearClr; }
  void Refresh() {
    UI_LobbyPanel::UpdateBoostersUIAction.Publish();
    scene.Frames(1);
  }
  // Counts from kTestNow and not from the last call, so AwayFor(3) followed by AwayFor(-5) sets
  // the clock back by 8 hours.
  void AwayFor(double hours) { scene.engine.Wall().Fix(Later(hours)); }
  static DateTime Later(double hours) {
    return {kTestNow.ticks + static_cast<int64_t>(hours * static_cast<double>(DateTime::kTicksPerHour))};
  }
};

TEST_F(BoosterTest, AFreshCardShowsLevelOneValueAndPrice) {
  EXPECT_EQ(TextOf(Key(BoosterType::Health) + ".infoTxt"), "Health Lv.1");
  EXPECT_EQ(TextOf(Key(BoosterType::Health) + ".valueTxt"), "100");
  EXPECT_EQ(TextOf(Key(BoosterType::Damage) + ".infoTxt"), "Damage Lv.1");
  EXPECT_EQ(TextOf(Key(BoosterType::Coins) + ".valueTxt"), "20/h");
  EXPECT_EQ(Price(BoosterType::Coins)->text, "80");
  EXPECT_TRUE(Active(Key(BoosterType::Coins) + ".costObj"));
  EXPECT_FALSE(Active(Key(BoosterType::Coins) + ".maxedObj"));
}

TEST_F(BoosterTest, EveryCardShowsWhatItsNextLevelGivesUntilItIsMaxed) {
  for (BoosterType t : {BoosterType::Health, BoosterType::Damage, BoosterType::Coins}) {
    SCOPED_TRACE(EnumName(t));
    const std::string unit = t == BoosterType::Coins ? "/h" : "";
    // The first two levels and the last two: with levels counted from 0, BoostersMaxLvl() - 1 is
    // the top one, which has no next value.
    for (int level : {0, 1, so().BoostersMaxLvl() - 2, so().BoostersMaxLvl() - 1}) {
      SetLevel(t, level);
      Refresh();
      const std::optional<int> next = so().GetBoosterNextValue(t);
      ASSERT_EQ(next.has_value(), !so().IsBoosterMaxed(t)) << level;
      EXPECT_EQ(Active(Key(t) + ".nextValueTxt"), next.has_value()) << level;
      if (!next) continue;
      // Raises the level just long enough to read its real value, then puts it back. There is no
      // refresh in between, so the card's text still belongs to the lower level.
      SetLevel(t, level + 1);
      const int shouldBe = so().GetBoosterValue(t);
      SetLevel(t, level);
      EXPECT_EQ(*next, shouldBe) << level;
      EXPECT_EQ(TextOf(Key(t) + ".nextValueTxt"), FmtStr::GetShortNumStr(*next) + unit) << level;
    }
  }
  SetLevel(BoosterType::Health, 0);
  Refresh();
  EXPECT_EQ(TextOf(Key(BoosterType::Health) + ".valueTxt"), "100");
  EXPECT_EQ(TextOf(Key(BoosterType::Health) + ".nextValueTxt"), "120") << "the card reads from one level to the next";
}

struct PriceCase {
  const char* name;
  int coinsOverPrice;  // the player's coins minus the Health price
  bool pressable;
};

class BoosterPriceTest : public BoosterTest, public ::testing::WithParamInterface<PriceCase> {};

// Coins equal to the price are enough; one coin less is not. The colour is checked before the
// press, because a purchase raises the price and redraws the card.
TEST_P(BoosterPriceTest, TheButtonAndThePriceColourFollowTheCoins) {
  const PriceCase& c = GetParam();
  const int price = so().GetBoosterUpgradeCost(BoosterType::Health);
  SetCoins(price + c.coinsOverPrice);
  Refresh();
  EXPECT_EQ(Pressable(Key(BoosterType::Health) + ".btn"), c.pressable);
  EXPECT_EQ(Red(BoosterType::Health), !c.pressable);
  EXPECT_EQ(Btn(Key(BoosterType::Health) + ".btn")->Press(), c.pressable);
  // A purchase leaves just the surplus (1060 - 60 = 1000 for "Plenty"); a refused press leaves the
  // balance as it was.
  EXPECT_EQ(data().Coins(), c.pressable ? c.coinsOverPrice : price + c.coinsOverPrice);
  EXPECT_EQ(so().GetBoosterLevel(BoosterType::Health), c.pressable ? 1 : 0);
}

// NoCoins relies on the first Health price being 60, which makes its balance 0.
INSTANTIATE_TEST_SUITE_P(Cases, BoosterPriceTest,
                         ::testing::Values(PriceCase{"Exactly", 0, true}, PriceCase{"OneShort", -1, false},
                                           PriceCase{"Plenty", 1000, true}, PriceCase{"NoCoins", -60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh scene: the cards first show with the lobby, and a press in that frame buys.
TEST(BoosterFirstFrameTest, APressOnTheFrameTheLobbyFirstShowsBuys) {
  // Does not use the LobbyTest fixture, which has already run frames with the lobby shown; here no
  // frame passes between Show() and the press.
  testing::PanelsScene scene;
  scene.world.data().AddCoins(100);
  UI_LobbyPanel::InitUIAction.Publish();
  scene.Panel<UI_LobbyPanel>()->Show();
  ASSERT_TRUE(scene.Control<Button>("Booster[Health].btn")->Press());
  EXPECT_EQ(scene.world.data().Coins(), 40);
  EXPECT_EQ(scene.world.so().GetBoosterLevel(BoosterType::Health), 1);
}

TEST_F(BoosterTest, AnUpgradeRefreshesEveryCardAtOnce) {
  // 60 for Health leaves 70: still enough for Damage (60), too little for Coins (80).
  SetCoins(130);
  Refresh();
  EXPECT_FALSE(Red(BoosterType::Coins));
  // No refresh or frame follows, so the checks below see only what the press itself updated.
  ASSERT_TRUE(Btn(Key(BoosterType::Health) + ".btn")->Press());
  EXPECT_EQ(TextOf(Key(BoosterType::Health) + ".infoTxt"), "Health Lv.2");
  EXPECT_EQ(TextOf(Key(BoosterType::Health) + ".valueTxt"), "120");
  EXPECT_EQ(TextOf("UI_LobbyPanel.coinsTxt"), "70");
  EXPECT_TRUE(Red(BoosterType::Coins)) << "the coins card turns red without being touched";
  EXPECT_FALSE(Pressable(Key(BoosterType::Coins) + ".btn"));
  EXPECT_FALSE(Red(BoosterType::Damage));
  EXPECT_TRUE(Red(BoosterType::Health)) << "the next Health level costs 120";
}

TEST_F(BoosterTest, ATopLevelBoosterShowsItsMarkerAndCannotBeBought) {
  SetCoins(1'000'000);
  // One step below the top, so the press buys the last level.
  SetLevel(BoosterType::Damage, so().BoostersMaxLvl() - 2);
  Refresh();
  ASSERT_TRUE(Btn(Key(BoosterType::Damage) + ".btn")->Press());
  // Read after that purchase, so the check below catches a charge by the second, refused press.
  const int coins = data().Coins();
  EXPECT_EQ(TextOf(Key(BoosterType::Damage) + ".infoTxt"), "Damage Lv." + std::to_string(so().BoostersMaxLvl()));
  EXPECT_FALSE(Active(Key(BoosterType::Damage) + ".costObj"));
  EXPECT_TRUE(Active(Key(BoosterType::Damage) + ".maxedObj"));
  EXPECT_FALSE(Pressable(Key(BoosterType::Damage) + ".btn"));
  EXPECT_FALSE(Btn(Key(BoosterType::Damage) + ".btn")->Press());
  EXPECT_EQ(data().Coins(), coins);
  EXPECT_EQ(so().GetBoosterLevel(BoosterType::Damage), so().BoostersMaxLvl() - 1);
}

TEST_F(BoosterTest, TheOfflineRewardShowsWithinASecondAndPaysWhatItShowed) {
  const std::string btn = Key(BoosterType::Coins) + ".offlineRewardBtn";
  scene.Seconds(2);
  EXPECT_FALSE(Active(btn)) << "nothing is due after no time";
  AwayFor(3);
  // The reward button is brought up to date only about once a second, so moving the wall clock
  // does not show by itself.
  scene.Seconds(1);
  ASSERT_TRUE(Active(btn));
  const std::string shown = TextOf(Key(BoosterType::Coins) + ".offlineRewardTxt");
  EXPECT_EQ(shown, "60") << "20 an hour for 3 hours";
  const int before = data().Coins();
  ASSERT_TRUE(Btn(btn)->Press());
  EXPECT_EQ(data().Coins(), before + std::stoi(shown));
  // The claim moves the reward time to the present, so the same three hours cannot be paid again.
  EXPECT_EQ(data().RewardTime(), JsonDateTime::FromDateTime(Later(3)));
  EXPECT_FALSE(Active(btn));
  EXPECT_FALSE(Active(Key(BoosterType::Health) + ".offlineRewardBtn"));
  EXPECT_FALSE(Active(Key(BoosterType::Damage) + ".offlineRewardBtn"));
}

// Past the last moment a save can hold, the reward time stays at that moment: the years up to it
// pay once, and the hours after it never (no claim may pay more than the hours since the last).
TEST_F(BoosterTest, ClaimsPastTheYear9999PayNoHourTwiceAndLeaveAValidRewardTime) {
  const std::string btn = Key(BoosterType::Coins) + ".offlineRewardBtn";
  SetCoins(200);
  // About 70 million hours, using an average year of 365.25 days; each claim in the loop comes one
  // hour later.
  const double years8000 = 24.0 * 365.25 * 8000;
  for (int claim = 0; claim < 10; ++claim) {
    AwayFor(years8000 + claim);
    scene.Seconds(1);
    // After the first claim the button should stay hidden. If it did come back, the press would
    // pay more coins and break the total below.
    if (Active(btn)) {
      ASSERT_TRUE(Btn(btn)->Press());
    }
    EXPECT_TRUE(JsonDateTime::IsValidValue(data().RewardTime().value)) << data().RewardTime().value;
  }
  // The payout is capped at 80, the price of the next Coins level, so 200 becomes 280 however many
  // years have passed.
  EXPECT_EQ(data().Coins(), 280) << "the price of the next level, once";
}

// The coins just claimed are spendable at once: the cards do not wait for the next visit.
TEST_F(BoosterTest, AClaimRefreshesTheCardsItMadeAffordable) {
  // 50 is below the Health price of 60. One hour adds 20, and the resulting 70 buys Health but not
  // Coins at 80.
  SetCoins(50);
  Refresh();
  ASSERT_FALSE(Pressable(Key(BoosterType::Health) + ".btn"));
  AwayFor(1);
  scene.Seconds(1);
  ASSERT_TRUE(Btn(Key(BoosterType::Coins) + ".offlineRewardBtn")->Press());
  EXPECT_EQ(data().Coins(), 70);
  EXPECT_TRUE(Pressable(Key(BoosterType::Health) + ".btn"));
  EXPECT_FALSE(Red(BoosterType::Health));
  EXPECT_TRUE(Red(BoosterType::Coins));
}

TEST_F(BoosterTest, AnUpgradeHidesTheOfflineRewardForAtMostASecond) {
  const std::string btn = Key(BoosterType::Coins) + ".offlineRewardBtn";
  // Ten hours at 20 would be 200, which is over the cap of 80.
  AwayFor(10);
  SetCoins(500);
  Refresh();
  scene.Seconds(1);
  ASSERT_TRUE(Active(btn));
  EXPECT_EQ(TextOf(Key(BoosterType::Coins) + ".offlineRewardTxt"), "80") << "capped at the next level's price";
  // Buying Health redraws the cards and hides the reward without claiming it; the next check a
  // second later brings it back.
  ASSERT_TRUE(Btn(Key(BoosterType::Health) + ".btn")->Press());
  EXPECT_FALSE(Active(btn));
  scene.Seconds(1);
  EXPECT_TRUE(Active(btn));
}

// The clock went back between the refresh and the press: the claim takes nothing away.
TEST_F(BoosterTest, AClaimAfterTheClockWentBackTakesNoCoins) {
  const std::string btn = Key(BoosterType::Coins) + ".offlineRewardBtn";
  AwayFor(3);
  SetCoins(40);
  scene.Seconds(1);
  ASSERT_TRUE(Active(btn));
  // No frame runs after this, so the button still offers the reward for 3 hours while the clock
  // now reads 5 hours before the start.
  AwayFor(-5);
  ASSERT_TRUE(Btn(btn)->Press());
  EXPECT_EQ(data().Coins(), 40);
  EXPECT_FALSE(Active(btn));
}

}  // namespace
}  // namespace td
