// The three booster cards side by side under the fighter. The whole card is the upgrade button,
// a thumb-sized target; its plate shows the price (red when the coins fall short) or, at the top
// level, the gold MAX marker. The coins card carries the offline-reward button above it.
#include <string>

#include "data/Enums.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "scene/SceneParts.h"
#include "ui/lobby/Booster.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td::panels {

using namespace kit;

namespace {
constexpr float kCardW = 330, kCardH = 290, kCardY = 610;

const std::string& SpriteOf(BoosterType t) {
  switch (t) {
    case BoosterType::Health: return kHealthSprite;
    case BoosterType::Damage: return kDamageSprite;
    case BoosterType::Coins: break;
  }
  return kIncomeSprite;
}

// Tinted by the button: navy while it can be pressed, greyed while it cannot.
Button* CardButton(Node* parent, const std::string& name, const At& at) {
  Node* n = Rect(parent, name, at);
  Paint(n, kTile, kCorner);
  auto* b = n->AddComponent<Button>();
  b->disabledColor = Color{0.62f, 0.62f, 0.66f, 1};
  return b;
}

Booster* Card(LobbyBuild& b, Node* row, BoosterType type, float x) {
  Button* btn = CardButton(row, std::string(EnumName(type)) + "Booster", {{0.5f, 0}, {x, kCardY}, {kCardW, kCardH}});
  Node* card = btn->GetNode();
  auto* booster = card->AddComponent<Booster>();
  booster->dataSO = b.parts.dataSO;
  booster->boosterType = type;
  booster->btn = btn;

  booster->infoTxt = Label(card, "InfoTxt", "", kSmall + 2, {{0.5f, 1}, {0, -40}, {310, 50}}, kWhite);
  Icon(card, "Icon", SpriteOf(type), {{0.5f, 1}, {-90, -110}, {76, 76}});
  booster->valueTxt = Label(card, "ValueTxt", "", kLabel + 4, {{0.5f, 1}, {62, -110}, {200, 70}}, kWhite,
                            TextAlignment::MiddleLeft);

  // Under the value, an arrow and what the next level gives: together they read "100 → 120".
  booster->nextValueTxt = Label(card, "NextValueTxt", "", kSmall + 2, {{0.5f, 1}, {72, -170}, {200, 46}}, kWhite,
                                TextAlignment::MiddleLeft);
  Icon(booster->nextValueTxt->GetNode(), "Arrow", kArrowSprite, {{0, 0.5f}, {-30, 0}, {40, 40}});

  Node* cost = Rect(card, "Cost", {{0.5f, 0}, {0, 58}, {296, 84}});
  // Solid, and solid still when the booster cannot be bought: a price in pure red reads only on ink.
  Image* plate = Plate(cost, kInk, kTileCorner);
  plate->fadesWhenDisabled = false;
  Label(cost, "Up", "UP", kSmall, {{0, 0.5f}, {52, 0}, {80, 60}}, kOrange);
  Icon(cost, "Coin", kCoinSprite, {{0, 0.5f}, {122, 0}, {60, 60}});
  booster->upgradeCostTxt = Label(cost, "UpgradeCostTxt", "", kLabel, {{0, 0.5f}, {222, 0}, {130, 80}}, kWhite,
                                  TextAlignment::MiddleLeft);
  booster->costObj = cost;

  Node* maxed = Rect(card, "Maxed", {{0.5f, 0}, {0, 58}, {296, 84}});
  Plate(maxed, kGold, kTileCorner);
  Label(maxed, "MaxTxt", "MAX", kLabel, {{0.5f, 0.5f}, {0, 0}, {280, 80}}, kInk)->outline = false;
  maxed->SetActive(false);
  booster->maxedObj = maxed;

  // Every card has one, as every card is made alike; only the coins card ever shows it.
  Button* offline = MakeButton(row, std::string(EnumName(type)) + "OfflineRewardBtn", "",
                               {{0.5f, 0}, {x, kCardY + kCardH / 2 + 80}, {300, 120}}, kGreen);
  Icon(offline->GetNode(), "Coin", kCoinSprite, {{0, 0.5f}, {62, 0}, {76, 76}});
  Label(offline->GetNode(), "Caption", "COLLECT", 26, {{0.5f, 1}, {40, -22}, {200, 34}}, kWhite);
  Text* amount = Label(offline->GetNode(), "OfflineRewardTxt", "0", kLabel, {{0, 0.5f}, {190, -12}, {180, 70}}, kWhite);
  offline->GetNode()->SetActive(false);
  booster->offlineRewardBtn = offline;
  booster->offlineRewardTxt = amount;

  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), btn), btn);
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), infoTxt), booster->infoTxt.Get());
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), valueTxt), booster->valueTxt.Get());
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), nextValueTxt), booster->nextValueTxt.Get());
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), upgradeCostTxt), booster->upgradeCostTxt.Get());
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), costObj), cost->GetComponent<Image>());
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), maxedObj), maxed->GetComponent<Image>());
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), offlineRewardBtn), offline);
  b.controls.Register(TD_KEYED_CONTROL(Booster, EnumName(type), offlineRewardTxt), amount);
  return booster;
}
}  // namespace

void BuildLobbyBoosters(LobbyBuild& b, Node* home) {
  Node* row = Stretch(home, "Boosters");
  const BoosterType types[] = {BoosterType::Health, BoosterType::Damage, BoosterType::Coins};
  float x = -(kCardW + 20);
  for (BoosterType t : types) {
    b.panel->boosters.emplace_back(Card(b, row, t, x));
    x += kCardW + 20;
  }
}

}  // namespace td::panels
