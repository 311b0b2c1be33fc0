#include "render/GlyphField.h"

#include <algorithm>
#include <cmath>

#include <stb_truetype.h>

namespace td {

namespace {

struct Point {
  float x, y;
};
struct Segment {
  Point a, b;
};

// Enough straight pieces that a curve strays from its chord by well under a tenth of a pixel.
int PiecesFor(float length) { return std::clamp(static_cast<int>(std::ceil(length / 1.5f)), 1, 24); }

float Length(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

void Flatten(const stbtt_vertex* v, int n, float scale, std::vector<Segment>& out) {
  Point pen{0, 0}, start{0, 0};
  bool open = false;
  auto close = [&] {
    if (open && (pen.x != start.x || pen.y != start.y)) out.push_back({pen, start});
    open = false;
  };
  for (int i = 0; i < n; ++i) {
    const Point to{v[i].x * scale, v[i].y * scale};
    switch (v[i].type) {
      case STBTT_vmove:
        close();
        pen = start = to;
        open = true;
        break;
      case STBTT_vline:
        out.push_back({pen, to});
        pen = to;
        break;
      case STBTT_vcurve: {
        const Point c{v[i].cx * scale, v[i].cy * scale};
        const int pieces = PiecesFor(Length(pen, c) + Length(c, to));
        Point previous = pen;
        for (int k = 1; k <= pieces; ++k) {
          const float t = float(k) / pieces, u = 1 - t;
          const Point p{u * u * pen.x + 2 * u * t * c.x + t * t * to.x, u * u * pen.y + 2 * u * t * c.y + t * t * to.y};
          out.push_back({previous, p});
          previous = p;
        }
        pen = to;
        break;
      }
      case STBTT_vcubic: {
        const Point c1{v[i].cx * scale, v[i].cy * scale}, c2{v[i].cx1 * scale, v[i].cy1 * scale};
        const int pieces = PiecesFor(Length(pen, c1) + Length(c1, c2) + Length(c2, to));
        Point previous = pen;
        for (int k = 1; k <= pieces; ++k) {
          const float t = float(k) / pieces, u = 1 - t;
          const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          const Point p{a * pen.x + b * c1.x + c * c2.x + d * to.x, a * pen.y + b * c1.y + c * c2.y + d * to.y};
          out.push_back({previous, p});
          previous = p;
        }
        pen = to;
        break;
      }
      default: break;
    }
  }
  close();
}

float DistanceSquared(Point p, const Segment& s) {
  const float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = s.a.x + t * dx - p.x, ey = s.a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

}  // namespace

bool GlyphField::Build(const stbtt_fontinfo& font, int glyph, float scale, int padding, float onEdge, float perPixel, GlyphField& out) {
  int x0, y0, x1, y1;
  if (!stbtt_GetGlyphBox(&font, glyph, &x0, &y0, &x1, &y1) || stbtt_IsGlyphEmpty(&font, glyph)) return false;
  stbtt_vertex* vertices = nullptr;
  const int n = stbtt_GetGlyphShape(&font, glyph, &vertices);
  std::vector<Segment> segments;
  Flatten(vertices, n, scale, segments);
  stbtt_FreeShape(&font, vertices);
  if (segments.empty()) return false;

  // Pixels, y down, around the outline's box with room for the field.
  out.left = static_cast<int>(std::floor(x0 * scale)) - padding;
  out.top = static_cast<int>(std::floor(-y1 * scale)) - padding;
  out.width = static_cast<int>(std::ceil(x1 * scale)) + padding - out.left;
  out.height = static_cast<int>(std::ceil(-y0 * scale)) + padding - out.top;
  out.values.assign(static_cast<size_t>(out.width) * out.height, 0);

  const float reach = padding + 1.0f;
  struct Crossing {
    float x;
    int direction;
  };
  std::vector<Crossing> crossings;
  // Each row's nearest squared distances, column by column: a segment is measured only against
  // the texels within reach of its ends' span, since any other lies beyond reach, where the field
  // is clamped anyway. The nearest is the same whichever order the segments come in.
  std::vector<float> best(static_cast<size_t>(out.width));
  for (int row = 0; row < out.height; ++row) {
    const float y = -(out.top + row + 0.5f);  // font space, y up
    // Where the outline crosses this row, and which way: the non-zero rule adds them up.
    crossings.clear();
    std::fill(best.begin(), best.end(), reach * reach);
    for (const Segment& s : segments) {
      if ((s.a.y <= y) != (s.b.y <= y)) crossings.push_back({s.a.x + (y - s.a.y) * (s.b.x - s.a.x) / (s.b.y - s.a.y), s.b.y > s.a.y ? 1 : -1});
      if (!(std::min(s.a.y, s.b.y) - reach <= y && y <= std::max(s.a.y, s.b.y) + reach)) continue;
      // Texel centres sit at left + col + 0.5; one column more each side keeps rounding out of it.
      const float from = std::min(s.a.x, s.b.x) - reach - float(out.left) - 0.5f;
      const float to = std::max(s.a.x, s.b.x) + reach - float(out.left) - 0.5f;
      const int first = std::max(0, static_cast<int>(std::floor(from)) - 1);
      const int last = std::min(out.width - 1, static_cast<int>(std::ceil(to)) + 1);
      for (int col = first; col <= last; ++col) {
        float& b = best[static_cast<size_t>(col)];
        b = std::min(b, DistanceSquared({out.left + col + 0.5f, y}, s));
      }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    size_t next = 0;
    int winding = 0;
    for (int col = 0; col < out.width; ++col) {
      const float x = out.left + col + 0.5f;
      while (next < crossings.size() && crossings[next].x < x) winding += crossings[next++].direction;
      const float distance = std::sqrt(best[static_cast<size_t>(col)]) * (winding != 0 ? 1.0f : -1.0f);
      out.values[static_cast<size_t>(row) * out.width + col] =
          static_cast<uint8_t>(std::clamp(std::lround(onEdge + distance * perPixel), 0L, 255L));
    }
  }
  return true;
}

}  // namespace td
