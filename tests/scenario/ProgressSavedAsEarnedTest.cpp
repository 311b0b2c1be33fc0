// Progress reaches the store by the end of the frame that earned it, so that a crash or a kill a
// moment later loses nothing; the write itself is the store's atomic one (tested with the store).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/PracticeDocument.h"
#include "data/SaveDocument.h"
#include "platform/storage/KeyValueStore.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

// Counts the writes the game asks of storage, on top of the in-memory store scenarios run on.
class CountingStore : public MemoryStore {
 public:
  int writes = 0;

 protected:
  // Nothing leaves memory here: the call is counted and reported as a success, and the tests read
  // the strings back through GetString.
  bool WriteToStorage() override {
    ++writes;
    return true;
  }
};

// The store is swapped in after the game is built but before the test runs a frame of its own. The
// engine takes ownership, so the raw pointer is only for looking and must not outlive g or be
// deleted here.
struct SavedGame {
  ScenarioGame g;
  CountingStore* store;
  explicit SavedGame(const GameOptions& o) : g(o), store(new CountingStore) {
    g.E().SetStore(std::unique_ptr<KeyValueStore>(store));
  }
  std::string Stored() { return store->GetString(g.So().SaveSlotID()); }
  // Serialises the live save the same way as the stored one, so the two strings match exactly when
  // memory is not ahead of the store.
  std::string Current() { return SaveDocument::Write(g.Save()); }
};

TEST(ProgressSavedAsEarned, ABattleResultIsStoredInTheFrameItsRewardsLand) {
  SavedGame s({.seed = 3, .bot = kTutorialBot});
  s.g.BotOn(true);
  // RunUntil checks before each frame, so it returns right after the frame that brought the result
  // up. No further frame runs before the comparisons, and a save that came one frame late would
  // fail them.
  ASSERT_TRUE(s.g.RunUntil([&] { return s.g.PanelShown("Result"); }, 300));
  EXPECT_EQ(s.Stored(), s.Current()) << "the rewards are on storage while the result is still up";
  EXPECT_EQ(s.store->GetString(s.g.So().PracticeKey()), PracticeDocument::Write(s.g.So().Practice()))
      << "and so is every answer of the practice record";
  EXPECT_FALSE(s.store->HasUnsavedChanges());
}

TEST(ProgressSavedAsEarned, EveryLobbyChangeIsStoredInOneWriteByTheEndOfItsFrame) {
  // Rewards are raised because the steps below buy a booster and choose a skin early in a new
  // game.
  SavedGame s({.seed = 3, .bot = kTutorialBot, .tuning = [](auto& doc) {
                  doc["coinsPerWin"] = 9000;
                  doc["skinExpPerWin_pct"] = 100;
                }});
  ScenarioGame& g = s.g;
  ASSERT_TRUE(ReachLobby(g));
  // Runs 90 frames first, so that writes caused by arriving in the lobby do not count towards the
  // first change.
  g.Seconds(1.5);
  // The acts run in this order on one game, each from the state the last one left. Each returns
  // false as soon as one of its steps fails.
  const struct {
    const char* what;
    std::function<bool()> act;
  } changes[] = {
      {"a booster bought", [&] { return g.Click("Booster[Health].btn"); }},
      {"the offline reward claimed",
       [&] {
         g.Do("clock 3");
         return g.RunUntil([&] { return g.Active("Booster[Coins].offlineRewardBtn"); }, 1.5) &&
                g.Click("Booster[Coins].offlineRewardBtn");
       }},
      {"a skin chosen",
       [&] {
         if (!g.Click("TabBtn[Fighters].btn")) return false;
         g.Frame();
         return g.Click("SkinBtn[Soldier].btn") && g.Click("TabBtn[Fighters].btn");
       }},
      {"a range submitted", [&] { return g.Do("submit UI_LobbyPanel.inputMax 50").value("ok", false); }},
      {"a switch toggled",
       [&] {
         if (!g.Click("UI_LobbyPanel.settingsBtn")) return false;
         g.Frame();
         return g.Do("toggle UI_SettingsPanel.sfxToggle on").value("ok", false) && g.Click("UI_SettingsPanel.closeBtn");
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    const std::string before = s.Stored();
    const int writes = s.store->writes;
    ASSERT_TRUE(c.act()) << g.lastClickReply.dump();
    g.Frame();
    EXPECT_NE(s.Stored(), before) << "the change is in the stored document";
    EXPECT_EQ(s.Stored(), s.Current());
    EXPECT_FALSE(s.store->HasUnsavedChanges());
    // The bound is above one because an act may run frames of its own: choosing a skin runs one
    // inside and one follows here.
    EXPECT_LE(s.store->writes - writes, 3) << "a write for each frame that changed something, not one per field";
  }
  const int writes = s.store->writes;
  g.Seconds(3);
  EXPECT_EQ(s.store->writes, writes) << "a lobby left alone writes nothing";
}

}  // namespace
}  // namespace td::scenario
