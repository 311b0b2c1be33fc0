#pragma once
// Keeps the gallery lively and shows the states a still scene cannot: it focuses the input
// field (caret), holds the pointer down on one button (pressed look), replays the banner, and
// counts presses of the primary button on the small print.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace td {

class Button;
class Canvas;
class InputField;
class Text;
class TextBanner;

class GalleryDemo : public ComponentOf<GalleryDemo> {
 public:
  static constexpr double kBannerEvery = 3.0;

  Handle<InputField> field;
  Handle<Button> heldButton;
  Vec2 heldPoint;  // canvas pixels, y up
  Handle<Canvas> canvas;
  Handle<TextBanner> banner;
  Handle<Button> countedButton;
  Handle<Text> counter;

  void Start() override;
  void Update() override;

 private:
  void Count();
  int presses_ = 0;
  int updates_ = 0;
  double sinceBanner_ = 0;
};

}  // namespace td
