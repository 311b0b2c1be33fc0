// The top of the battle HUD: what the player reads at a glance between blows.
#include <string>

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/hud/BattleHudBuild.h"
#include "scene/hud/BattleHudLook.h"
#include "scene/hud/BattleHudWidgets.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "scene/SceneParts.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td::hud {

namespace {

// A pill with the currency's picture, the lobby's own, and a short number.
Text* CurrencyPill(Node* parent, const std::string& name, Vec2 centre, const std::string& sprite) {
  Node* pill = Place(parent, name, centre, kPillSize);
  Plate(pill, theme::kNavy, kPillSize.y / 2);
  Node* icon = Place(pill, "Icon", {38, kPillSize.y / 2}, {56, 56});
  Plate(icon, Color::White())->sprite = sprite;
  Node* label = Place(pill, "Txt", {kPillSize.x / 2 + 28, kPillSize.y / 2}, {kPillSize.x - 90, kPillSize.y});
  return Label(label, "0", 44, Color::White(), TextAlignment::MiddleLeft);
}

// The lobby's settings button: the cog on a teal face.
Button* SettingsButton(Node* parent) {
  Node* node = Place(parent, "SettingsBtn", kSettingsCentre, kSettingsSize);
  Plate(node, theme::kTeal, theme::kCorner, true);  // the whole thumb target takes the press
  Node* cog = Place(node, "Cog", {kSettingsSize.x / 2, kSettingsSize.y / 2}, {110, 110});
  Plate(cog, Color::White())->sprite = panels::kCogSprite;
  return node->AddComponent<Button>();
}

struct HpBar {
  Node* group;
  Slider* front;
  Slider* back;
  Text* number;
  Text* name;
  Node* marks[2];
};

// One side's bar: its name above, the number inside, the lose marks below. The opponent's bar
// empties towards the centre, mirroring the player's.
HpBar BuildHpBar(Node* parent, bool isPlayer) {
  const float x = isPlayer ? kPlBarX : kEnBarX;
  const float top = kBarNameY + 28, bottom = kLoseMarkY - kLoseMarkSize / 2;
  HpBar bar{};
  bar.group = Place(parent, isPlayer ? "PlHpBar" : "EnHpBar", {x, (top + bottom) / 2}, {kBarSize.x, top - bottom});
  const float y0 = bottom;  // the group's own coordinates start at its lower edge
  const SliderDirection dir = isPlayer ? SliderDirection::LeftToRight : SliderDirection::RightToLeft;
  const Vec2 barCentre{kBarSize.x / 2, kBarY - y0};

  Node* frame = Place(bar.group, "Frame", barCentre, {kBarSize.x + 12, kBarSize.y + 12});
  Plate(frame, theme::kDeepNavy, 18);
  bar.back = DisplayBar(Place(bar.group, "HpBackSlider", barCentre, kBarSize), dir, theme::kClear, theme::kHpBacking, 12);
  bar.front = DisplayBar(Place(bar.group, "HpSlider", barCentre, kBarSize), dir, theme::kClear,
                         isPlayer ? theme::kBlue : theme::kEnemyHpRed, 12);
  bar.number = Label(Place(bar.group, "HpTxt", barCentre, kBarSize), "0", 44);

  const TextAlignment nameAlign = isPlayer ? TextAlignment::MiddleLeft : TextAlignment::MiddleRight;
  const float nameWidth = isPlayer ? kBarSize.x : kBarSize.x - 100;  // room for the flag
  bar.name = Label(Place(bar.group, "NameTxt", {nameWidth / 2, kBarNameY - y0}, {nameWidth, 56}), isPlayer ? "YOU" : "", 48,
                   Color::White(), nameAlign);

  for (int i = 0; i < 2; ++i) {
    const float step = kLoseMarkStep * static_cast<float>(i) + kLoseMarkSize / 2 + 6;
    const float mx = isPlayer ? step : kBarSize.x - step;
    Node* slot = Place(bar.group, "LoseMarkSlot" + std::to_string(i), {mx, kLoseMarkY - y0}, {kLoseMarkSize, kLoseMarkSize});
    Plate(slot, theme::kDeepNavy, kLoseMarkSize / 2);
    Node* mark = Place(slot, "LoseMark", {kLoseMarkSize / 2, kLoseMarkSize / 2}, {kLoseMarkSize - 8, kLoseMarkSize - 8});
    Plate(mark, theme::kLoseMarkRed, (kLoseMarkSize - 8) / 2);
    Label(Span(mark, "X", {0, 0}, {1, 1}), "X", 30);
    mark->SetActive(false);
    bar.marks[i] = mark;
  }
  return bar;
}

}  // namespace

void BuildHudTop(SceneParts& parts, UI_BattlePanel& panel, Node* container) {
  panel.coinsTxt = CurrencyPill(container, "Coins", kCoinsCentre, panels::kCoinSprite);
  panel.gemsTxt = CurrencyPill(container, "Gems", kGemsCentre, panels::kGemSprite);
  panel.settingsBtn = SettingsButton(container);

  HpBar pl = BuildHpBar(container, true);
  HpBar en = BuildHpBar(container, false);
  panel.plHpSlider = pl.front;
  panel.plHpBackSlider = pl.back;
  panel.plHpTxt = pl.number;
  panel.enHpSlider = en.front;
  panel.enHpBackSlider = en.back;
  panel.enHpTxt = en.number;
  panel.enNameTxt = en.name;
  panel.plLoseMarks = {pl.marks[0], pl.marks[1]};
  panel.enLoseMarks = {en.marks[0], en.marks[1]};

  // The opponent's flag, beside its name at the outer end of its bar.
  const float flagY = kBarNameY - (kLoseMarkY - kLoseMarkSize / 2);
  Node* flag = Place(en.group, "FlagIcon", {kBarSize.x - 44, flagY}, {84, 56});
  panel.enFlagIcon = Plate(flag, Color::White(), 6);

  Node* clock = Place(container, "RoundTimer", kClockCentre, kClockSize);
  Plate(clock, theme::kNavy, theme::kCorner);
  panel.roundTimerTxt = Label(Span(clock, "Txt", {0, 0}, {1, 1}), "0", 64);

  parts.hudPlHpBar = pl.group;
  parts.hudEnHpBar = en.group;
  parts.hudRoundTimer = clock;
}

}  // namespace td::hud
