#pragma once
// The one way the scene builds its UI: rectangles placed by anchors in their parent (0, 0 its
// lower-left corner, y up, as RectTransform has it) and the plates, labels, buttons, switches and
// bars on them, in the theme's colours and sizes.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/Theme.h"

namespace td {

class Node;
class Image;
class Button;
class Toggle;

namespace kit {

using namespace theme;

// A finger's size: 44 pt on a phone 390 pt wide, over which the canvas's 1080 pixels spread.
// Every control takes presses over at least this square, whatever its picture's size.
inline constexpr float kFingerSize = 44.0f * 1080.0f / 390.0f;

// Where a rectangle sits in its parent: anchored at one point (0..1 of the parent), its pivot
// (its centre unless told) offset from that point.
struct At {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos{};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
};
// The same anchors measured from a corner: a centre right of and above the parent's lower-left
// corner, or a box whose top-left corner lies right of and down from the parent's top-left one.
constexpr At FromLowerLeft(Vec2 centre, Vec2 size) { return {{0, 0}, centre, size}; }
constexpr At FromTopLeft(Vec2 corner, Vec2 size) {
  return {{0, 1}, {corner.x + size.x / 2, -(corner.y + size.y / 2)}, size};
}

Node* Rect(Node* parent, const char* name, const At& at);
// Fills the parent exactly.
Node* Stretch(Node* parent, const char* name);
// Spans the fractions min..max of the parent, inset by inset pixels on every side.
Node* Span(Node* parent, const char* name, Vec2 min, Vec2 max, float inset = 0);

Image* Paint(Node* node, Color color, float cornerRadius = 0, const char* sprite = "");
// Painted, but presses go through it to what lies under it.
Image* Plate(Node* node, Color color, float cornerRadius = 0, const char* sprite = "");
// A sprite that lets presses through.
Image* Icon(Node* parent, const char* name, const char* sprite, const At& at);

// The dark edge around a label's letters, so that it reads over the 3D scene.
struct Edge {
  bool on = true;
  Color color = kInk;
};
// Text on a node that has its rectangle already.
Text* Write(Node* node, const char* text, float fontSize, Color color = kWhite,
            TextAlignment alignment = TextAlignment::MiddleCenter, Edge edge = {});
Text* Label(Node* parent, const char* name, const char* text, float fontSize, const At& at,
            Color color = kWhite, TextAlignment alignment = TextAlignment::MiddleCenter);
// A rounded button with its caption as the one label under it.
Button* MakeButton(Node* parent, const char* name, const char* caption, const At& at, Color color,
                   float fontSize = kLabel);
// A switch: a track with a knob that shows while it is on.
Toggle* MakeSwitch(Node* parent, const char* name, const At& at);
// A pill-shaped bar filled from the left, which the player cannot drag: drawn as a control that
// cannot be pressed.
Slider* MakeBar(Node* parent, const char* name, const At& at, Color back, Color fill);
// A bar that only shows a value on a node: its fill spans the whole rectangle up to the value, in
// fill, over a plate of back (transparent for none). Switched off, it is never the target of a
// press and is drawn as it is, not greyed.
Slider* DisplayBar(Node* node, SliderDirection direction, Color back, Color fill, float cornerRadius);

// The same for names and texts built at run time. The scene's own are mostly literals, and
// passing them as they are spares a string made and freed at each of hundreds of calls.
inline Node* Rect(Node* parent, const std::string& name, const At& at) { return Rect(parent, name.c_str(), at); }
inline Node* Stretch(Node* parent, const std::string& name) { return Stretch(parent, name.c_str()); }
inline Node* Span(Node* parent, const std::string& name, Vec2 min, Vec2 max, float inset = 0) {
  return Span(parent, name.c_str(), min, max, inset);
}
inline Image* Paint(Node* node, Color color, float cornerRadius, const std::string& sprite) {
  return Paint(node, color, cornerRadius, sprite.c_str());
}
inline Image* Plate(Node* node, Color color, float cornerRadius, const std::string& sprite) {
  return Plate(node, color, cornerRadius, sprite.c_str());
}
inline Image* Icon(Node* parent, const std::string& name, const std::string& sprite, const At& at) {
  return Icon(parent, name.c_str(), sprite.c_str(), at);
}
inline Text* Write(Node* node, const std::string& text, float fontSize, Color color = kWhite,
                   TextAlignment alignment = TextAlignment::MiddleCenter, Edge edge = {}) {
  return Write(node, text.c_str(), fontSize, color, alignment, edge);
}
inline Text* Label(Node* parent, const std::string& name, const std::string& text, float fontSize, const At& at,
                   Color color = kWhite, TextAlignment alignment = TextAlignment::MiddleCenter) {
  return Label(parent, name.c_str(), text.c_str(), fontSize, at, color, alignment);
}
inline Button* MakeButton(Node* parent, const std::string& name, const std::string& caption, const At& at, Color color,
                          float fontSize = kLabel) {
  return MakeButton(parent, name.c_str(), caption.c_str(), at, color, fontSize);
}
inline Toggle* MakeSwitch(Node* parent, const std::string& name, const At& at) { return MakeSwitch(parent, name.c_str(), at); }
inline Slider* MakeBar(Node* parent, const std::string& name, const At& at, Color back, Color fill) {
  return MakeBar(parent, name.c_str(), at, back, fill);
}

}  // namespace kit
}  // namespace td
