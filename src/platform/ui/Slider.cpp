/*
 * Keeps a value within its bounds and shows it by moving the anchors of the fill and the handle.
 * Pointer input and direct calls meet in Set, which clamps, drops unchanged values and updates the
 * visuals before notifying, so listeners find the bar already in step. Changes of bound, direction
 * or rectangle update the visuals too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace td {

namespace {
// std::clamp would let not-a-number through, so it becomes 0 first.
float Clamp01(float v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (std::isnan(v)) return;
  min_ = Clamp01(v);
  max_ = std::max(max_, min_);
  Set(value_, true);
  // Set returns early if the value stays the same, yet its place on the bar may shift: 0.5 within
  // 0..1 is halfway, but at the start once the minimum is 0.5.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) return;
  max_ = Clamp01(v);
  min_ = std::min(min_, max_);
  Set(value_, true);
  UpdateVisuals();
}

// Equal bounds give 0 instead of a division by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = Handle<RectTransform>(fill);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = Handle<RectTransform>(handle);
  UpdateVisuals();
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
  if (!IsPressable()) return;
  const auto* rt = GetNode()->GetComponent<RectTransform>();
  if (!rt) return;
  UiRect r = rt->CanvasRect();
  float along = Horizontal() ? (r.Width() > 0 ? (canvasPoint.x - r.xMin) / r.Width() : 0)
                             : (r.Height() > 0 ? (canvasPoint.y - r.yMin) / r.Height() : 0);
  along = Clamp01(along);
  // The fraction grows rightward or upward; on a right-to-left bar, 0.2 from the left edge means
  // 0.8.
  if (Reversed()) along = 1 - along;
  SetValue(min_ + (max_ - min_) * along);
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const float end = Reversed() ? 1 - n : n;
  // Replaces the anchor along the bar only, leaving the cross axis as it was set.
  auto setAxis = [this](Vec2 v, float a) { return Horizontal() ? Vec2{a, v.y} : Vec2{v.x, a}; };
  if (RectTransform* fill = fill_.Get()) {
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    fill->SetAnchorMin(setAxis(fill->AnchorMin(), Reversed() ? end : 0.0f));
    fill->SetAnchorMax(setAxis(fill->AnchorMax(), Reversed() ? 1.0f : end));
  }
  if (RectTransform* handle = handle_.Get()) {
    handle->SetAnchorMin(setAxis(handle->AnchorMin(), end));
    handle->SetAnchorMax(setAxis(handle->AnchorMax(), end));
  }
}

void Slider::RemapReferences(const CloneMap& map) {
  onValueChanged.RemapReferences(map);
  fill_ = map.Map(fill_);
  handle_ = map.Map(handle_);
}

}  // namespace td
