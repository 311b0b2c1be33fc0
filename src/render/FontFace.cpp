/*
 * Reads one font through stb_truetype, whose implementation is compiled here. FromBytes fills the
 * metrics, the ASCII glyph table and the advances up front. Other glyph indices and kerning pairs
 * are looked up on first use and kept, so GlyphIndex and Kerning write to the object although they
 * are const, and threads sharing a face must take turns.
 */
#include "render/FontFace.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>

namespace td {

std::unique_ptr<FontFace> FontFace::FromBytes(std::string_view bytes, std::string& error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // Fewer than 12 bytes gives -1, which is refused below before stbtt_InitFont runs.
  const int offset = bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  std::unique_ptr<FontFace> face(new FontFace());
  face->info_ = std::make_unique<stbtt_fontinfo>();
  if (offset < 0 || !stbtt_InitFont(face->info_.get(), data, offset)) {
    error = "not a TrueType or OpenType font";
    return nullptr;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(face->info_.get(), &ascent, &descent, &gap);
  // Descent is negative, so 800 and -200 make a height of 1000, and font size 20 then scales by
  // 0.02. The test also guards the division below.
  if (ascent - descent <= 0) {
    error = "the font has no height";
    return nullptr;
  }
  face->ascent_ = float(ascent);
  face->descent_ = float(descent);
  face->lineGap_ = float(gap);
  face->unitsToHeight_ = 1.0f / float(ascent - descent);
  for (int c = 0; c < 128; ++c) face->asciiGlyphs_[c] = stbtt_FindGlyphIndex(face->info_.get(), c);
  face->advances_.resize(static_cast<size_t>(std::max(face->info_->numGlyphs, 1)));
  for (int g = 0; g < face->info_->numGlyphs; ++g) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(face->info_.get(), g, &advance, &bearing);
    face->advances_[static_cast<size_t>(g)] = float(advance);
  }
  // Capital letters are what game text is centred on; H stands for their height.
  int x0, y0, x1, y1;
  // y1 is the top of the H above the baseline; a face without that box gets 70% of its ascent.
  face->capHeight_ = stbtt_GetGlyphBox(face->info_.get(), face->asciiGlyphs_['H'], &x0, &y0, &x1, &y1) ? float(y1) : ascent * 0.7f;
  return face;
}

FontFace::~FontFace() = default;

int FontFace::GlyphIndex(char32_t c) const {
  if (c < 128) return asciiGlyphs_[c];
  auto it = otherGlyphs_.find(c);
  if (it != otherGlyphs_.end()) return it->second;
  const int glyph = c <= 0x10FFFF ? stbtt_FindGlyphIndex(info_.get(), static_cast<int>(c)) : 0;
  otherGlyphs_.emplace(c, glyph);
  return glyph;
}

float FontFace::Advance(int glyph) const {
  return glyph >= 0 && static_cast<size_t>(glyph) < advances_.size() ? advances_[static_cast<size_t>(glyph)] : 0;
}

float FontFace::Kerning(int left, int right) const {
  // Left fills the high half, so (1, 2) and (2, 1) differ; the uint32_t cast stops a negative
  // right index from overwriting it.
  const uint64_t key = (uint64_t(uint32_t(left)) << 32) | uint32_t(right);
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  const float k = float(stbtt_GetGlyphKernAdvance(info_.get(), left, right));
  kerning_.emplace(key, k);
  return k;
}

bool FontFace::HasOutline(int glyph) const { return !stbtt_IsGlyphEmpty(info_.get(), glyph); }

}  // namespace td
