#pragma once
// The root of a UI tree: a portrait reference area of 1080 x 1920 canvas pixels, scaled to fit
// the screen whole and centred, with bars where the screen's shape differs (letterboxed).
// Screen pixels count from the top-left corner, y down; canvas pixels from the bottom-left, y up.
#include "platform/Component.h"
#include "platform/Math.h"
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
};

}  // namespace td
