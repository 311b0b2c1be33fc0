#pragma once
// A text label drawn inside the node's rectangle.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public ComponentOf<Text> {
 public:
  std::string text;  // UTF-8
  Color color = Color::Black();
  float fontSize = 40;  // canvas pixels
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool outline = false;
  Color outlineColor = Color::Black();
  std::string font;  // the face's name; empty for the default one
  // Labels let presses through, so a label over a button never swallows its press.
  bool raycastTarget = false;
};

}  // namespace td
