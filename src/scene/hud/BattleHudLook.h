#pragma once
// The battle HUD's picture names and places, in canvas pixels from the lower-left
// corner of the 1080 x 1920 portrait canvas. Everything that matters sits inside the central
// 1080 x 1700 (y 110 to 1810), clear of notches and system bars.
#include "platform/core/Math.h"
#include "scene/UiKit.h"

namespace td::hud {

// The HUD's labels keep an edge a little softer than the panels' ink.
inline constexpr kit::Edge kHudEdge{true, theme::kHudInk};

// The answer button's three looks, as pictures: rounded 32 px cards in off-white (normal),
// green (correct) and red (wrong), all dark-labelled.
inline constexpr const char* kBtnDefaultPicture = "ui/answerBtn_default";
inline constexpr const char* kBtnCorrectPicture = "ui/answerBtn_correct";
inline constexpr const char* kBtnWrongPicture = "ui/answerBtn_wrong";

// The HUD's places keep the reference's strips along the top and bottom clear for notches and
// home bars; the canvas spans only the safe area, so the top row is pinned that much above the
// top edge and the task and answers that much below the bottom one.
constexpr float kTopStripTaken = 80, kBottomStripTaken = 100;

// Top: currencies and the settings button, then the two hit-point bars with the clock between.
constexpr float kTopRowY = 1735;
constexpr Vec2 kCoinsCentre{150, kTopRowY}, kGemsCentre{410, kTopRowY}, kPillSize{240, 72};
constexpr Vec2 kSettingsCentre{985, kTopRowY}, kSettingsSize{150, 150};
constexpr float kBarNameY = 1630, kBarY = 1570, kLoseMarkY = 1505;
constexpr Vec2 kBarSize{420, 60};
constexpr float kPlBarX = 250, kEnBarX = 830;
constexpr Vec2 kClockCentre{540, 1580}, kClockSize{136, 116};
constexpr float kLoseMarkSize = 44, kLoseMarkStep = 56;

// Middle third: the fight. Damage numbers rise from over each fighter.
constexpr Vec2 kOutgoingHolder_l{300, 1000}, kOutgoingHolder_r{780, 1000};

// Bottom third: the task above a 2 x 2 grid of answer buttons, thumb-sized.
constexpr Vec2 kTaskCentre{540, 735}, kTaskSize{1000, 190};
constexpr float kTaskFontSize = 110;  // "Opponent's move" fits between the hit sliders
constexpr Vec2 kAnswerBtnSize{480, 220};
constexpr float kAnswerGap = 20, kAnswerGridBottom = 150;
constexpr float kAnswerFontSize = 96;

// The hit sliders: thin vertical bars at the left and right edges, from the buttons' foot to the
// top of the fight.
constexpr float kHitSliderWidth = 30, kHitSliderBottom = 150, kHitSliderTop = 1440;
constexpr float kHitSliderX_l = 26, kHitSliderX_r = 1080 - 26;

}  // namespace td::hud
