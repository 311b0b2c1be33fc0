#pragma once
// The signed distance field of one glyph, worked out from its outline: lines and both kinds of
// curve (quadratic in TrueType fonts, cubic in OpenType CFF fonts such as League Spartan), filled
// by the non-zero rule. Each texel holds onEdge plus perPixel times its distance to the outline
// in pixels, inside positive, clamped to a byte.
#include <cstdint>
#include <vector>

struct stbtt_fontinfo;

namespace td {

struct GlyphField {
  int width = 0, height = 0;
  int left = 0, top = 0;  // the top-left texel's corner from the pen on the baseline, pixels, y down
  std::vector<uint8_t> values;  // rows from the top

  // False for a glyph with no outline (a space).
  static bool Build(const stbtt_fontinfo& font, int glyph, float scale, int padding, float onEdge, float perPixel, GlyphField& out);
};

}  // namespace td
