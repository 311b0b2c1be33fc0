// A card that opens over the lobby hides what it covers: its face is solid, so no word of the
// lobby reads through it, and the progress panel's dimming spans the whole canvas on every
// phone shape, so no control of the lobby stays bright, or pressable, around the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFrame.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

// The nearest ancestor of a control with that name.
const Node* AncestorOfControl(ScenarioGame& g, const std::string& control, const std::string& name) {
  const Component* c = g.E().Controls().Find(control);
  if (!c) return nullptr;
  const Node* n = c->GetNode();
  while (n && n->Name() != name) n = n->Parent();
  return n;
}

TEST(ModalCardsTest, EveryCardOverTheLobbyIsSolid) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  struct Case {
    const char* open;  // a driver command
    const char* close;  // the card's close button
  };
  for (const Case& c : {Case{"click UI_LobbyPanel.settingsBtn", "UI_SettingsPanel.closeBtn"},
                        Case{"click UI_LobbyPanel.progressBtn", "UI_ProgressPanel.closeBtn"},
                        Case{"click TabBtn[Fighters].btn", "TabPanel_Fighters.closeBtn"},
                        Case{"log Error the disk is full", "UI_LogPanel.closeBtn"}}) {
    SCOPED_TRACE(c.open);
    ASSERT_TRUE(g.Do(c.open)["ok"].get<bool>());
    g.Seconds(1);
    const Node* card = AncestorOfControl(g, c.close, "Card");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ActiveInHierarchy());
    const Image* face = card->GetComponent<Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color.a, 1.0f);
    ASSERT_TRUE(g.Do("click " + std::string(c.close))["ok"].get<bool>());
    g.Seconds(1);
  }
}

TEST(ModalCardsTest, TheProgressPanelDimsTheWholeCanvasOnEveryPhone) {
  ScenarioGame g({.seed = 3, .bot = kTutorialBot});
  ASSERT_TRUE(ReachLobby(g));
  for (const float heightPoints : {390.0f * 16 / 9, 910.0f}) {
    SCOPED_TRACE(heightPoints);
    g.E().GetInput().SetScreenSize(Vec2{390, heightPoints} * 3);
    g.Frame();
    ASSERT_TRUE(g.Do("click UI_LobbyPanel.progressBtn")["ok"].get<bool>());
    g.Seconds(1);
    const Node* dim = AncestorOfControl(g, "UI_ProgressPanel.closeBtn", "Container");
    ASSERT_NE(dim, nullptr);
    const Image* shade = dim->GetComponent<Image>();
    ASSERT_NE(shade, nullptr);
    EXPECT_GE(shade->color.a, 0.5f);
    const UiRect canvas = FrameOf(*dim->Parent()->Parent()).CanvasRect(), covered = FrameOf(*dim).CanvasRect();
    EXPECT_LE(covered.xMin, canvas.xMin);
    EXPECT_LE(covered.yMin, canvas.yMin);
    EXPECT_GE(covered.xMax, canvas.xMax);
    EXPECT_GE(covered.yMax, canvas.yMax);
    // Around the card the lobby's controls lie under the dimming, out of a finger's reach.
    for (const char* lobby : {"UI_LobbyPanel.settingsBtn", "UI_LobbyPanel.startBtn", "TabBtn[Store].btn"}) {
      const std::string hit = g.Do(TapAt(g, lobby))["hit"].dump();
      EXPECT_NE(hit.find("UI_ProgressPanel"), std::string::npos) << lobby << " took " << hit;
    }
    ASSERT_TRUE(g.PanelShown("Progress"));
    ASSERT_TRUE(g.Do("click UI_ProgressPanel.closeBtn")["ok"].get<bool>());
    g.Seconds(1);
  }
}

}  // namespace
}  // namespace td::scenario
