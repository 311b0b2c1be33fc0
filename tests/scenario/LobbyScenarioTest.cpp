// The lobby as a player meets it after the tutorial, headless through the driver's commands:
// boosters bought until the coins run out, the offline reward after three hours away, the fighter
// collection's preview and choice, the locked tabs and the range fields.
#include <gtest/gtest.h>

#include <string>

#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

// Checks the state that one won tutorial battle leaves in a new save. The expected coins and rank
// experience come from the game's own per-win settings, so tuning those does not break the test,
// while the literal texts do pin the starting values.
TEST(LobbyScenarioTest, AfterTheTutorialTheLobbyShowsTheFirstRewards) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  ASSERT_TRUE(ReachLobby(g));
  // This is a copy of the state at this moment. Frames run later do not change it, so a check made
  // after them needs a fresh State or Control call.
  json s = g.State();
  // Walks all the panels the driver reports, so the lobby must be shown and a tutorial or battle
  // panel left open behind it fails under its own name.
  for (auto& [panel, shown] : s["panels"].items()) EXPECT_EQ(shown.get<bool>(), panel == "Lobby") << panel;
  EXPECT_EQ(s["level"], "Lobby");
  EXPECT_EQ(s["fighters"]["player"]["skin"], "Sniper");
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.coinsTxt"]["text"], std::to_string(g.So().CoinsPerWin()));
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.rankTxt"]["text"], "1");
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.rankExpTxt"]["text"], std::to_string(g.So().RankExpPerWin()) + "/53");
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.inputMin"]["text"], "1");
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.inputMax"]["text"], "10");
  EXPECT_EQ(s["controls"]["Booster[Health].infoTxt"]["text"], "Health Lv.1");
  EXPECT_EQ(s["controls"]["Booster[Coins].valueTxt"]["text"], "20/h");
  EXPECT_TRUE(s["controls"]["TabBtn[Fighters].btn"]["interactable"].get<bool>());
  g.Seconds(1.1);
  EXPECT_EQ(Control(g, "UI_LobbyPanel.fpsTxt")["text"], "fps: 60");
}

// Buys each card until its button refuses, then compares the refusals with the prices. Health goes
// first and so has the full purse, which lets it reach its top level before the other two spend
// what is left.
TEST(LobbyScenarioTest, BoostersAreBoughtUntilTheCoinsRunOut) {
  // The tuned win pays for everything here: the tutorial's single victory brings the coins that
  // the loop spends.
  ScenarioGame g({.seed = 3, .bot = kTutorialBot, .tuning = [](auto& doc) { doc["coinsPerWin"] = 9000; }});
  ASSERT_TRUE(ReachLobby(g));
  const std::string cards[] = {"Booster[Health]", "Booster[Damage]", "Booster[Coins]"};
  int bought = 0;
  for (const std::string& card : cards) {
    while (true) {
      json before = Control(g, card + ".upgradeCostTxt");
      const int coins = g.Save().Coins();
      // Click returns false when the driver refuses, and the reply tells why. Checking the text
      // makes sure the loop ended on a disabled button and not on one that is covered or absent.
      if (!g.Click(card + ".btn")) {
        EXPECT_EQ(g.lastClickReply["error"], "not pressable: " + card + ".btn");
        break;
      }
      ++bought;
      // These two checks also bound the endless loop: the coins are whole, fall with each purchase
      // and may not go below zero, so the buying has to stop.
      ASSERT_GE(g.Save().Coins(), 0);
      ASSERT_LT(g.Save().Coins(), coins);
      g.Frame();
    }
  }
  EXPECT_GT(bought, 10);
  json s = g.State();
  const int coins = g.Save().Coins();
  EXPECT_GE(coins, 0);
  EXPECT_EQ(s["controls"]["UI_LobbyPanel.coinsTxt"]["text"], std::to_string(coins));
  // Health was bought to the top; the other two stopped at a price above what is left.
  EXPECT_TRUE(s["controls"]["Booster[Health].maxedObj"]["active"].get<bool>());
  EXPECT_FALSE(s["controls"]["Booster[Health].costObj"]["active"].get<bool>());
  EXPECT_EQ(s["controls"]["Booster[Health].infoTxt"]["text"], "Health Lv." + std::to_string(g.So().BoostersMaxLvl()));
  for (BoosterType t : {BoosterType::Damage, BoosterType::Coins}) {
    const std::string card = "Booster[" + std::string(EnumName(t)) + "]";
    SCOPED_TRACE(card);
    EXPECT_FALSE(s["controls"][card + ".btn"]["interactable"].get<bool>());
    // Strictly less, because a price equal to the coins left could still be paid.
    EXPECT_LT(coins, g.So().GetBoosterUpgradeCost(t));
    // The colour is read from the text component itself. The cast gives null both for a missing
    // control and for one that is not a Text, so the one assertion below covers both.
    auto* price = dynamic_cast<Text*>(g.E().Controls().Find(card + ".upgradeCostTxt"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->color, (Color{1, 0, 0, 1}));
  }
  EXPECT_EQ(g.So().GetBoosterValue(BoosterType::Health), 370) << "the next battle starts with the bought hit points";
}

// Moves the clock instead of waiting, then follows the reward from its button through the claim to
// the coins.
TEST(LobbyScenarioTest, ThreeHoursAwayShowTheOfflineRewardWithinASecondAndTheClaimPaysIt) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  // A short stay must show no reward, so that its later appearance can be put down to the clock
  // alone.
  g.Seconds(1.5);
  EXPECT_FALSE(g.Active("Booster[Coins].offlineRewardBtn"));
  ASSERT_TRUE(g.Do("clock 3")["ok"].get<bool>());
  const double at = g.Now();
  ASSERT_TRUE(g.RunUntil([&] { return g.Active("Booster[Coins].offlineRewardBtn"); }, 1.0));
  EXPECT_LE(g.Now() - at, 1.0);
  // The text is kept before the claim, since the button goes away with it. The payment is then
  // compared with the very number the player saw.
  const std::string shown = Control(g, "Booster[Coins].offlineRewardTxt")["text"];
  EXPECT_EQ(shown, std::to_string(g.So().GetOfflineReward()));
  const int before = g.Save().Coins();
  ASSERT_TRUE(g.Click("Booster[Coins].offlineRewardBtn"));
  EXPECT_EQ(g.Save().Coins(), before + std::stoi(shown));
  EXPECT_FALSE(g.Active("Booster[Coins].offlineRewardBtn"));
  // Two seconds is twice the limit within which the reward had to appear above, so one still due
  // would have shown again.
  g.Seconds(2);
  EXPECT_FALSE(g.Active("Booster[Coins].offlineRewardBtn")) << "the income starts again from the claim";
}

TEST(LobbyScenarioTest, ALockedSkinIsPreviewedOnTheFighterAndClosingPutsTheChosenOneBack) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  ASSERT_TRUE(g.Click("TabBtn[Fighters].btn"));
  g.Frame();
  ASSERT_TRUE(g.Click("SkinBtn[Knight].btn"));
  json s = g.State();
  EXPECT_EQ(s["fighters"]["player"]["skin"], "Knight_obsc");
  EXPECT_TRUE(s["fighters"]["player"]["shown"].get<bool>());
  EXPECT_EQ(s["controls"]["TabPanel_Fighters.skinNameTxt"]["text"], "Knight");
  EXPECT_TRUE(s["controls"]["TabPanel_Fighters.lockObj"]["active"].get<bool>());
  // The preview changes only the fighter on show: the save still names the skin chosen before, and
  // closing the collection goes back to that one.
  EXPECT_EQ(s["data"]["currSkinType"], 0);
  EXPECT_FALSE(g.Active("UI_LobbyPanel.startBtn")) << "no battle starts in a preview";
  g.Seconds(2);
  EXPECT_EQ(g.State()["fighters"]["player"]["skin"], "Knight_obsc") << "the preview lasts while the collection is open";
  ASSERT_TRUE(g.Click("TabPanel_Fighters.closeBtn"));
  EXPECT_EQ(g.State()["fighters"]["player"]["skin"], "Sniper");
  EXPECT_TRUE(g.Active("UI_LobbyPanel.startBtn"));
}

TEST(LobbyScenarioTest, AnOwnedSkinChosenInTheCollectionFightsTheNextBattle) {
  // At 100 percent per win, the one tutorial victory is enough to unlock the next skin.
  ScenarioGame g({.seed = 3, .bot = kTutorialBot, .tuning = [](auto& doc) { doc["skinExpPerWin_pct"] = 100; }});
  ASSERT_TRUE(ReachLobby(g));
  ASSERT_TRUE(g.Click("TabBtn[Fighters].btn"));
  g.Frame();
  EXPECT_EQ(Control(g, "SkinBtn[Soldier].statusTxt")["text"], "OWNED") << "the tutorial's win unlocked it";
  ASSERT_TRUE(g.Click("SkinBtn[Soldier].btn"));
  EXPECT_EQ(g.State()["fighters"]["player"]["skin"], "Soldier");
  // A second press on the same tab closes the collection, which has to happen before the start
  // button can be pressed.
  ASSERT_TRUE(g.Click("TabBtn[Fighters].btn"));
  g.Frame();
  ASSERT_TRUE(g.Click("UI_LobbyPanel.startBtn"));
  ASSERT_TRUE(g.RunUntil([&] { return g.PanelShown("Battle"); }, 10));
  json s = g.State();
  EXPECT_EQ(s["fighters"]["player"]["skin"], "Soldier");
  EXPECT_EQ(s["data"]["currSkinType"], static_cast<int>(SkinType::Soldier));
}

TEST(LobbyScenarioTest, ALockedTabCannotBeOpened) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  for (const char* tab : {"Store", "Quests", "Weapons", "Modes"}) {
    const std::string btn = std::string("TabBtn[") + tab + "].btn";
    SCOPED_TRACE(btn);
    EXPECT_FALSE(g.Click(btn));
    EXPECT_EQ(g.lastClickReply["error"], "not pressable: " + btn);
    EXPECT_TRUE(Control(g, std::string("TabBtn[") + tab + "].lockImgObj")["active"].get<bool>());
    // The close button belongs to the tab's panel, so its being inactive shows that the refused
    // press opened nothing.
    EXPECT_FALSE(g.Active(std::string("TabPanel_") + tab + ".closeBtn"));
  }
  EXPECT_TRUE(g.Active("UI_LobbyPanel.startBtn"));
}

// The driver's text replaces what the field shows, as a player's typing over the selection does.
TEST(LobbyScenarioTest, TheRangeFieldsTakeTypedNumbersOnSubmit) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  // The upper end is raised first, so the range never reads 50 to 10 on the way.
  json r = g.Do("submit UI_LobbyPanel.inputMax 105");
  EXPECT_EQ(r["text"], "100") << "105 is held at 100";
  // Leaves 10 in the field for the next step: typing 50 after it, instead of over it, would give
  // 1050.
  r = g.Do("submit UI_LobbyPanel.inputMin 10");
  EXPECT_EQ(r["text"], "10");
  r = g.Do("submit UI_LobbyPanel.inputMin 50");
  EXPECT_EQ(r["text"], "50") << "not 1050";
  EXPECT_EQ(g.Save().Min(), 50);
  EXPECT_EQ(g.Save().Max(), 100);
  r = g.Do("submit UI_LobbyPanel.inputMin x");
  EXPECT_EQ(r["text"], "") << "a letter is not typed, and an empty field applies nothing";
  EXPECT_EQ(g.Save().Min(), 50);
  ASSERT_TRUE(g.Click("UI_LobbyPanel.startBtn"));
  ASSERT_TRUE(g.RunUntil([&] { return g.TaskOpen(); }, 30));
  EXPECT_GE(g.So().FirstOperand(), 1);
}

// The driver shows the save document as the store holds it, key for key in the same order.
TEST(LobbyScenarioTest, TheStateShowsTheSaveDocumentInTheStoresOrder) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  // The pause makes the game write its save, so the store holds the same values that the driver is
  // about to report.
  ASSERT_TRUE(g.Do("pause")["ok"].get<bool>());
  const std::string stored = g.E().Store().GetString("saveSlotID");
  // Ordered JSON keeps the keys as they were written, where the plain kind would sort them and
  // hide a difference. With exceptions off, bad text gives a discarded value, which the object
  // check below catches.
  const auto inStore = nlohmann::ordered_json::parse(stored, nullptr, false);
  ASSERT_TRUE(inStore.is_object()) << stored.substr(0, 80);
  // The raw reply is parsed here, both for the section alone and for the whole state, so the order
  // of its keys survives until the dumps are compared as text.
  const auto reply = nlohmann::ordered_json::parse(g.host->GetDriver().Handle("state data"));
  EXPECT_EQ(reply["data"].dump(), inStore.dump());
  const auto whole = nlohmann::ordered_json::parse(g.host->GetDriver().Handle("state"));
  EXPECT_EQ(whole["data"].dump(), inStore.dump());
  // If the store's keys were sorted, a reply that had sorted them would match as well, and the
  // comparisons above would prove nothing.
  EXPECT_NE(inStore.begin().key(), "boosterSaves") << "the store's order is not the sorted one";
}

// A phone's number pad may have no confirm key: a finger on a range field brings the game's own
// beside it, and only its press (or Enter) applies what was typed.
TEST(LobbyScenarioTest, OnATouchScreenTheGamesConfirmKeySubmitsTheRangeField) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  // A rect is x, y, width and height, so 100, 40, 60, 20 is tapped at 130, 30. The reply is
  // returned so that the caller can check what the finger hit.
  auto tapOn = [&](const std::string& name) {
    const json r = Control(g, name)["rect"];
    return g.Do("tap " + std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + " " +
                std::to_string(r[1].get<double>() + r[3].get<double>() / 2));
  };
  const std::string key = "UI_LobbyPanel.confirmBtn";
  EXPECT_FALSE(g.Active(key));

  // A mouse brings none: the keyboard has Enter.
  ASSERT_TRUE(g.Click("UI_LobbyPanel.inputMax"));
  g.Frame();
  EXPECT_FALSE(g.Active(key));
  // Ends the mouse's editing, so the tap below starts afresh.
  ASSERT_TRUE(g.Do("key Escape")["ok"].get<bool>());

  EXPECT_EQ(tapOn("UI_LobbyPanel.inputMax")["hit"], "UI_LobbyPanel.inputMax");
  g.Frame();
  ASSERT_TRUE(g.Active(key));
  const json field = Control(g, "UI_LobbyPanel.inputMax")["rect"], under = Control(g, key)["rect"];
  EXPECT_NEAR(under[0].get<double>() + under[2].get<double>() / 2, field[0].get<double>() + field[2].get<double>() / 2, 0.5)
      << "under the field being edited";
  // The y of a rect grows downwards, so the larger value lies lower on the screen.
  EXPECT_GT(under[1].get<double>(), field[1].get<double>());
  for (const char* k : {"4", "0"}) ASSERT_TRUE(g.Do(std::string("key ") + k)["ok"].get<bool>());
  EXPECT_EQ(Control(g, "UI_LobbyPanel.inputMax")["text"], "40") << "the typing replaced the 10 it showed";
  EXPECT_EQ(g.Save().Max(), 10) << "nothing applies before the confirm";
  // The tap lands outside the field while it is being edited, yet it must submit the typed 40 and
  // not drop it as a tap elsewhere does below.
  EXPECT_EQ(tapOn(key)["hit"], key);
  EXPECT_EQ(g.Save().Max(), 40);
  g.Frame();
  EXPECT_FALSE(g.Active(key));

  // Leaving the field any other way applies nothing.
  tapOn("UI_LobbyPanel.inputMin");
  g.Frame();
  ASSERT_TRUE(g.Active(key));
  ASSERT_TRUE(g.Do("key 7")["ok"].get<bool>());
  tapOn("UI_LobbyPanel.rankTxt");
  g.Frame();
  EXPECT_FALSE(g.Active(key));
  EXPECT_EQ(g.Save().Min(), 1);
  // The typed 7 is dropped from the field too, which shows the saved value again.
  EXPECT_EQ(Control(g, "UI_LobbyPanel.inputMin")["text"], "1");
}

}  // namespace
}  // namespace td::scenario
