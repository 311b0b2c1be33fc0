#pragma once
// The look and the small builders the full-screen panels share: palette, type sizes, rectangles,
// labels, buttons, switches and bars on the portrait canvas (1080 x 1920, y up).
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace td {

class Node;
class Image;
class Button;
class Toggle;
class Slider;

namespace panels {

inline constexpr Color kNavy = Color::Hex(0x1B2440, 0.92f);
inline constexpr Color kNavySolid = Color::Hex(0x1B2440);
inline constexpr Color kOrange = Color::Hex(0xFF8A1F);
inline constexpr Color kTeal = Color::Hex(0x22B3A6);
inline constexpr Color kGrey = Color::Hex(0x5A6275);
inline constexpr Color kWhite = Color::White();
inline constexpr Color kInk = Color::Hex(0x0E1324);
inline constexpr Color kDim{0, 0, 0, 0.6f};
inline constexpr Color kGold = Color::Hex(0xFFC83D);
inline constexpr Color kSlate = Color::Hex(0x5C6B82);
inline constexpr Color kPlayerBlue = Color::Hex(0x3D8BFF);
inline constexpr Color kEnemyRed = Color::Hex(0xFF4A4A);
// A tile on a navy card, and the quieter text beside white.
inline constexpr Color kTileClr = Color::Hex(0x2A3558);
inline constexpr Color kMuted = Color::Hex(0xB8C2D9);

// A finger's size: 44 pt on a phone 390 pt wide, over which the canvas's 1080 pixels spread.
// Every control takes presses over at least this square, whatever its picture's size.
inline constexpr float kFingerSize = 44.0f * 1080.0f / 390.0f;

inline constexpr float kCorner = 32;
inline constexpr float kBanner = 160;
inline constexpr float kTitle = 72;
inline constexpr float kLabel = 52;
inline constexpr float kSmall = 34;

// Where a rectangle sits in its parent: anchored at one point (0..1 of the parent), its centre
// offset from that point.
struct At {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos{};
  Vec2 size{100, 100};
};

Node* Rect(Node* parent, const std::string& name, const At& at);
// Fills the parent exactly.
Node* Stretch(Node* parent, const std::string& name);
Image* Paint(Node* node, Color color, float cornerRadius = 0, const std::string& sprite = {});
// A sprite that lets presses through to what lies under it.
Image* Icon(Node* parent, const std::string& name, const std::string& sprite, const At& at);
Text* Label(Node* parent, const std::string& name, const std::string& text, float fontSize, const At& at,
            Color color = kWhite, TextAlignment alignment = TextAlignment::MiddleCenter);
// A rounded button with its caption as the one label under it.
Button* MakeButton(Node* parent, const std::string& name, const std::string& caption, const At& at, Color color,
                   float fontSize = kLabel);
// A switch: a track with a knob that shows while it is on.
Toggle* MakeSwitch(Node* parent, const std::string& name, const At& at);
// A bar filled from the left; the player cannot drag it.
Slider* MakeBar(Node* parent, const std::string& name, const At& at, Color back, Color fill);

}  // namespace panels
}  // namespace td
