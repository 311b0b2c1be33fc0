#pragma once
// The rectangle of a UI node, placed inside its parent's rectangle by anchors, pivot and size.
// The anchored position is the node's local position (x, y; z stays the node's), so moving or
// tweening the node's local position moves the rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace td {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  // Anchors and pivot are fractions of the parent's rectangle (0, 0 bottom-left, 1, 1 top-right).
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
  void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vec2 p) { pivot_ = p; }

  // The pivot's offset from the anchors' reference point, in canvas pixels.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Size beyond the span of the anchors (the whole size when both anchors meet).
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }

  // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right
  // anchor. Setting one moves that corner alone: the opposite corner stays where it was.
  Vec2 OffsetMin() const { return AnchoredPosition() - Scaled(sizeDelta_, pivot_); }
  Vec2 OffsetMax() const { return AnchoredPosition() + Scaled(sizeDelta_, Vec2{1, 1} - pivot_); }
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);

  // Fills the parent exactly: anchors at its corners, no offsets.
  void StretchToParent();

  // The node's rectangle in its own frame, relative to the pivot, unscaled.
  UiRect LocalRect() const;
  // Where the node's rectangle lies on its canvas, the nodes' scales included (rotation is not).
  UiRect CanvasRect() const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace td
