#pragma once
// An axis-aligned rectangle in canvas pixels, y up from the canvas's bottom edge.
#include <algorithm>

#include "platform/core/Math.h"

namespace td {

// Component-wise product.
constexpr Vec2 Scaled(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct UiRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  static constexpr UiRect FromMinSize(Vec2 min, Vec2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }
  constexpr float Width() const { return xMax - xMin; }
  constexpr float Height() const { return yMax - yMin; }
  constexpr Vec2 Min() const { return {xMin, yMin}; }
  constexpr Vec2 Size() const { return {Width(), Height()}; }
  constexpr Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  // Edges included, so a press on the border of two touching buttons reaches one of them.
  constexpr bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  constexpr bool operator==(const UiRect&) const = default;
  // The same rectangle with min below max, whatever signs the scales had.
  UiRect Ordered() const {
    return {std::min(xMin, xMax), std::min(yMin, yMax), std::max(xMin, xMax), std::max(yMin, yMax)};
  }
};

}  // namespace td
