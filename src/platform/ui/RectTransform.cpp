/*
 * Translates between the node's local position and the rectangle's offsets, and takes finished
 * rectangles from FrameOf. Position lives on the node but size lives here, so moving one corner
 * writes both.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Node.h"
#include "platform/ui/UiFrame.h"

namespace td {

Vec2 RectTransform::AnchoredPosition() const {
  if (!GetNode()) return {};
  Vec3 p = GetNode()->LocalPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  if (!GetNode()) return;
  Vec3 local = GetNode()->LocalPosition();
  GetNode()->SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  // Read before sizeDelta_ changes, as it depends on it. With pivot 0.5 and corners at 0 and 100,
  // an offset of 20 gives size 80, position 60.
  Vec2 keptMax = OffsetMax();
  sizeDelta_ = keptMax - offset;
  SetAnchoredPosition(offset + Scaled(sizeDelta_, pivot_));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  Vec2 keptMin = OffsetMin();
  sizeDelta_ = offset - keptMin;
  SetAnchoredPosition(keptMin + Scaled(sizeDelta_, pivot_));
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  SetAnchoredPosition({0, 0});
}

UiRect RectTransform::LocalRect() const { return GetNode() ? FrameOf(*GetNode()).localRect : UiRect{}; }

UiRect RectTransform::CanvasRect() const { return GetNode() ? FrameOf(*GetNode()).CanvasRect() : UiRect{}; }

}  // namespace td
