#pragma once
// The game's look in one place: the palette, the type sizes and the corner radii that the scene's
// builders, the developer gallery and the UI components share. A colour that only one picture
// uses stays beside that picture.
#include <array>

#include "platform/core/Math.h"

namespace td::theme {

constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Panels: deep navy cards, lighter tiles on them, and the dimming under a card.
inline constexpr Color kNavySolid = Color::Hex(0x1B2440);
inline constexpr Color kNavy = WithAlpha(kNavySolid, 0.92f);  // bars and pills over the 3D scene
// A card over other controls is solid: their words would show through it otherwise.
inline constexpr Color kCard = kNavySolid;
inline constexpr Color kDeepNavy = Color::Hex(0x0E1426, 0.88f);  // the HUD's plates, darker than a card
inline constexpr Color kTile = Color::Hex(0x2A3558);
inline constexpr Color kBarTrack = Color::Hex(0x2C3756);
inline constexpr Color kPortraitFrame{1, 1, 1, 0.08f};  // behind a fighter's portrait
inline constexpr Color kDim{0, 0, 0, 0.6f};
inline constexpr Color kClear{0, 0, 0, 0};

// Buttons and switches.
inline constexpr Color kOrange = Color::Hex(0xFF8A1F);  // primary
inline constexpr Color kTeal = Color::Hex(0x22B3A6);    // secondary, and a switch that is on
inline constexpr Color kGrey = Color::Hex(0x5A6275);    // a switch that is off
inline constexpr Color kSilver = Color::Hex(0xC9CED8);  // a switch's knob while off, a padlock's shackle

// Text, and the dark edges that let it read over any level.
inline constexpr Color kWhite = Color::White();
inline constexpr Color kMuted = Color::Hex(0xB8C2D9);  // quieter than white on navy
inline constexpr Color kInk = Color::Hex(0x0E1324);    // dark text, and the panels' letter edges
inline constexpr Color kHudInk = Color::Hex(0x0B1020, 0.9f);
inline constexpr Color kBannerInk = Color::Hex(0x10162A);

// Rewards: gold for a win and its coins, slate for a loss.
inline constexpr Color kGold = Color::Hex(0xFFC83D);
inline constexpr Color kGoldDark = Color::Hex(0xC98A12);
inline constexpr Color kGoldLight = Color::Hex(0xFFE79A);
inline constexpr Color kSlate = Color::Hex(0x5C6B82);

// The player's side is blue, the opponent's red.
inline constexpr Color kBlue = Color::Hex(0x3D8BFF);
inline constexpr Color kRed = Color::Hex(0xFF4A4A);
// The battle HUD's hit-point bars: the opponent's fill, the lagging backing, the lost rounds.
inline constexpr Color kEnemyHpRed = Color::Hex(0xF0453A);
inline constexpr Color kHpBacking = Color::Hex(0xFFB3AD);
inline constexpr Color kLoseMarkRed = Color::Hex(0xE8353A);
// An answer button between tasks: it takes on the HUD's navy and lets the ground show through.
inline constexpr Color kAnswerResting{0.42f, 0.47f, 0.62f, 0.7f};

// The grades, apart under the common kinds of colour blindness; the word is always shown too.
inline constexpr Color kGreen = Color::Hex(0x3DDC84);
inline constexpr Color kYellow = Color::Hex(0xFFD23F);
inline constexpr Color kSteelBlue = Color::Hex(0x6C8EBF);
inline constexpr Color kGradeBlock = kSteelBlue;
inline constexpr Color kGradeX1 = kWhite;
inline constexpr Color kGradeX2 = kGreen;
inline constexpr Color kGradeX3 = kYellow;
inline constexpr Color kGradeX5 = Color::Hex(0xFF3D7F);
inline constexpr Color kTaskDefault = Color::Hex(0xC9CED9);  // a light grey: "Fail" keeps it

struct GradeLook {
  const char* word;
  Color color;
};
// From the hit slider's foot up.
inline constexpr std::array<GradeLook, 5> kGrades{
    {{"Block", kGradeBlock}, {"X1", kGradeX1}, {"X2", kGradeX2}, {"X3", kGradeX3}, {"X5", kGradeX5}}};

// Type sizes in canvas pixels.
inline constexpr float kBanner = 160;
inline constexpr float kTitle = 72;
inline constexpr float kLabel = 52;
inline constexpr float kSmall = 34;

// Corner radii: cards and buttons, and the tiles on them.
inline constexpr float kCorner = 32;
inline constexpr float kTileCorner = 24;

}  // namespace td::theme
