/*
 * Bakes real font glyphs into a GlyphAtlas and checks where they land, that growth neither moves
 * nor alters them, and which rows need uploading. A glyph is baked on its first request and found
 * again by font and glyph index afterwards. MarkUploaded clears the upload state, so that what
 * follows it can be checked alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "render/GlyphAtlas.h"

namespace td {
namespace {

// The strict comparisons let glyphs touch: one at x 0 with width 10 and one at x 10 do not
// overlap.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GlyphAtlasTest, GlyphsPackApartAndStayPutWhenTheAtlasGrows) {
  auto fonts = rendertest::GameFonts();
  const FontFace& face = fonts->Face(0);
  GlyphAtlas atlas(128);
  atlas.MarkUploaded();
  std::vector<AtlasGlyph> seen;
  std::vector<std::vector<uint8_t>> texels;
  for (char32_t c = U'A'; c <= U'Z'; ++c) {
    const AtlasGlyph& g = atlas.Glyph(face, 0, face.GlyphIndex(c));
    ASSERT_FALSE(g.empty);
    EXPECT_LE(g.x + g.w, atlas.Size());
    EXPECT_LE(g.y + g.h, atlas.Size());
    seen.push_back(g);
    // Texels are copied out now because growth changes Size(), which is the row stride, and with
    // it where a row starts in Pixels.
    std::vector<uint8_t> copy;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) copy.push_back(atlas.Pixels()[size_t(g.y + y) * atlas.Size() + g.x + x]);
    texels.push_back(copy);
  }
  EXPECT_GT(atlas.Size(), 128);  // 26 capitals do not fit in 128 x 128
  EXPECT_TRUE(atlas.Resized());
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_FALSE(Overlap(seen[i], seen[j])) << i << " and " << j;
    // Same place, same texels, after every growth.
    const AtlasGlyph& now = atlas.Glyph(face, 0, face.GlyphIndex(U'A' + char32_t(i)));
    EXPECT_EQ(now.x, seen[i].x);
    EXPECT_EQ(now.y, seen[i].y);
    size_t k = 0;
    for (int y = 0; y < now.h; ++y)
      for (int x = 0; x < now.w; ++x) ASSERT_EQ(atlas.Pixels()[size_t(now.y + y) * atlas.Size() + now.x + x], texels[i][k++]);
  }
  // The solid block shapes are drawn with is still full.
  EXPECT_EQ(atlas.Pixels()[size_t(GlyphAtlas::kSolidV) * atlas.Size() + size_t(GlyphAtlas::kSolidU)], 255);
}

TEST(GlyphAtlasTest, TracksWhatToUploadAndBakesOnce) {
  auto fonts = rendertest::GameFonts();
  const FontFace& face = fonts->Face(0);
  GlyphAtlas atlas;
  EXPECT_TRUE(atlas.NeedsUpload());
  atlas.MarkUploaded();
  EXPECT_FALSE(atlas.NeedsUpload());
  const AtlasGlyph& g = atlas.Glyph(face, 0, face.GlyphIndex(U'Q'));
  EXPECT_TRUE(atlas.NeedsUpload());
  EXPECT_FALSE(atlas.Resized());
  // The dirty rows must take in the whole glyph, as a row left out would stay stale in the
  // uploaded texture.
  EXPECT_LE(atlas.DirtyTop(), g.y);
  EXPECT_GE(atlas.DirtyBottom(), g.y + g.h);
  atlas.MarkUploaded();
  const size_t count = atlas.GlyphCount();
  atlas.Glyph(face, 0, face.GlyphIndex(U'Q'));
  EXPECT_EQ(atlas.GlyphCount(), count);
  EXPECT_FALSE(atlas.NeedsUpload());
  // The same glyph of another face is a glyph of its own.
  atlas.Glyph(fonts->Face(1), 1, fonts->Face(1).GlyphIndex(U'Q'));
  EXPECT_EQ(atlas.GlyphCount(), count + 1);
  EXPECT_TRUE(atlas.Glyph(face, 0, face.GlyphIndex(U' ')).empty);
}

}  // namespace
}  // namespace td
