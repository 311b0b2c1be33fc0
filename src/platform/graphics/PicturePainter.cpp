#include "platform/graphics/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace td {

namespace {
// Samples per pixel side: 4 x 4 gives 17 levels of edge coverage.
constexpr int kSamples = 4;
// Whether the segment a-b meets the closed pixel square at (x, y), erring towards yes.
bool SegmentTouchesPixel(Vec2 a, Vec2 b, float x, float y) {
  if (std::max(a.x, b.x) < x || std::min(a.x, b.x) > x + 1 || std::max(a.y, b.y) < y || std::min(a.y, b.y) > y + 1)
    return false;
  // The square's corners all strictly on one side of the line: no contact.
  const Vec2 d{b.x - a.x, b.y - a.y};
  int above = 0, below = 0;
  for (Vec2 q : {Vec2{x, y}, Vec2{x + 1, y}, Vec2{x, y + 1}, Vec2{x + 1, y + 1}}) {
    const float side = d.x * (q.y - a.y) - d.y * (q.x - a.x);
    above += side > 0;
    below += side < 0;
  }
  return !(above == 4 || below == 4);
}

}  // namespace

void PicturePainter::Draw(const Picture& layer, int dx, int dy) {
  if (!layer.SizeMatches() || !target_.SizeMatches()) return;
  for (int y = std::max(firstRow_, dy); y < std::min(endRow_, layer.height + dy); ++y) {
    for (int x = std::max(0, dx); x < std::min(target_.width, layer.width + dx); ++x) {
      const uint8_t* q = &layer.rgba[(static_cast<size_t>(y - dy) * layer.width + (x - dx)) * 4];
      // An opaque pixel replaces what is under it: the very bytes Blend would work out.
      if (q[3] == 255)
        std::copy(q, q + 4, &target_.rgba[(static_cast<size_t>(y) * target_.width + x) * 4]);
      else if (q[3])
        Blend(x, y, {q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1}, q[3] / 255.0f);
    }
  }
}

void PicturePainter::Blend(int x, int y, Color c, float coverage) {
  uint8_t* p = &target_.rgba[(static_cast<size_t>(y) * target_.width + x) * 4];
  const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
  if (a <= 0) return;
  const float dstA = p[3] / 255.0f;
  const float outA = a + dstA * (1 - a);
  auto channel = [&](float src, uint8_t dst) {
    const float v = (std::clamp(src, 0.0f, 1.0f) * a + dst / 255.0f * dstA * (1 - a)) / outA;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  p[0] = channel(c.r, p[0]);
  p[1] = channel(c.g, p[1]);
  p[2] = channel(c.b, p[2]);
  p[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

// Sampling a pixel costs sixteen tests of the shape, so pixels a shape knows to be wholly in or
// out are settled at once; the samples all lie inside the pixel, so the result is the same.
template <class Inside, class Classify>
void PicturePainter::Cover(Vec2 min, Vec2 max, Color c, const Inside& inside, const Classify& classify) {
  if (!target_.SizeMatches()) return;
  auto clampTo = [](float v, int hi) { return std::clamp(static_cast<int>(std::floor(v)), 0, hi); };
  const int x0 = clampTo(min.x, target_.width), x1 = clampTo(max.x + 1, target_.width);
  const int y0 = std::max(clampTo(min.y, target_.height), firstRow_), y1 = std::min(clampTo(max.y + 1, target_.height), endRow_);
  // An opaque colour over a whole pixel replaces it: the bytes Blend would work out, once.
  const bool opaque = c.a >= 1;
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const uint8_t solid[4] = {byte(c.r), byte(c.g), byte(c.b), 255};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const PixelCover known = classify(float(x), float(y));
      if (known == PixelCover::None) continue;
      if (known == PixelCover::Full) {
        if (opaque)
          std::copy(solid, solid + 4, &target_.rgba[(static_cast<size_t>(y) * target_.width + x) * 4]);
        else
          Blend(x, y, c, 1);
        continue;
      }
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside(Vec2{x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples}) ? 1 : 0;
      if (hits) Blend(x, y, c, hits / float(kSamples * kSamples));
    }
}

void PicturePainter::FillRect(Vec2 min, Vec2 max, Color c) {
  Cover(
      min, max, c, [&](Vec2 p) { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; },
      [&](float x, float y) {
        if (x + 1 <= min.x || x >= max.x || y + 1 <= min.y || y >= max.y) return PixelCover::None;
        if (x >= min.x && x + 1 <= max.x && y >= min.y && y + 1 <= max.y) return PixelCover::Full;
        return PixelCover::Unknown;
      });
}

void PicturePainter::FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c) {
  const float r = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  auto closedInside = [&](float px, float py) {
    if (px < min.x || px > max.x || py < min.y || py > max.y) return false;
    const float cx = std::clamp(px, min.x + r, max.x - r), cy = std::clamp(py, min.y + r, max.y - r);
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
  };
  Cover(
      min, max, c,
      [&](Vec2 p) {
        if (p.x < min.x || p.x >= max.x || p.y < min.y || p.y >= max.y) return false;
        const float cx = std::clamp(p.x, min.x + r, max.x - r), cy = std::clamp(p.y, min.y + r, max.y - r);
        const float dx = p.x - cx, dy = p.y - cy;
        return dx * dx + dy * dy <= r * r;
      },
      // The shape is convex: with its four corners in, the whole pixel is.
      [&](float x, float y) {
        return closedInside(x, y) && closedInside(x + 1, y) && closedInside(x, y + 1) && closedInside(x + 1, y + 1)
                   ? PixelCover::Full
                   : PixelCover::Unknown;
      });
}

void PicturePainter::FillCircle(Vec2 centre, float radius, Color c) { FillRing(centre, radius, 0, c); }

void PicturePainter::FillRing(Vec2 centre, float outer, float inner, Color c) {
  Cover(
      centre - Vec2{outer, outer}, centre + Vec2{outer, outer}, c,
      [&](Vec2 p) {
        const float dx = p.x - centre.x, dy = p.y - centre.y, d2 = dx * dx + dy * dy;
        return d2 <= outer * outer && d2 >= inner * inner;
      },
      // Every point of the pixel lies between its nearest and its farthest distance from the centre.
      [&](float x, float y) {
        const float nx = std::clamp(centre.x, x, x + 1) - centre.x, ny = std::clamp(centre.y, y, y + 1) - centre.y;
        const float fx = std::max(std::fabs(x - centre.x), std::fabs(x + 1 - centre.x));
        const float fy = std::max(std::fabs(y - centre.y), std::fabs(y + 1 - centre.y));
        const float near2 = nx * nx + ny * ny, far2 = fx * fx + fy * fy;
        if (near2 > outer * outer || far2 < inner * inner) return PixelCover::None;
        if (far2 <= outer * outer && near2 >= inner * inner) return PixelCover::Full;
        return PixelCover::Unknown;
      });
}

void PicturePainter::FillPolygon(std::span<const Vec2> points, Color c) {
  if (points.size() < 3) return;
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Cover(
      lo, hi, c,
      [&](Vec2 p) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Vec2 a = points[i], b = points[j];
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
      },
      // Where no edge touches the pixel, all of it lies on one side of the outline: its centre's.
      [&](float x, float y) {
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
          if (SegmentTouchesPixel(points[j], points[i], x, y)) return PixelCover::Unknown;
        bool in = false;
        const Vec2 p{x + 0.5f, y + 0.5f};
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Vec2 a = points[i], b = points[j];
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in ? PixelCover::Full : PixelCover::None;
      });
}

void PicturePainter::FillStar(Vec2 centre, float outer, float inner, int points, Color c) {
  if (points < 2) return;
  std::vector<Vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 ? inner : outer;
    const float angle = kPi * i / points;
    outline.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
  }
  FillPolygon(outline, c);
}

}  // namespace td
