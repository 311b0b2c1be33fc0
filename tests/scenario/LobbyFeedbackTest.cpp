// What the lobby shows as a player acts, headless through the driver: a press on a locked tab
// says so and opens nothing; coins fly between the counter and the buttons that pay or spend
// them, while the counter shows the new amount at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "data/FmtStr.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFrame.h"
#include "platform/core/Component.h"
#include "ui/lobby/CoinFlight.h"
#include "scenario/LobbyScenario.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::scenario {
namespace {

// Counts what a press on a tab could send: the tab's channel, and the press every button takes.
class TabWatch : public Component {
 public:
  int tabs = 0, presses = 0;
  TabWatch() {
    Listen(UI_LobbyPanel::TabSelectedAction, &TabWatch::OnTab);
    Listen(Selectable::PressedAction, &TabWatch::OnPress);
  }

 private:
  void OnTab(TabType) { ++tabs; }
  void OnPress() { ++presses; }
};

// A tap at the middle of a control's rect, as a finger would land.
json TapOn(ScenarioGame& g, const std::string& control) {
  const json r = Control(g, control)["rect"];
  const double x = r[0].get<double>() + r[2].get<double>() / 2, y = r[1].get<double>() + r[3].get<double>() / 2;
  return g.Do("tap " + std::to_string(x) + " " + std::to_string(y));
}

TEST(LobbyFeedbackTest, ALockedTabTappedSaysSoForAMomentAndStaysClosed) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
    ScenarioGame g({.seed = 3, .bot = kTutorialBot});
    ASSERT_TRUE(ReachLobby(g));
    g.So().SetReduceMotionSwitch(reduced);
    g.Frame();
    auto* watch = g.E().Root()->AddChild("TabWatch")->AddComponent<TabWatch>();
    Node* padlock = g.E().Controls().Find("TabBtn[Store].lockImgObj")->GetNode();
    const float home = padlock->LocalPosition().x;

    json r = TapOn(g, "TabBtn[Store].btn");
    ASSERT_TRUE(r["ok"].get<bool>());
    EXPECT_EQ(r["hit"], "LockedTabHint[Store].area");
    EXPECT_TRUE(g.Active("LockedTabHint[Store].hintTxt"));
    EXPECT_EQ(g.TextOf("LockedTabHint[Store].hintTxt"), "LOCKED");
    EXPECT_FALSE(g.Active("LockedTabHint[Quests].hintTxt")) << "only the tab pressed";
    float swing = 0;
    for (int i = 0; i < 30; ++i) {
      g.Frame();
      swing = std::max(swing, std::fabs(padlock->LocalPosition().x - home));
    }
    if (reduced)
      EXPECT_EQ(swing, 0) << "the padlock shook";
    else
      EXPECT_GT(swing, 5) << "the padlock kept still";
    EXPECT_EQ(padlock->LocalPosition().x, home) << "the padlock is back in its place";
    EXPECT_TRUE(g.Active("LockedTabHint[Store].hintTxt"));
    g.Seconds(1);
    EXPECT_FALSE(g.Active("LockedTabHint[Store].hintTxt"));
    EXPECT_FALSE(g.Active("TabPanel_Store.closeBtn")) << "the tab stays closed";
    EXPECT_TRUE(g.Active("UI_LobbyPanel.startBtn"));
    EXPECT_EQ(watch->tabs, 0) << "the locked tab's button sent its tab";
    EXPECT_EQ(watch->presses, 0) << "a press no button took";
  }
}

// An open tab's button is on top of its hint, which takes nothing while the tab is unlocked.
TEST(LobbyFeedbackTest, AnUnlockedTabTappedOpensAsBefore) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  g.Frame();
  json r = TapOn(g, "TabBtn[Fighters].btn");
  EXPECT_EQ(r["hit"], "TabBtn[Fighters].btn");
  EXPECT_TRUE(g.Active("TabPanel_Fighters.closeBtn"));
  EXPECT_FALSE(g.Active("LockedTabHint[Fighters].hintTxt"));
}

// Coins through the lobby: where each one was last seen before it went, stepping the game in
// milliseconds so that a coin's last place is never far from where it landed.
struct FlightLog {
  size_t launched = 0;
  std::vector<Vec2> firstSeen, lastSeen;
};

FlightLog Follow(ScenarioGame& g, const Node& layer, const Node& coinTemplate, double seconds) {
  FlightLog log;
  std::map<const Node*, size_t> index;
  auto look = [&] {
    for (size_t i = 0; i < layer.ChildCount(); ++i) {
      const Node* coin = layer.Child(i);
      if (coin == &coinTemplate || !coin->ActiveSelf()) continue;
      const Vec2 at = FrameOf(*coin).CanvasRect().Center();
      auto [it, fresh] = index.emplace(coin, log.firstSeen.size());
      if (fresh) {
        log.firstSeen.push_back(at);
        log.lastSeen.push_back(at);
      }
      log.lastSeen[it->second] = at;
    }
  };
  look();
  for (int i = 0; i < static_cast<int>(seconds * 1000); ++i) {
    g.E().RunFrame(0.001);
    look();
  }
  log.launched = log.firstSeen.size();
  return log;
}

Vec2 CentreOf(const Node& n) { return FrameOf(n).CanvasRect().Center(); }
float Apart(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct CoinCase {
  const char* name;
  const char* press;
  bool toCounter;      // paid out, so up to the counter; spent, so down from it
  const char* other;   // the node at the other end of the flight
  bool reduceMotion;
};

TEST(LobbyFeedbackTest, CoinsFlyBetweenTheCounterAndTheButtonWhileTheCounterShowsTheNewAmountAtOnce) {
  const CoinCase cases[] = {
      {"a claim", "Booster[Coins].offlineRewardBtn", true, "CoinsOfflineRewardBtn", false},
      {"a purchase", "Booster[Health].btn", false, "Cost", false},
      {"a claim with motion reduced", "Booster[Coins].offlineRewardBtn", true, "CoinsOfflineRewardBtn", true},
      {"a purchase with motion reduced", "Booster[Health].btn", false, "Cost", true},
  };
  for (const CoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioGame g({.seed = 3, .bot = kTutorialBot, .tuning = [](auto& doc) { doc["coinsPerWin"] = 9000; }});
    ASSERT_TRUE(ReachLobby(g));
    g.So().SetReduceMotionSwitch(c.reduceMotion);
    ASSERT_TRUE(g.Do("clock 3")["ok"].get<bool>());
    ASSERT_TRUE(g.RunUntil([&] { return g.Active("Booster[Coins].offlineRewardBtn"); }, 1.5));

    const auto* flight = g.E().Root()->GetComponentInChildren<CoinFlight>();
    ASSERT_NE(flight, nullptr);
    const Node& layer = *flight->GetNode();
    const Node& coinTemplate = *flight->coinTemplate.Get();
    const Vec2 counter = CentreOf(*flight->counterObj.Get());
    const Node* press = g.E().Controls().Find(c.press)->GetNode();
    const Node* otherNode = std::string(c.other) == "Cost" ? press->FindChild("Cost") : press;
    ASSERT_NE(otherNode, nullptr);
    const Vec2 other = CentreOf(*otherNode);

    ASSERT_TRUE(g.Click(c.press));
    EXPECT_EQ(g.TextOf("UI_LobbyPanel.coinsTxt"), FmtStr::GetShortNumStr(g.Save().Coins())) << "the counter waits for no coin";
    const FlightLog log = Follow(g, layer, coinTemplate, 1.5);

    EXPECT_EQ(flight->InFlight(), 0u);
    EXPECT_EQ(layer.ChildCount(), 1u) << "every coin that landed is gone, the template stays";
    if (c.reduceMotion) {
      EXPECT_EQ(log.launched, 0u);
      continue;
    }
    EXPECT_EQ(log.launched, static_cast<size_t>(c.toCounter ? CoinFlight::kPayoutCoins : CoinFlight::kPurchaseCoins));
    const Vec2 from = c.toCounter ? other : counter, to = c.toCounter ? counter : other;
    for (size_t i = 0; i < log.launched; ++i) {
      EXPECT_LT(Apart(log.firstSeen[i], from), 1) << "coin " << i << " set off elsewhere";
      EXPECT_LT(Apart(log.lastSeen[i], to), 20) << "coin " << i << " landed elsewhere";
    }
  }
}

}  // namespace
}  // namespace td::scenario
