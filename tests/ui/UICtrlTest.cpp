/*
 * Checks how published show and hide requests reach the panels under a canvas. The fixture puts a
 * controller on the canvas and adds fake panels as its children; each fake writes its calls to one
 * shared log and switches its own container, so tests can read both the order of calls and what is
 * visible. Panels have to be added before StartScene, since the controller collects its list once.
 * The last test swaps the fakes for the real battle HUD.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "ui/battle/HudTestScene.h"
#include "ui/IInterfacePanel.h"
#include "ui/UICtrl.h"

namespace td {
namespace {

// A panel that switches its container and writes down what was asked of it.
class FakePanel : public Component, public IInterfacePanel {
 public:
  // The log belongs to the test and is only pointed to, so it has to be there for as long as
  // panels are being called.
  FakePanel(td::UIPanelType type, std::vector<std::string>* log) : type_(type), log_(log) {}
  // Must be set before the first Show or Hide, which use it unchecked; AddPanel does so.
  Node* container = nullptr;
  // The method has the same name as the enum and hides it inside this class, so the type has to be
  // written td::UIPanelType here.
  td::UIPanelType UIPanelType() const override { return type_; }
  void Show() override {
    // Type and node name are both logged, as in "show Settings first", so two panels of one type
    // can be told apart.
    log_->push_back("show " + std::string(EnumName(type_)) + " " + GetNode()->Name());
    container->SetActive(true);
  }
  void Hide() override {
    log_->push_back("hide " + std::string(EnumName(type_)) + " " + GetNode()->Name());
    container->SetActive(false);
  }

 private:
  td::UIPanelType type_;
  std::vector<std::string>* log_;
};

class UICtrlTest : public ::testing::Test {
 protected:
  // Adds a panel on a direct child of the canvas, the only level that is searched. Its container
  // starts closed, so Shown turns true only through a Show.
  FakePanel* AddPanel(td::UIPanelType type, const std::string& name) {
    Node* node = canvas->AddChild(name);
    auto* panel = node->AddComponent<FakePanel>(type, &log);
    panel->container = node->AddChild("Container");
    panel->container->SetActive(false);
    return panel;
  }
  bool Shown(FakePanel* p) { return p->container->ActiveSelf(); }

  Engine engine;
  Node* canvas = engine.Root()->AddChild("Canvas");
  UICtrl* ctrl = canvas->AddComponent<UICtrl>();
  std::vector<std::string> log;
};

TEST_F(UICtrlTest, PanelsAreTheDirectChildrenInChildOrder) {
  AddPanel(UIPanelType::Lobby, "a");
  // This panel is a grandchild of the canvas, and its parent has no panel, so neither may appear
  // in the list. Two entries remain out of three panels.
  canvas->AddChild("NoPanelHere")->AddChild("Deeper")->AddComponent<FakePanel>(UIPanelType::Log, &log);
  AddPanel(UIPanelType::Battle, "b");
  engine.StartScene();
  ASSERT_EQ(ctrl->InterfacePanels().size(), 2u);
  EXPECT_EQ(ctrl->InterfacePanels()[0].Get()->UIPanelType(), UIPanelType::Lobby);
  EXPECT_EQ(ctrl->InterfacePanels()[1].Get()->UIPanelType(), UIPanelType::Battle);
}

TEST_F(UICtrlTest, ShowAndHideReachTheFirstPanelOfThatTypeOnly) {
  FakePanel* lobby = AddPanel(UIPanelType::Lobby, "lobby");
  FakePanel* first = AddPanel(UIPanelType::Settings, "first");
  FakePanel* second = AddPanel(UIPanelType::Settings, "second");
  engine.StartScene();

  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Settings);
  EXPECT_TRUE(Shown(first));
  EXPECT_FALSE(Shown(second));
  EXPECT_FALSE(Shown(lobby));
  UICtrl::HideUIPanelAction.Publish(UIPanelType::Settings);
  EXPECT_FALSE(Shown(first));
  // The log has no entry for "second", so that panel was not even called, which its closed
  // container alone would not prove.
  EXPECT_EQ(log, (std::vector<std::string>{"show Settings first", "hide Settings first"}));
}

TEST_F(UICtrlTest, ShowAndHideAreNotRememberedSoEachRequestCallsThePanelAgain) {
  AddPanel(UIPanelType::Result, "result");
  engine.StartScene();
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Result);
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Result);
  UICtrl::HideUIPanelAction.Publish(UIPanelType::Result);
  UICtrl::HideUIPanelAction.Publish(UIPanelType::Result);
  // Four requests give four calls although every second one changes nothing visible. A panel may
  // therefore rely on Show being called again while it is already open.
  EXPECT_EQ(log, (std::vector<std::string>{"show Result result", "show Result result", "hide Result result",
                                           "hide Result result"}));
}

TEST_F(UICtrlTest, HideAllHidesEveryPanelInListOrderAndLeavesAShowFromAClearScreen) {
  FakePanel* battle = AddPanel(UIPanelType::Battle, "battle");
  FakePanel* settings = AddPanel(UIPanelType::Settings, "settings");
  FakePanel* result = AddPanel(UIPanelType::Result, "result");
  engine.StartScene();
  // All three are opened first so that hiding has something to do, and the log is then cleared to
  // leave only the hide calls in it.
  for (auto t : {UIPanelType::Battle, UIPanelType::Settings, UIPanelType::Result}) UICtrl::ShowUIPanelAction.Publish(t);
  log.clear();

  UICtrl::HideAllUIPanelsAction.Publish();
  EXPECT_EQ(log, (std::vector<std::string>{"hide Battle battle", "hide Settings settings", "hide Result result"}));
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Battle);
  EXPECT_TRUE(Shown(battle));
  EXPECT_FALSE(Shown(settings));
  EXPECT_FALSE(Shown(result));
}

TEST_F(UICtrlTest, ATypeWithoutAPanelChangesNothing) {
  FakePanel* lobby = AddPanel(UIPanelType::Lobby, "lobby");
  engine.StartScene();
  // No panel has this type, so the request has to end without a call and without falling back on
  // another panel.
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Tutorial);
  UICtrl::HideUIPanelAction.Publish(UIPanelType::Tutorial);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Shown(lobby));
}

TEST_F(UICtrlTest, ReactivatedItHearsEachRequestOnceAndKeepsItsList) {
  AddPanel(UIPanelType::Lobby, "lobby");
  engine.StartScene();
  ctrl->SetEnabled(false);
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Lobby);
  EXPECT_TRUE(log.empty()) << "an inactive UICtrl hears nothing";
  // Added while the controller is disabled and after the list was collected, so it must not be
  // picked up when the controller is enabled again.
  AddPanel(UIPanelType::Battle, "late");
  ctrl->SetEnabled(true);
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Lobby);
  // Exactly one entry: the request sent while disabled is not delivered later, and enabling again
  // does not leave the controller subscribed twice.
  EXPECT_EQ(log, std::vector<std::string>{"show Lobby lobby"});
  EXPECT_EQ(ctrl->InterfacePanels().size(), 1u) << "the list is collected once";
}

TEST_F(UICtrlTest, APanelThatIsGoneIsSkipped) {
  FakePanel* gone = AddPanel(UIPanelType::Lobby, "gone");
  FakePanel* kept = AddPanel(UIPanelType::Lobby, "kept");
  engine.StartScene();
  // The destroyed panel was the first of its type and would have been the one chosen. The request
  // has to pass over it and go on to the next panel of the same type, not stop at the dead entry.
  engine.Destroy(gone->GetNode());
  engine.RunFrame(1.0 / 60);
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Lobby);
  EXPECT_TRUE(Shown(kept));
}

// The real HUD under the real canvas: hidden, its component still hears its channels.
TEST(UICtrlWithHud, AHiddenPanelKeepsHearingItsChannels) {
  hudtest::HudScene s;
  UICtrl::HideAllUIPanelsAction.Publish();
  // The rest proves nothing unless the HUD is really hidden, so the test stops here if it is not.
  ASSERT_FALSE(s.panel->container->ActiveInHierarchy());
  s.world.data().AddCoins(1500);
  UI_BattlePanel::UpdateCoinsUIAction.Publish();
  // The label is brought up to date while hidden, with 1500 coins shortened to "1.5K", so the HUD
  // is already right when it is shown again.
  EXPECT_EQ(s.panel->coinsTxt->text, "1.5K");
  UI_BattlePanel::AddLoseMarkUIAction.Publish(true);
  // ActiveSelf reads the mark's own switch, which can be on while a parent is hidden;
  // ActiveInHierarchy would also depend on the parents.
  EXPECT_TRUE(s.panel->plLoseMarks[0]->ActiveSelf());

  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Battle);
  EXPECT_TRUE(s.panel->container->ActiveInHierarchy());
  UICtrl::HideUIPanelAction.Publish(UIPanelType::Battle);
  EXPECT_FALSE(s.panel->container->ActiveInHierarchy());
}

}  // namespace
}  // namespace td
