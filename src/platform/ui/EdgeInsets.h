#pragma once
// Strips along a screen's four edges, in screen pixels: what a notch or a home bar may cover.
namespace td {

struct EdgeInsets {
  float top = 0, bottom = 0, left = 0, right = 0;
};

}  // namespace td
