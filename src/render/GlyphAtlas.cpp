/*
 * Bakes each glyph's distance field on first request and packs it into a square byte image, left
 * to right on shelves stacked downwards. A lookup that misses builds the field, finds a place,
 * doubling the image while there is none, then copies the rows in and caches the result. Changes
 * gather as one span of rows plus a resized flag until the uploader calls MarkUploaded.
 */
#include "render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "render/FontFace.h"
#include "render/GlyphField.h"

namespace td {

namespace {
constexpr int kGap = 1;  // texels between neighbours, so sampling one never reads the next
constexpr int kSolidSide = 4;
}  // namespace

GlyphAtlas::GlyphAtlas(int size) : size_(std::clamp(size, 64, kMaxSize)), pixels_(static_cast<size_t>(size_) * size_, 0) {
  for (int y = 0; y < kSolidSide; ++y) std::memset(&pixels_[static_cast<size_t>(y) * size_], 255, kSolidSide);
  shelfX_ = kSolidSide + kGap;
  shelfHeight_ = kSolidSide;
  Touch(0, kSolidSide);
}

void GlyphAtlas::Touch(int y0, int y1) {
  // An empty span is replaced, not merged, or row 0 would always be included; otherwise rows 0..4
  // and 41..80 become 0..80.
  if (dirtyBottom_ <= dirtyTop_) {
    dirtyTop_ = y0;
    dirtyBottom_ = y1;
  } else {
    dirtyTop_ = std::min(dirtyTop_, y0);
    dirtyBottom_ = std::max(dirtyBottom_, y1);
  }
}

void GlyphAtlas::MarkUploaded() {
  dirtyTop_ = dirtyBottom_ = 0;
  resized_ = false;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kGap > size_ || h + kGap > size_) return false;
  if (shelfX_ + w > size_) {
    // A shelf 40 texels high at y 0 puts the next at 41.
    shelfY_ += shelfHeight_ + kGap;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kGap;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

bool GlyphAtlas::Grow() {
  if (size_ >= kMaxSize) return false;
  const int bigger = size_ * 2;
  std::vector<uint8_t> grown(static_cast<size_t>(bigger) * bigger, 0);
  // Rows are copied singly because the stride changes: going from 1024 to 2048, texel (5, 3) moves
  // from byte 3077 to 6149.
  for (int y = 0; y < size_; ++y)
    std::memcpy(&grown[static_cast<size_t>(y) * bigger], &pixels_[static_cast<size_t>(y) * size_], static_cast<size_t>(size_));
  pixels_.swap(grown);
  size_ = bigger;
  resized_ = true;
  return true;
}

const AtlasGlyph& GlyphAtlas::Glyph(const FontFace& face, int faceId, int glyph) {
  // Casting through uint32_t stops a negative glyph's sign bits from overwriting the face half.
  const uint64_t key = (uint64_t(uint32_t(faceId)) << 32) | uint32_t(glyph);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  AtlasGlyph g;
  GlyphField field;
  if (GlyphField::Build(face.Info(), glyph, face.ScaleFor(kBakeSize), kPadding, kOnEdge, kFieldPerPixel, field)) {
    int x = 0, y = 0;
    bool placed = true;
    while (!Place(field.width, field.height, x, y))
      if (!Grow()) {
        placed = false;
        break;
      }
    if (placed) {
      for (int row = 0; row < field.height; ++row)
        std::memcpy(&pixels_[static_cast<size_t>(y + row) * size_ + x], &field.values[static_cast<size_t>(row) * field.width],
                    static_cast<size_t>(field.width));
      Touch(y, y + field.height);
      g.empty = false;
      g.x = static_cast<uint16_t>(x);
      g.y = static_cast<uint16_t>(y);
      g.w = static_cast<uint16_t>(field.width);
      g.h = static_cast<uint16_t>(field.height);
      g.left = float(field.left);
      g.top = float(field.top);
    }
  }
  // Empty and unplaced glyphs are cached too, so neither is built again; map references survive
  // later insertions.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace td
