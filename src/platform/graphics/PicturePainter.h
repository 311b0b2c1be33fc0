#pragma once
// Draws shapes into a Picture with smooth edges, for the pictures the scene makes in code (flags,
// icons). Coordinates are pixels from the top-left corner; colours are laid over what is there.
// A painter may be held to a band of rows, leaving every other row as it is: a big picture can
// then be painted a band at a time, each pixel coming out as it would in one go.
#include <algorithm>
#include <climits>
#include <span>

#include "platform/core/Math.h"
#include "platform/graphics/PictureRegistry.h"

namespace td {

class PicturePainter {
 public:
  explicit PicturePainter(Picture& target, int firstRow = 0, int endRow = INT_MAX)
      : target_(target), firstRow_(std::max(firstRow, 0)), endRow_(std::min(endRow, target.height)) {}

  // The rows [FirstRow, EndRow) it paints.
  int FirstRow() const { return firstRow_; }
  int EndRow() const { return endRow_; }

  void Fill(Color c) { FillRect({0, 0}, {float(target_.width), float(target_.height)}, c); }
  void FillRect(Vec2 min, Vec2 max, Color c);
  void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c);
  void FillCircle(Vec2 centre, float radius, Color c);
  void FillRing(Vec2 centre, float outer, float inner, Color c);
  // Any simple or self-crossing outline, filled by the even-odd rule.
  void FillPolygon(std::span<const Vec2> points, Color c);
  // A star of that many points, the first pointing up.
  void FillStar(Vec2 centre, float outer, float inner, int points, Color c);
  // Another picture laid over this one, moved by (dx, dy) pixels; what falls outside is cut.
  void Draw(const Picture& layer, int dx, int dy);

 private:
  // What a shape can tell of a whole pixel without sampling it; Unknown samples it.
  enum class PixelCover { Unknown, None, Full };
  template <class Inside, class Classify>
  void Cover(Vec2 min, Vec2 max, Color c, const Inside& inside, const Classify& classify);
  void Blend(int x, int y, Color c, float coverage);

  Picture& target_;
  int firstRow_, endRow_;
};

}  // namespace td
