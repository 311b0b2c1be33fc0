#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"

namespace td {

namespace {
bool Usable(Vec2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0; }
// A minimised window reports nothing; map one to one rather than divide by zero.
Vec2 SafeScreen(Vec2 screen, Vec2 reference) { return Usable(screen) ? screen : reference; }
}  // namespace

float Canvas::ScaleFor(Vec2 screen, Vec2 reference) {
  if (!Usable(reference)) return 1;
  screen = SafeScreen(screen, reference);
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

UiRect Canvas::AreaFor(Vec2 screen, Vec2 reference) {
  screen = SafeScreen(screen, reference);
  Vec2 used = reference * ScaleFor(screen, reference);
  return UiRect::FromMinSize((screen - used) * 0.5f, used);
}

Vec2 Canvas::MapScreenToCanvas(Vec2 point, Vec2 screen, Vec2 reference) {
  UiRect area = AreaFor(screen, reference);
  float k = ScaleFor(screen, reference);
  return {(point.x - area.xMin) / k, reference.y - (point.y - area.yMin) / k};
}

Vec2 Canvas::MapCanvasToScreen(Vec2 point, Vec2 screen, Vec2 reference) {
  UiRect area = AreaFor(screen, reference);
  float k = ScaleFor(screen, reference);
  return {area.xMin + point.x * k, area.yMin + (reference.y - point.y) * k};
}

void Canvas::SetReferenceSize(Vec2 size) {
  if (Usable(size)) referenceSize_ = size;
}

Vec2 Canvas::ScreenSize() const {
  return SafeScreen(GetNode() ? GetEngine().GetInput().ScreenSize() : referenceSize_, referenceSize_);
}

float Canvas::ScaleFactor() const { return ScaleFor(ScreenSize(), referenceSize_); }
UiRect Canvas::ScreenArea() const { return AreaFor(ScreenSize(), referenceSize_); }
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return MapScreenToCanvas(screen, ScreenSize(), referenceSize_); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return MapCanvasToScreen(canvas, ScreenSize(), referenceSize_); }

void Canvas::OnEnable() { GetEngine().GetInput().AddCanvas(this); }
void Canvas::OnDisable() { GetEngine().GetInput().RemoveCanvas(this); }

}  // namespace td
