/*
 * Checks how the player data changes currency, tab locks and the reward time, and how file times
 * convert. In the currency test two local labels subscribe to static UI actions, each balance
 * change makes them append to one shared list, and the order of that list is the result. The other
 * tests build their values directly and read them back without subscribers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Data.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td {
namespace {

std::vector<std::string> g_heard;

struct Label {
  std::string name;
  void Coins() { g_heard.push_back(name + " coins"); }
  void Gems() { g_heard.push_back(name + " gems"); }
};

TEST(Data, CurrencyChangesRefreshTheLobbyLabelThenTheBattleLabel) {
  Label lobby{"lobby"}, battle{"battle"};
  // Subscribed battle first, to show the order is the rule's and not the subscription's.
  UI_BattlePanel::UpdateCoinsUIAction.Subscribe(&battle, &Label::Coins);
  UI_LobbyPanel::UpdateCoinsUIAction.Subscribe(&lobby, &Label::Coins);
  UI_BattlePanel::UpdateGemsUIAction.Subscribe(&battle, &Label::Gems);
  UI_LobbyPanel::UpdateGemsUIAction.Subscribe(&lobby, &Label::Gems);
  g_heard.clear();

  Data d(DateTime{});
  d.AddCoins(50);
  d.AddCoins(-70);  // no bound: callers check the balance
  d.AddGems(3);
  EXPECT_EQ(d.Coins(), -20);
  EXPECT_EQ(d.Gems(), 3);
  // Two coin changes give two lobby and battle pairs, and the one gem change gives a third: six
  // entries.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"lobby coins", "battle coins", "lobby coins", "battle coins",
                                               "lobby gems", "battle gems"}));

  // The actions are static and outlive this test, while the labels are locals, so a subscription
  // left behind would point at a dead object.
  UI_BattlePanel::UpdateCoinsUIAction.Unsubscribe(&battle, &Label::Coins);
  UI_LobbyPanel::UpdateCoinsUIAction.Unsubscribe(&lobby, &Label::Coins);
  UI_BattlePanel::UpdateGemsUIAction.Unsubscribe(&battle, &Label::Gems);
  UI_LobbyPanel::UpdateGemsUIAction.Unsubscribe(&lobby, &Label::Gems);
}

TEST(Data, ANewPlayerHasOnlyTheFightersTabOpen) {
  Data d(DateTime::FromUnixSeconds(1e9));
  const struct {
    TabType tab;
    bool locked;
  } cases[] = {{TabType::Store, true},   {TabType::Quests, true}, {TabType::Fighters, false},
               {TabType::Weapons, true}, {TabType::Modes, true},  {TabType::Lobby, true}};
  for (const auto& c : cases) EXPECT_EQ(d.GetTabLockStatus(c.tab), c.locked) << EnumName(c.tab);
  d.UnlockTab(TabType::Modes);
  EXPECT_FALSE(d.GetTabLockStatus(TabType::Modes));
  EXPECT_TRUE(d.GetTabLockStatus(TabType::Weapons));
  EXPECT_EQ(d.RewardTime().ToDateTime(), DateTime::FromUnixSeconds(1e9));
}

TEST(Data, FileTimesConvertBothWaysAndHoldAtTheEndsOfTheCalendar) {
  const DateTime t = DateTime::FromUnixSeconds(1'700'000'000);
  // File times count 100 ns ticks from 1601: (1700000000 + 11644473600) * 10000000 =
  // 133444736000000000.
  EXPECT_EQ(JsonDateTime::FromDateTime(t).value, 133444736000000000LL);
  EXPECT_EQ(JsonDateTime{133444736000000000LL}.ToDateTime(), t);
  // Values outside 0 to kMaxValue read as the nearer end.
  EXPECT_EQ(JsonDateTime{-5}.ToDateTime(), JsonDateTime{0}.ToDateTime());
  EXPECT_EQ(JsonDateTime{INT64_MAX}.ToDateTime(), JsonDateTime{JsonDateTime::kMaxValue}.ToDateTime());
}

}  // namespace
}  // namespace td
