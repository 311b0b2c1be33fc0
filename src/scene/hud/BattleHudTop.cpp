// The top of the battle HUD: what the player reads at a glance between blows.
#include <string>

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/hud/BattleHudBuild.h"
#include "scene/hud/BattleHudLook.h"
#include "scene/panels/PanelsBuild.h"
#include "scene/UiKit.h"
#include "scene/lobby/PanelsLobbyBuild.h"
#include "scene/SceneParts.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td::hud {

using namespace kit;

namespace {

// A pill with the currency's picture, the lobby's own, and a short number.
Text* CurrencyPill(Node* parent, const std::string& name, Vec2 centre, const std::string& sprite) {
  Node* pill = Rect(parent, name, FromLowerLeft(centre, kPillSize));
  Plate(pill, kNavy, kPillSize.y / 2);
  Node* icon = Rect(pill, "Icon", FromLowerLeft({38, kPillSize.y / 2}, {56, 56}));
  Plate(icon, kWhite, 0, sprite);
  // The icon covers x 10 to 66 of the 240-wide pill; the label is centred at 148 and 150 wide, so
  // it runs from 73 to 223 and its left-aligned number starts just clear of the picture.
  Node* label =
      Rect(pill, "Txt", FromLowerLeft({kPillSize.x / 2 + 28, kPillSize.y / 2}, {kPillSize.x - 90, kPillSize.y}));
  return Write(label, "0", 44, kWhite, TextAlignment::MiddleLeft, kHudEdge);
}

// The lobby's settings button: the cog on a teal face.
Button* SettingsButton(Node* parent) {
  Node* node = Rect(parent, "SettingsBtn", FromLowerLeft(kSettingsCentre, kSettingsSize));
  Paint(node, kTeal, kCorner);  // the whole thumb target takes the press
  Node* cog = Rect(node, "Cog", FromLowerLeft({kSettingsSize.x / 2, kSettingsSize.y / 2}, {110, 110}));
  Plate(cog, kWhite, 0, panels::kCogSprite);
  return node->AddComponent<Button>();
}

// Carries one side's pieces from BuildHpBar to BuildHudTop, which copies them into the panel and
// the scene parts.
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
  // The group spans from the name's upper edge, 1630 + 28 = 1658, down to the lose marks' foot,
  // 1505 - 22 = 1483. That makes it 175 high, and the children subtract 1483 from their canvas
  // heights: the bar's centre at 1570 becomes 87.
  const float top = kBarNameY + 28, bottom = kLoseMarkY - kLoseMarkSize / 2;
  HpBar bar{};
  bar.group =
      Rect(parent, isPlayer ? "PlHpBar" : "EnHpBar", FromLowerLeft({x, (top + bottom) / 2}, {kBarSize.x, top - bottom}));
  const float y0 = bottom;  // the group's own coordinates start at its lower edge
  const SliderDirection dir = isPlayer ? SliderDirection::LeftToRight : SliderDirection::RightToLeft;
  const Vec2 barCentre{kBarSize.x / 2, kBarY - y0};

  // Siblings made later draw on top, so the order is frame, back bar, front bar, number. The frame
  // is 12 larger each way and shows as a 6-pixel border.
  Node* frame = Rect(bar.group, "Frame", FromLowerLeft(barCentre, {kBarSize.x + 12, kBarSize.y + 12}));
  Plate(frame, kDeepNavy, 18);
  bar.back =
      DisplayBar(Rect(bar.group, "HpBackSlider", FromLowerLeft(barCentre, kBarSize)), dir, kClear, kHpBacking, 12);
  bar.front = DisplayBar(Rect(bar.group, "HpSlider", FromLowerLeft(barCentre, kBarSize)), dir, kClear,
                         isPlayer ? kBlue : kEnemyHpRed, 12);
  bar.number = Write(Rect(bar.group, "HpTxt", FromLowerLeft(barCentre, kBarSize)), "0", 44, kWhite,
                     TextAlignment::MiddleCenter, kHudEdge);

  const TextAlignment nameAlign = isPlayer ? TextAlignment::MiddleLeft : TextAlignment::MiddleRight;
  // The opponent's label covers x 0 to 320 and is right-aligned, so the name ends just before the
  // flag, which starts at 334.
  const float nameWidth = isPlayer ? kBarSize.x : kBarSize.x - 100;  // room for the flag
  bar.name = Write(Rect(bar.group, "NameTxt", FromLowerLeft({nameWidth / 2, kBarNameY - y0}, {nameWidth, 56})),
                   isPlayer ? "YOU" : "", 48, kWhite, nameAlign, kHudEdge);

  for (int i = 0; i < 2; ++i) {
    // Marks count inwards from the bar's outer end: centres 28 and 84 for the player, mirrored to
    // 392 and 336 for the opponent.
    const float step = kLoseMarkStep * static_cast<float>(i) + kLoseMarkSize / 2 + 6;
    const float mx = isPlayer ? step : kBarSize.x - step;
    Node* slot = Rect(bar.group, "LoseMarkSlot" + std::to_string(i),
                      FromLowerLeft({mx, kLoseMarkY - y0}, {kLoseMarkSize, kLoseMarkSize}));
    Plate(slot, kDeepNavy, kLoseMarkSize / 2);
    Node* mark = Rect(slot, "LoseMark",
                      FromLowerLeft({kLoseMarkSize / 2, kLoseMarkSize / 2}, {kLoseMarkSize - 8, kLoseMarkSize - 8}));
    // The plate sits on the mark node itself because RegisterControls in BattleHud.cpp looks up
    // the Image there. Only this inner disc is hidden below, so the dark slot stays as an empty
    // place.
    Plate(mark, kLoseMarkRed, (kLoseMarkSize - 8) / 2);
    Write(Span(mark, "X", {0, 0}, {1, 1}), "X", 30, kWhite, TextAlignment::MiddleCenter, kHudEdge);
    mark->SetActive(false);
    bar.marks[i] = mark;
  }
  return bar;
}

}  // namespace

// Must run before RegisterControls, which reads the panel fields filled here. Places are in
// reference-canvas pixels; the container is already raised by kTopStripTaken, so the settings
// button's upper edge at 1810 lands 30 below the container's top instead of 110.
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
  // Only the opponent's label is handed to the panel, as it starts empty; the player's keeps the
  // "YOU" written at build.
  panel.enNameTxt = en.name;
  panel.plLoseMarks = {pl.marks[0], pl.marks[1]};
  panel.enLoseMarks = {en.marks[0], en.marks[1]};

  // The opponent's flag, beside its name at the outer end of its bar.
  const float flagY = kBarNameY - (kLoseMarkY - kLoseMarkSize / 2);
  // Parented to the opponent's group, so it moves and hides with that bar; flagY comes to 147, the
  // name's own height in the group.
  Node* flag = Rect(en.group, "FlagIcon", FromLowerLeft({kBarSize.x - 44, flagY}, {84, 56}));
  panel.enFlagIcon = Plate(flag, kWhite, 6);

  // The clock spans x 472 to 608, between bar frames that end at 466 and begin at 614. Widening it
  // or the bars by more than a few pixels makes them overlap.
  Node* clock = Rect(container, "RoundTimer", FromLowerLeft(kClockCentre, kClockSize));
  Plate(clock, kNavy, kCorner);
  panel.roundTimerTxt =
      Write(Span(clock, "Txt", {0, 0}, {1, 1}), "0", 64, kWhite, TextAlignment::MiddleCenter, kHudEdge);

  parts.hudPlHpBar = pl.group;
  parts.hudEnHpBar = en.group;
  parts.hudRoundTimer = clock;
}

}  // namespace td::hud
