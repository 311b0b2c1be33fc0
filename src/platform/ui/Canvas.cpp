/*
 * Works out how a canvas lies on the screen and converts points both ways. The static functions do
 * the arithmetic on the sizes they are given, while the instance methods supply the screen size
 * and safe insets from the engine's input. LayoutOn chooses between the fixed and the
 * shape-following mode, and the instance's scale, area and point mappings all go through it, so
 * they agree. No layout is stored, so a new screen or reference size counts from the next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"

namespace td {

namespace {
bool Usable(Vec2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0; }
// A minimised window reports nothing; map one to one rather than divide by zero.
Vec2 SafeScreen(Vec2 screen, Vec2 reference) { return Usable(screen) ? screen : reference; }
}  // namespace

float Canvas::ScaleFor(Vec2 screen, Vec2 reference) {
  // A scale of 1 keeps the mappings, which divide by it, away from zero.
  if (!Usable(reference)) return 1;
  screen = SafeScreen(screen, reference);
  // The smaller ratio is the one at which both axes fit: a 1080 x 1920 reference on a 1920 x 1080
  // screen takes min(1.78, 0.5625).
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

UiRect Canvas::AreaFor(Vec2 screen, Vec2 reference) {
  screen = SafeScreen(screen, reference);
  Vec2 used = reference * ScaleFor(screen, reference);
  // In that example the used width is 607.5, which leaves a bar of 656.25 pixels on each side.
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

Canvas::Layout Canvas::LayoutFor(Vec2 screen, Vec2 reference, const EdgeInsets& safe) {
  if (!Usable(reference)) return {reference, UiRect::FromMinSize({0, 0}, SafeScreen(screen, reference)), 1};
  screen = SafeScreen(screen, reference);
  // Insets that are not finite or would leave less than half the screen are a front end's fault:
  // the canvas then takes the whole screen rather than a sliver.
  auto inset = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  float top = inset(safe.top), bottom = inset(safe.bottom), left = inset(safe.left), right = inset(safe.right);
  // One pair that is too large drops all four insets. After this the safe area spans at least half
  // the screen each way, so the divisions below have positive divisors.
  if (top + bottom > screen.y * 0.5f || left + right > screen.x * 0.5f) top = bottom = left = right = 0;
  const UiRect safeArea{left, top, screen.x - right, screen.y - bottom};
  // The width sets the scale and the height follows from it: 1080 x 2400 without insets gives
  // scale 1 and a canvas 2400 high.
  const float scale = safeArea.Width() / reference.x;
  Vec2 size{reference.x, safeArea.Height() / scale};
  if (size.y < reference.y) {
    // Wider than the reference: the whole reference fits, centred in the safe area, with bars.
    const float k = ScaleFor(safeArea.Size(), reference);
    const Vec2 used = reference * k;
    return {reference, UiRect::FromMinSize(safeArea.Min() + (safeArea.Size() - used) * 0.5f, used), k};
  }
  // At a reference width of 1080 the height stops at 2520, so a 1080 x 2700 screen gets bars of 90
  // pixels above and below.
  size.y = std::min(size.y, reference.x * kTallestShape);
  const Vec2 used = size * scale;
  return {size, UiRect::FromMinSize(safeArea.Min() + (safeArea.Size() - used) * 0.5f, used), scale};
}

Canvas::Layout Canvas::LayoutOn(Vec2 screen) const {
  if (!followsScreenShape_) {
    screen = SafeScreen(screen, referenceSize_);
    return {referenceSize_, AreaFor(screen, referenceSize_), ScaleFor(screen, referenceSize_)};
  }
  // Without a node the engine is not asked, and the insets count as zero.
  const EdgeInsets safe = GetNode() ? GetEngine().GetInput().SafeInsets() : EdgeInsets{};
  return LayoutFor(screen, referenceSize_, safe);
}

void Canvas::SetReferenceSize(Vec2 size) {
  // A refused size leaves the previous one in place.
  if (Usable(size)) referenceSize_ = size;
}

Vec2 Canvas::ScreenSize() const {
  return SafeScreen(GetNode() ? GetEngine().GetInput().ScreenSize() : referenceSize_, referenceSize_);
}

float Canvas::ScaleFactor() const { return LayoutOn(ScreenSize()).scale; }
UiRect Canvas::ScreenArea() const { return LayoutOn(ScreenSize()).area; }
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const Layout l = LayoutOn(ScreenSize());
  // Flips y about the laid-out height, not the reference height, because a canvas that follows the
  // screen's shape can be taller than its reference.
  return {(screen.x - l.area.xMin) / l.scale, l.size.y - (screen.y - l.area.yMin) / l.scale};
}
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  const Layout l = LayoutOn(ScreenSize());
  return {l.area.xMin + canvas.x * l.scale, l.area.yMin + (l.size.y - canvas.y) * l.scale};
}

void Canvas::OnEnable() { GetEngine().GetInput().AddCanvas(this); }
void Canvas::OnDisable() { GetEngine().GetInput().RemoveCanvas(this); }

}  // namespace td
