#pragma once
// Signed distance fields of glyphs, baked once at one size on first use and packed into one
// alpha texture, so that text of any size and any scale (a banner growing in) is drawn sharp
// from the same texels. Texel coordinates of a glyph never move, also when the atlas grows.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace td {

class FontFace;

struct AtlasGlyph {
  bool empty = true;  // nothing to draw (a space)
  uint16_t x = 0, y = 0, w = 0, h = 0;  // texels
  // The bitmap's top-left corner from the pen on the baseline, in bake pixels, y down.
  float left = 0, top = 0;
};

class GlyphAtlas {
 public:
  static constexpr float kBakeSize = 64;  // the font size glyphs are baked at
  static constexpr int kPadding = 8;      // bake pixels of field around every outline
  static constexpr int kOnEdge = 128;     // the field's value on the outline
  // Field units (of 255) per bake pixel of distance.
  static constexpr float kFieldPerPixel = float(kOnEdge) / kPadding;
  static constexpr int kMaxSize = 4096;
  // A block of full texels at the origin, for shapes drawn without a picture.
  static constexpr float kSolidU = 2, kSolidV = 2;

  explicit GlyphAtlas(int size = 1024);

  // Bakes the glyph the first time it is asked for.
  const AtlasGlyph& Glyph(const FontFace& face, int faceId, int glyph);

  int Size() const { return size_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  size_t GlyphCount() const { return glyphs_.size(); }

  // What changed since the last MarkUploaded: whole rows from dirtyTop up to dirtyBottom, or
  // everything after growing.
  bool NeedsUpload() const { return dirtyBottom_ > dirtyTop_ || resized_; }
  bool Resized() const { return resized_; }
  int DirtyTop() const { return dirtyTop_; }
  int DirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded();

 private:
  bool Place(int w, int h, int& x, int& y);
  bool Grow();
  void Touch(int y0, int y1);

  int size_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  bool resized_ = true;
};

}  // namespace td
