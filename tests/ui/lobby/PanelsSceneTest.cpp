/*
 * Checks how the lobby, result, settings, tutorial and loading panels are built, and which of them
 * answers a button or key. The first tests look at structure: registered control names, one panel
 * of each type under the canvas, the drawing order and the flag pictures. The later ones press
 * buttons or keys and compare the scene recorder's events, which list the requests made in order.
 * The recorder only notes a request, so a test shows or hides the next panel itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PanelsTestScene.h"
#include "data/DataSO.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/graphics/PictureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/UI_LoadingPanel.h"
#include "ui/IInterfacePanel.h"
#include "ui/lobby/UI_LobbyPanel.h"
#include "ui/lobby/UI_ResultPanel.h"
#include "ui/lobby/UI_SettingsPanel.h"
#include "ui/lobby/UI_TutorPanel.h"

namespace td {
namespace {

using testing::FramesFor;
using testing::PanelsScene;

// Tests reach controls by these names, so renaming one breaks each lookup that uses it. EXPECT
// lets the loop go on and report all missing names in one run.
TEST(PanelsSceneTest, EveryControlIsRegisteredUnderItsName) {
  PanelsScene scene;
  for (const char* name :
       {"UI_LobbyPanel.startBtn", "UI_LobbyPanel.settingsBtn", "UI_ResultPanel.claimBtn", "UI_ResultPanel.claimTxt",
        "UI_ResultPanel.resultImg", "UI_ResultPanel.resultTxt", "UI_ResultPanel.rewardCoinTxt",
        "UI_ResultPanel.skinToUnlockImg", "UI_ResultPanel.skinToUnlockExpSlider", "UI_ResultPanel.skinToUnlockExpTxt",
        "UI_SelectionPanel.pl_numRangeTxt", "UI_SelectionPanel.pl_rankTxt", "UI_SelectionPanel.pl_iconImg",
        "UI_SelectionPanel.en_numRangeTxt", "UI_SelectionPanel.en_rankTxt", "UI_SelectionPanel.en_iconImg",
        "UI_SelectionPanel.enFlagIcon", "UI_SelectionPanel.enNameTxt", "UI_SettingsPanel.closeBtn",
        "UI_SettingsPanel.goToLobbyBtn", "UI_SettingsPanel.bgmToggle", "UI_SettingsPanel.sfxToggle",
        "UI_SettingsPanel.vibroToggle", "UI_LoadingPanel.loadingTxt", "TutorPanel[0].btn", "TutorPanel[1].btn",
        "TutorPanel[2].btn"})
    EXPECT_NE(scene.engine.Controls().Find(name), nullptr) << name;
}

TEST(PanelsSceneTest, EachPanelIsADirectChildOfTheSwitcherWithItsOwnType) {
  PanelsScene scene;
  std::set<UIPanelType> types;
  int panels = 0;
  for (size_t i = 0; i < scene.canvas->ChildCount(); ++i) {
    Node* child = scene.canvas->Child(i);
    auto* panel = child->GetComponent<IInterfacePanel>();
    if (!panel) continue;  // the HUD stand-in
    ++panels;
    // insert() reports false for a type already in the set, so two panels sharing a type fail
    // here.
    EXPECT_TRUE(types.insert(panel->UIPanelType()).second) << child->Name();
    Node* container = child->FindChild("Container");
    ASSERT_NE(container, nullptr) << child->Name();
    // The panel's node stays in place; its "Container" child is what is switched on and off. At
    // the start only the loading screen is visible.
    EXPECT_EQ(container->ActiveSelf(), panel->UIPanelType() == UIPanelType::Loading) << child->Name();
  }
  EXPECT_EQ(panels, 7);
  EXPECT_EQ(types, (std::set<UIPanelType>{UIPanelType::Lobby, UIPanelType::Selection, UIPanelType::Result,
                                         UIPanelType::Tutorial, UIPanelType::Progress, UIPanelType::Settings,
                                         UIPanelType::Loading}));
  // Loading covers everything, so it is drawn last.
  EXPECT_NE(scene.canvas->Child(scene.canvas->ChildCount() - 1)->GetComponent<UI_LoadingPanel>(), nullptr);
}

TEST(PanelsSceneTest, WithoutACanvasNothingIsBuiltAndTheLogSaysWhy) {
  // Built by hand from the data world, leaving parts.canvas unset, which is the case under test.
  testing::DataWorld world;
  world.Loaded();
  std::vector<std::string> errors;
  // Must be subscribed before BuildPanels, or the error would go unseen.
  world.engine.Log().Subscribe([&](const std::string& message, const std::string&, LogType type) {
    if (type == LogType::Error) errors.push_back(message);
  });
  SceneParts parts;
  parts.engine = &world.engine;
  parts.dataSO = world.dataSO.get();
  parts.game = world.engine.Root()->AddChild("Game");
  BuildPanels(parts);
  // ASSERT and not EXPECT, because the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("canvas"), std::string::npos);
  // Neither a control nor a child node is left behind, so the build gave up before it made
  // anything.
  EXPECT_TRUE(world.engine.Controls().All().empty());
  EXPECT_EQ(parts.game->ChildCount(), 0u);
}

TEST(PanelsSceneTest, TenDistinctFlagsAreDrawnUnderTheNamesTheTuningGives) {
  PanelsScene scene;
  std::vector<const std::vector<uint8_t>*> pictures;
  ASSERT_EQ(scene.world.so().FlagSprites().size(), 10u);
  for (const FlagSprite& flag : scene.world.so().FlagSprites()) {
    const PictureRegistry::Entry* e = PictureRegistry::Shared().Find(flag.Sprite);
    ASSERT_NE(e, nullptr) << flag.Sprite;
    EXPECT_TRUE(e->picture.SizeMatches());
    EXPECT_GT(e->picture.width, e->picture.height) << "a flag is wider than tall";
    // Keeps pointers to the registry's own pixels instead of copies, so they are good only while
    // the entries stay as they are.
    pictures.push_back(&e->picture.rgba);
  }
  // Compares each pair once, 45 pairs for ten flags, by pixel bytes. Two names for the same
  // drawing would therefore fail.
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(*pictures[i], *pictures[j]) << "flags " << i << " and " << j;
}

TEST(PanelsSceneTest, TheBareLobbyStartsABattleAndOpensTheSettings) {
  PanelsScene scene;
  scene.Panel<UI_LobbyPanel>()->Show();
  ASSERT_TRUE(scene.Control<Button>("UI_LobbyPanel.startBtn")->Press());
  ASSERT_TRUE(scene.Control<Button>("UI_LobbyPanel.settingsBtn")->Press());
  // Pressing start does not hide the lobby here, which is why the settings button still works
  // right after it.
  EXPECT_EQ(scene.recorder->events, (std::vector<std::string>{"GoToBattle", "ShowSettings"}));
  scene.Panel<UI_LobbyPanel>()->Hide();
  EXPECT_FALSE(scene.Control<Button>("UI_LobbyPanel.startBtn")->Press()) << "a hidden lobby starts nothing";
  EXPECT_EQ(scene.recorder->Count("GoToBattle"), 1u);
}

class PanelKeysTest : public ::testing::Test {
 protected:
  // The game takes the loading screen down before it shows what the keys serve.
  PanelKeysTest() { scene.Panel<UI_LoadingPanel>()->Hide(); }
  // The method hides the type of the same name, so the parameter is written td::Key. Key::Enter in
  // the tests still finds the type, because functions are ignored when a name before :: is looked
  // up.
  void Key(td::Key key) {
    scene.engine.GetInput().KeyDown(key);
    // One frame is run so that the press has been handled before the caller checks its effect.
    scene.Frames(1);
  }
  PanelsScene scene;
};

TEST_F(PanelKeysTest, EnterConfirmsTheTutorialPageThenTheResult) {
  UI_TutorPanel::StartTutorialAction.Publish();
  // Taken from the panel itself, so the test still holds when pages are added or removed.
  const size_t pages = scene.Panel<UI_TutorPanel>()->panels.size();
  for (size_t i = 0; i < pages; ++i) {
    Key(Key::Enter);
    // Leaves a tenth of a second between presses, so each Enter meets the next page.
    scene.Frames(FramesFor(0.1));
  }
  EXPECT_TRUE(scene.world.data().IsTutorialDone());

  // Fills the result panel before it is shown.
  UI_ResultPanel::UpdateUIAction.Publish(true);
  scene.Panel<UI_ResultPanel>()->Show();
  Key(Key::Enter);
  EXPECT_EQ(scene.recorder->Count("ResultConfirmed"), 1u);
}

TEST_F(PanelKeysTest, EnterStartsFromTheLobbyButNotFromUnderTheSettings) {
  scene.Panel<UI_LobbyPanel>()->Show();
  scene.Panel<UI_SettingsPanel>()->Show();
  Key(Key::Enter);
  EXPECT_EQ(scene.recorder->Count("GoToBattle"), 0u);
  // With the settings gone the lobby is on top again, and the same key now reaches it.
  scene.Panel<UI_SettingsPanel>()->Hide();
  Key(Key::Enter);
  EXPECT_EQ(scene.recorder->Count("GoToBattle"), 1u);
}

TEST_F(PanelKeysTest, EscapeOpensTheSettingsFromTheLobbyAndClosesThem) {
  scene.Panel<UI_LobbyPanel>()->Show();
  Key(Key::Escape);
  EXPECT_EQ(scene.recorder->Count("ShowSettings"), 1u);
  scene.Panel<UI_SettingsPanel>()->Show();  // what the switcher does on that request
  Key(Key::Escape);
  EXPECT_FALSE(scene.Panel<UI_SettingsPanel>()->GetNode()->FindChild("Container")->ActiveSelf());
  // Still one request: the second Escape closed the settings and did not reach the lobby under
  // them.
  EXPECT_EQ(scene.recorder->Count("ShowSettings"), 1u);
}

// The fixture has hidden the loading screen and no other panel is shown, so neither key has a
// receiver.
TEST_F(PanelKeysTest, KeysDoNothingWhenNothingTheyServeIsUp) {
  Key(Key::Enter);
  Key(Key::Escape);
  EXPECT_TRUE(scene.recorder->events.empty());
}

// Only the topmost panel hears the keys: the loading screen over the lobby keeps them all.
TEST_F(PanelKeysTest, KeysReachNothingUnderTheLoadingScreen) {
  scene.Panel<UI_LobbyPanel>()->Show();
  scene.Panel<UI_LoadingPanel>()->Show();
  Key(Key::Enter);
  Key(Key::Escape);
  EXPECT_TRUE(scene.recorder->events.empty());
  scene.Panel<UI_LoadingPanel>()->Hide();
  Key(Key::Escape);
  // Exactly one event: the keys pressed under the loading screen were dropped, not kept until it
  // went away.
  EXPECT_EQ(scene.recorder->events, (std::vector<std::string>{"ShowSettings"}));
}

}  // namespace
}  // namespace td
