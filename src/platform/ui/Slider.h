#pragma once
// A bar with a value between its minimum and maximum (both within 0..1). The fill rectangle, if
// set, is stretched along the bar to show the value; the handle, if set, rides at its end.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace td {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  UiEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped into [min, max]; listeners hear a change. Not-a-number is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Each clamped to 0..1; the other bound moves along if they would cross. The value is kept inside.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // Where the value stands between min and max, 0..1.
  float NormalizedValue() const;

  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  RectTransform* FillRect() const { return fill_.Get(); }
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);

  // A player's press or drag sets the value from where the pointer is along the bar.
  void OnPointerDown(Vec2 canvasPoint) override { SetFromPointer(canvasPoint); }
  void OnPointerDrag(Vec2 canvasPoint) override { SetFromPointer(canvasPoint); }
  void RemapReferences(const CloneMap& map) override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 canvasPoint);
  void UpdateVisuals();
  bool Horizontal() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft; }
  bool Reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
};

}  // namespace td
