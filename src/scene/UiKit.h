#pragma once
// The small builders the full-screen panels share: rectangles, labels, buttons, switches and bars
// on the portrait canvas (1080 x 1920, y up), in the theme's colours and sizes.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "ui/Theme.h"

namespace td {

class Node;
class Image;
class Button;
class Toggle;
class Slider;

namespace panels {

using namespace theme;

// A finger's size: 44 pt on a phone 390 pt wide, over which the canvas's 1080 pixels spread.
// Every control takes presses over at least this square, whatever its picture's size.
inline constexpr float kFingerSize = 44.0f * 1080.0f / 390.0f;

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
