#pragma once
// A picture (by name) drawn over the node's rectangle, tinted, with rounded corners and an
// optional partial fill. It stops presses from reaching what lies under it unless told not to.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public ComponentOf<Image> {
 public:
  std::string sprite;  // the picture's name; empty draws a plain rectangle in the tint
  Color color = Color::White();
  float cornerRadius = 0;  // canvas pixels
  bool raycastTarget = true;
  // Part of a control that cannot be pressed, it fades with the control's other content, unless
  // it is what a text is read against (a plate behind a price).
  bool fadesWhenDisabled = true;
  FillMethod fillMethod = FillMethod::Horizontal;

  // How much of the picture shows, 0..1, from the left, the bottom or clockwise from the top.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = std::isnan(f) ? fillAmount_ : std::clamp(f, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1;
};

}  // namespace td
