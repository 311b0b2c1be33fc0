#pragma once
// The root of a UI tree: a portrait reference area of 1080 x 1920 canvas pixels, scaled to fit
// the screen whole and centred, with bars where the screen's shape differs (letterboxed). A canvas
// that follows the screen's shape keeps the reference width and grows taller on a taller screen,
// and spans only the screen's safe area, so what is anchored to its edges hugs the safe edges.
// Screen pixels count from the top-left corner, y down; canvas pixels from the bottom-left, y up.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiRect.h"

namespace td {

class Canvas : public ComponentOf<Canvas> {
 public:
  // Canvases with a higher order are drawn later, on top, and are hit first.
  int sortOrder = 0;

  Vec2 ReferenceSize() const { return referenceSize_; }
  // Sizes that are not positive or not finite are refused.
  void SetReferenceSize(Vec2 size);
  // Whether the canvas takes the screen's shape (see above) rather than the reference's.
  void SetFollowsScreenShape(bool follows) { followsScreenShape_ = follows; }
  bool FollowsScreenShape() const { return followsScreenShape_; }

  // How a canvas lies on a screen: its size in canvas pixels, the screen area it covers (x, y of
  // the top-left corner, y down) and the screen pixels per canvas pixel.
  struct Layout {
    Vec2 size;
    UiRect area;
    float scale = 1;
  };
  // The tallest shape a canvas follows (height over width, a 9:21 phone); past it, bars again.
  static constexpr float kTallestShape = 21.0f / 9.0f;
  static Layout LayoutFor(Vec2 screen, Vec2 reference, const EdgeInsets& safe);
  // This canvas on a screen of that size (the engine's safe insets apply when it follows the shape).
  Layout LayoutOn(Vec2 screen) const;
  // The canvas's size in canvas pixels on the current screen: what its children are laid out in.
  Vec2 Size() const { return LayoutOn(ScreenSize()).size; }

  // The screen (window, framebuffer or page canvas) in pixels, as the front end reports it to Input.
  Vec2 ScreenSize() const;
  // Screen pixels per canvas pixel: the larger scale at which the whole reference area fits.
  float ScaleFactor() const;
  // The part of the screen the canvas covers, in screen pixels: x, y of its top-left corner.
  UiRect ScreenArea() const;

  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

  // The same mappings for any screen and reference size.
  static float ScaleFor(Vec2 screen, Vec2 reference);
  static UiRect AreaFor(Vec2 screen, Vec2 reference);
  static Vec2 MapScreenToCanvas(Vec2 point, Vec2 screen, Vec2 reference);
  static Vec2 MapCanvasToScreen(Vec2 point, Vec2 screen, Vec2 reference);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 referenceSize_ = kReferenceCanvasSize;
  bool followsScreenShape_ = false;
};

}  // namespace td
