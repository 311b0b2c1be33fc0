#include <gtest/gtest.h>

#include <stb_truetype.h>

#include "RenderTestSupport.h"
#include "render/GlyphAtlas.h"
#include "render/GlyphField.h"

namespace td {
namespace {

// The field's inside (at or above the edge value) against stb_truetype's own filled bitmap of
// the same glyph at the same scale: they must agree but for the pixels on the outline. Curved
// letters matter most: the font's outlines are cubic curves.
TEST(GlyphFieldTest, InsideMatchesTheFilledGlyph) {
  auto fonts = rendertest::GameFonts();
  const FontFace& face = fonts->Face(0);
  const float scale = face.ScaleFor(GlyphAtlas::kBakeSize);
  for (char32_t c : {U'G', U'O', U'8', U'e', U'?', U'S', U'H', U'&', U'@'}) {
    const int glyph = face.GlyphIndex(c);
    GlyphField field;
    ASSERT_TRUE(GlyphField::Build(face.Info(), glyph, scale, GlyphAtlas::kPadding, GlyphAtlas::kOnEdge, GlyphAtlas::kFieldPerPixel, field));
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap = stbtt_GetGlyphBitmap(&face.Info(), scale, scale, glyph, &w, &h, &xoff, &yoff);
    ASSERT_TRUE(bitmap);
    int agree = 0, inked = 0, disagree = 0;
    for (int y = 0; y < field.height; ++y)
      for (int x = 0; x < field.width; ++x) {
        const int bx = field.left + x - xoff, by = field.top + y - yoff;
        const int coverage = bx >= 0 && by >= 0 && bx < w && by < h ? bitmap[by * w + bx] : 0;
        const int value = field.values[static_cast<size_t>(y) * field.width + x];
        if (coverage > 32 && coverage < 224) continue;  // on the outline: either answer is fair
        const bool inside = value >= GlyphAtlas::kOnEdge;
        inked += coverage >= 224;
        (inside == (coverage >= 224) ? agree : disagree)++;
      }
    stbtt_FreeBitmap(bitmap, nullptr);
    EXPECT_GT(inked, 100) << char(c);
    EXPECT_LE(disagree, agree / 200) << char(c) << ": " << disagree << " texels disagree";
  }
}

TEST(GlyphFieldTest, FadesOutToNothingAndSpacesHaveNone) {
  auto fonts = rendertest::GameFonts();
  const FontFace& face = fonts->Face(0);
  const float scale = face.ScaleFor(GlyphAtlas::kBakeSize);
  GlyphField field;
  ASSERT_TRUE(GlyphField::Build(face.Info(), face.GlyphIndex(U'I'), scale, GlyphAtlas::kPadding, GlyphAtlas::kOnEdge,
                                GlyphAtlas::kFieldPerPixel, field));
  // The corners lie a whole margin from the stem: as far outside as the field reaches.
  EXPECT_EQ(field.values[0], 0);
  EXPECT_EQ(field.values.back(), 0);
  // The middle of the stem is deep inside.
  EXPECT_GT(field.values[static_cast<size_t>(field.height / 2) * field.width + field.width / 2], GlyphAtlas::kOnEdge + 40);
  EXPECT_FALSE(GlyphField::Build(face.Info(), face.GlyphIndex(U' '), scale, GlyphAtlas::kPadding, GlyphAtlas::kOnEdge,
                                 GlyphAtlas::kFieldPerPixel, field));
}

}  // namespace
}  // namespace td
