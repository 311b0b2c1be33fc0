/*
 * Presses the settings panel's switches and buttons in a panels scene and checks what reaches the
 * save data, the storage and the event recorder. A switch changes its value in the data at once,
 * while the write to storage waits for the end of the frame. Battle mode, set on the shared data
 * before the show, decides whether showing and hiding send Pause and Resume. Publishing the
 * refresh sets the switches and decides whether a battle may be left, so tests of the leave button
 * publish before they show. Leaving takes two presses: one asks, the other sends Retreat.
 */
#include <gtest/gtest.h>

#include <string>

#include "PanelsTestScene.h"
#include "data/DataSO.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/lobby/UI_SettingsPanel.h"

namespace td {
namespace {

using testing::PanelsScene;

// Counts writes to storage, so a test can tell that nothing was saved.
class CountingStore : public MemoryStore {
 public:
  int saves = 0;
  // Reports success without storing anything elsewhere; the saved text remains in the memory
  // store, where the test reads it back.
  bool WriteToStorage() override {
    ++saves;
    return true;
  }
};

class SettingsPanelTest : public ::testing::Test {
 protected:
  UI_SettingsPanel* panel() { return scene.Panel<UI_SettingsPanel>(); }
  Toggle* Switch(const std::string& name) { return scene.Control<Toggle>("UI_SettingsPanel." + name); }
  Button* Btn(const std::string& name) { return scene.Control<Button>("UI_SettingsPanel." + name); }
  bool Shown() { return panel()->GetNode()->FindChild("Container")->ActiveSelf(); }
  Data& data() { return scene.world.data(); }
  DataSO& so() { return scene.world.so(); }

  PanelsScene scene;
};

TEST_F(SettingsPanelTest, SwitchesStoreTheirValueAtOnceAndReachStorageInOneWriteAtTheFrameEnd) {
  // The engine takes ownership in the next line. The raw pointer is kept for reading the counter
  // and is good only while the engine holds this store.
  auto* store = new CountingStore();
  scene.engine.SetStore(std::unique_ptr<KeyValueStore>(store));
  panel()->Show();
  struct Row {
    const char* name;
    // A pointer to the getter lets one loop body check three different settings.
    bool (Data::*get)() const;
  };
  for (Row row : {Row{"bgmToggle", &Data::IsBgmOn}, Row{"sfxToggle", &Data::IsSfxOn}, Row{"vibroToggle", &Data::IsVibroOn}}) {
    SCOPED_TRACE(row.name);
    // The expectation is the opposite of the present value, so the loop does not depend on how a
    // setting starts.
    const bool before = (data().*row.get)();
    ASSERT_TRUE(Switch(row.name)->Press());
    EXPECT_EQ((data().*row.get)(), !before);
    EXPECT_EQ(Switch(row.name)->IsOn(), !before);
  }
  EXPECT_EQ(store->saves, 0) << "nothing is written in the middle of a frame";
  scene.Frames(1);
  EXPECT_EQ(store->saves, 1) << "three switches in one frame are one write";
  // The save is one JSON text under the slot's key. The search strings have no space after the
  // colon, so they match compact output only, and true for all three means the switches began off.
  const std::string doc = store->GetString(so().SaveSlotID());
  for (const char* field : {"\"isBgmOn\":true", "\"isSfxOn\":true", "\"isVibroOn\":true"})
    EXPECT_NE(doc.find(field), std::string::npos) << field << " in " << doc;
  scene.Frames(1);
  EXPECT_EQ(store->saves, 1) << "a frame without a change writes nothing";
}

TEST_F(SettingsPanelTest, TheRefreshShowsTheStoredSwitches) {
  data().SetIsBgmOn(true);
  // The middle value differs from its neighbours, so a refresh that gave all switches one value
  // would fail.
  data().SetIsSfxOn(false);
  data().SetIsVibroOn(true);
  UI_SettingsPanel::UpdateUIAction.Publish();
  EXPECT_TRUE(Switch("bgmToggle")->IsOn());
  EXPECT_FALSE(Switch("sfxToggle")->IsOn());
  EXPECT_TRUE(Switch("vibroToggle")->IsOn());
  // Setting a switch from code must not run the handler of a press, which would write back into
  // the data.
  EXPECT_TRUE(data().IsBgmOn() && !data().IsSfxOn() && data().IsVibroOn()) << "showing changes no value";
}

TEST_F(SettingsPanelTest, OpenedInTheLobbyItPausesNothing) {
  so().SetBattleMode(false);
  panel()->Show();
  EXPECT_TRUE(Shown());
  ASSERT_TRUE(Btn("closeBtn")->Press());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(scene.recorder->Count("Pause") + scene.recorder->Count("Resume"), 0u);
}

TEST_F(SettingsPanelTest, DuringABattleEveryShowPausesAndEveryHideResumes) {
  so().SetBattleMode(true);
  panel()->Show();
  // The whole event list is compared, so an extra or misplaced event fails as well as a missing
  // one.
  EXPECT_EQ(scene.recorder->events, (std::vector<std::string>{"Pause"}));
  ASSERT_TRUE(Btn("closeBtn")->Press());
  EXPECT_FALSE(Shown());
  // Hide-all at a battle's end hides it again: the pause is lifted again, shown or not.
  panel()->Hide();
  EXPECT_EQ(scene.recorder->events, (std::vector<std::string>{"Pause", "Resume", "Resume"}));
}

TEST_F(SettingsPanelTest, LeavingTheBattleAsksTheFlowAndLeavesTheHidingToIt) {
  so().SetBattleMode(true);
  data().SetIsTutorialDone(true);
  // Whether the leave button appears is settled by this refresh, so battle mode and the tutorial
  // flag have to be set before it.
  UI_SettingsPanel::UpdateUIAction.Publish();
  panel()->Show();
  ASSERT_TRUE(Btn("goToLobbyBtn")->Press());
  EXPECT_EQ(scene.recorder->Count("Retreat"), 0u) << "it only asks";
  ASSERT_TRUE(Btn("stayBtn")->IsPressable());
  ASSERT_TRUE(Btn("stayBtn")->Press());
  EXPECT_FALSE(Btn("confirmLeaveBtn")->IsPressable()) << "staying takes the question back";
  EXPECT_EQ(scene.recorder->Count("Retreat"), 0u);

  ASSERT_TRUE(Btn("goToLobbyBtn")->Press());
  // Hiding and showing with the question still open checks that the next visit starts without it.
  panel()->Hide();
  panel()->Show();
  EXPECT_FALSE(Btn("confirmLeaveBtn")->IsPressable()) << "a closed panel forgets the question";

  ASSERT_TRUE(Btn("goToLobbyBtn")->Press());
  // The hide above has already sent a Resume, so the check compares with this count instead of
  // with zero.
  const size_t resumes = scene.recorder->Count("Resume");
  ASSERT_TRUE(Btn("confirmLeaveBtn")->Press());
  EXPECT_EQ(scene.recorder->Count("Retreat"), 1u);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(scene.recorder->Count("Resume"), resumes) << "the lobby transition's hide-all lifts the pause";
}

// Leave battle shows only in a battle, and never in the tutorial battle.
struct LeaveCase {
  const char* name;
  // shown is expected to be true only when battle and tutorialDone both are.
  bool battle, tutorialDone, shown;
};

class LeaveBattleTest : public SettingsPanelTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveBattleTest, ShowsTheLeaveButtonOnlyWhereABattleMayBeLeft) {
  so().SetBattleMode(GetParam().battle);
  data().SetIsTutorialDone(GetParam().tutorialDone);
  UI_SettingsPanel::UpdateUIAction.Publish();
  panel()->Show();
  EXPECT_EQ(Btn("goToLobbyBtn")->GetNode()->ActiveInHierarchy(), GetParam().shown);
  EXPECT_EQ(Btn("goToLobbyBtn")->Press(), GetParam().shown) << "a hidden button does nothing";
  // The question opens only through the leave button, so where that is hidden this press fails too
  // and no Retreat is sent.
  EXPECT_EQ(Btn("confirmLeaveBtn")->Press(), GetParam().shown);
  EXPECT_EQ(scene.recorder->Count("Retreat"), GetParam().shown ? 1u : 0u);
}

// Covers the four combinations of the two flags; a single one shows the button.
INSTANTIATE_TEST_SUITE_P(Cases, LeaveBattleTest,
                         ::testing::Values(LeaveCase{"LaterBattle", true, true, true},
                                           LeaveCase{"TutorialBattle", true, false, false},
                                           LeaveCase{"Lobby", false, true, false}, LeaveCase{"FreshLobby", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, TheTutorialBattleKeepsTheButtonHiddenEvenOnceTheTutorialIsDone) {
  so().SetBattleMode(true);
  data().SetIsTutorialDone(false);
  UI_SettingsPanel::UpdateUIAction.Publish();  // the battle start
  // Changed after the refresh and before the show: if the show judged the flag again, the button
  // would appear in the middle of the tutorial battle.
  data().SetIsTutorialDone(true);               // the tutorial ends in the first round
  panel()->Show();
  EXPECT_FALSE(Btn("goToLobbyBtn")->GetNode()->ActiveInHierarchy());
}

}  // namespace
}  // namespace td
