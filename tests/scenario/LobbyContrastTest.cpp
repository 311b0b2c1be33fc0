// Every text of the lobby that sits on a flat plate (a card, a tile, a price plate, a button face)
// reads against it at 4.5:1 at least, large text at 3:1, in the states a new player meets: too
// few coins for any booster, every tab but one locked. The plates and texts are composed as the
// renderer draws them: the face of a control that cannot be pressed turns grey, its pictures
// fade, its words keep their strength. A large outlined text reads against its outline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "render/UiBuilder.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

constexpr float kLargeText = 66;  // 24 CSS pixels on a phone 390 points wide

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, float alpha, Color under) {
  return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
          top.b * alpha + under.b * (1 - alpha), 1};
}

const Selectable* ControlAt(const Node* n) {
  for (; n; n = n->Parent())
    if (const auto* s = n->GetComponent<Selectable>()) return s;
  return nullptr;
}

// What lies behind a node's text: its painted ancestors composed from the top down (the 3D scene
// counts as the panel's navy). False when a picture of unknown colours is among them.
bool Backdrop(const Node& textNode, Color& out) {
  std::vector<const Node*> chain;
  for (const Node* n = &textNode; n; n = n->Parent()) chain.push_back(n);
  Color c = Color::Hex(0x1B2440);
  bool painted = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Image* img = (*it)->GetComponent<Image>();
    if (!img || !(*it)->ActiveSelf()) continue;
    if (!img->sprite.empty()) return false;
    const Selectable* control = ControlAt(*it);
    Color colour = img->color;
    float alpha = colour.a;
    if (control && !control->interactable) {
      if (control->GetNode() == *it)
        colour = UiBuilder::kDisabledColor;
      else if (img->fadesWhenDisabled)
        alpha *= UiBuilder::kDisabledContentAlpha;
    }
    c = Over(colour, alpha, c);
    painted = true;
  }
  out = c;
  return painted;
}

void CollectTexts(const Node* node, std::vector<const Text*>& out) {
  if (!node->ActiveSelf()) return;
  if (const auto* t = node->GetComponent<Text>(); t && !t->text.empty()) out.push_back(t);
  for (size_t i = 0; i < node->ChildCount(); ++i) CollectTexts(node->Child(i), out);
}

TEST(LobbyContrast, EveryTextOnAPlateReadsAgainstIt) {
  ScenarioGame g{{.seed = 3, .bot = kTutorialBot, .tuning = [](auto& doc) { doc["coinsPerWin"] = 1; }}};
  ASSERT_TRUE(ReachLobby(g));
  g.Seconds(0.5);
  const Component* booster = g.E().Controls().Find("Booster[Health].btn");
  ASSERT_NE(booster, nullptr);
  ASSERT_FALSE(dynamic_cast<const Selectable*>(booster)->interactable) << "the case: a price out of reach";
  ASSERT_FALSE(dynamic_cast<const Selectable*>(g.E().Controls().Find("TabBtn[Store].btn"))->interactable)
      << "the case: a locked tab";

  const Node* lobby = g.E().Controls().Find("UI_LobbyPanel.startBtn")->GetNode();
  while (lobby->Parent() && lobby->Name() != "UI_LobbyPanel") lobby = lobby->Parent();
  std::vector<const Text*> texts;
  CollectTexts(lobby, texts);
  int checked = 0;
  for (const Text* t : texts) {
    if (!t->GetNode()->ActiveInHierarchy()) continue;
    Color behind;
    if (!Backdrop(*t->GetNode(), behind)) continue;
    const bool large = t->fontSize >= kLargeText;
    float contrast = Contrast(Over(t->color, t->color.a, behind), behind);
    if (large && t->outline) contrast = std::max(contrast, Contrast(t->color, t->outlineColor));
    EXPECT_GE(contrast, large ? 3.0f : 4.5f)
        << t->GetNode()->Parent()->Name() << "/" << t->GetNode()->Name() << " \"" << t->text << "\"";
    ++checked;
  }
  EXPECT_GE(checked, 20) << "the lobby's plates hold most of its words";
}

}  // namespace
}  // namespace td::scenario
