/*
 * Checks how a string becomes lines and glyph positions inside a box: alignment, wrapping,
 * newlines, kerning, caret places and bad input. Lay() builds a fresh layout with the fixture's
 * one font face, and the tests mostly compare its lines, glyphs and carets with sums from the
 * font's own measures or with other layouts, rather than with fixed widths. The y axis runs up
 * from the bottom of the box, and text is addressed by byte offset, not by character.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderTestSupport.h"
#include "render/TextLayout.h"

namespace td {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  const FontFace& Face() { return fonts->Face(0); }
  TextLayout Lay(std::string_view text, UiRect rect, TextAlignment a = TextAlignment::UpperLeft, float size = 100) {
    TextLayout l;
    l.Build(Face(), text, size, rect, a);
    return l;
  }
  std::string LineText(const std::string& text, const LaidLine& line) { return text.substr(line.firstByte, line.endByte - line.firstByte); }

  std::unique_ptr<FontLibrary> fonts = rendertest::GameFonts();
  const UiRect box{0, 0, 400, 200};
  const UiRect wide{0, 0, 4000, 200};
};

TEST_F(TextLayoutTest, AlignsOneLineInNineWays) {
  const float s = Face().ScaleFor(100);
  // The descent is negative, being measured down from the baseline, which is why a lower line's
  // baseline is at -descent, above the bottom edge.
  const float ascent = Face().Ascent() * s, descent = Face().Descent() * s, cap = Face().CapHeight() * s;
  const TextLayout probe = Lay("HI", box);
  const float width = probe.Width();
  ASSERT_GT(width, 50);
  enum H { Left, Centre, Right };
  enum V { Upper, Middle, Lower };
  const struct {
    TextAlignment alignment;
    H h;
    V v;
  } cases[] = {
      {TextAlignment::UpperLeft, Left, Upper},     {TextAlignment::UpperCenter, Centre, Upper}, {TextAlignment::UpperRight, Right, Upper},
      {TextAlignment::MiddleLeft, Left, Middle},   {TextAlignment::MiddleCenter, Centre, Middle}, {TextAlignment::MiddleRight, Right, Middle},
      {TextAlignment::LowerLeft, Left, Lower},     {TextAlignment::LowerCenter, Centre, Lower}, {TextAlignment::LowerRight, Right, Lower},
  };
  for (const auto& c : cases) {
    const TextLayout l = Lay("HI", box, c.alignment);
    ASSERT_EQ(l.Lines().size(), 1u);
    const LaidLine& line = l.Lines()[0];
    // For example, a width of 100 in the box of 400 gives 0, 150 and 300.
    const float x = c.h == Left ? 0 : c.h == Centre ? (400 - width) / 2 : 400 - width;
    EXPECT_NEAR(line.x, x, 1e-3f) << int(c.alignment);
    EXPECT_NEAR(l.Glyphs()[0].x, x, 1e-3f) << int(c.alignment);
    // Upper hangs from the top by the ascent, lower stands on the bottom by the descent, middle
    // puts the middle of the capitals on the middle of the box.
    const float baseline = c.v == Upper ? 200 - ascent : c.v == Lower ? -descent : 100 - cap / 2;
    EXPECT_NEAR(line.baseline, baseline, 1e-3f) << int(c.alignment);
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsLongWordsWhole) {
  const std::string text = "ONE TWO THREE";
  const float two = Lay("ONE TWO", wide).Width();
  // Room for "ONE TWO" but not for "ONE TWO THREE".
  const TextLayout l = Lay(text, {0, 0, two + 1, 500});
  ASSERT_EQ(l.Lines().size(), 2u);
  // The space at the break belongs to neither line: the first covers bytes 0 to 6, the second
  // starts at byte 8.
  EXPECT_EQ(LineText(text, l.Lines()[0]), "ONE TWO");
  EXPECT_EQ(LineText(text, l.Lines()[1]), "THREE");
  EXPECT_LE(l.Lines()[0].width, two + 1);
  EXPECT_NEAR(l.Lines()[0].baseline - l.Lines()[1].baseline, l.LineHeight(), 1e-3f);
  EXPECT_NEAR(l.Glyphs()[l.Lines()[1].firstGlyph].x, 0, 1e-3f);

  // Ten units hold no whole word, so each word gets a line to itself and sticks out.
  const TextLayout narrow = Lay(text, {0, 0, 10, 500});
  ASSERT_EQ(narrow.Lines().size(), 3u);
  EXPECT_EQ(LineText(text, narrow.Lines()[2]), "THREE");
  EXPECT_GT(narrow.Lines()[2].width, 10);  // a word never breaks inside
}

TEST_F(TextLayoutTest, NewlinesBreakAndEmptyLinesCount) {
  const std::string text = "A\n\nB";
  const TextLayout l = Lay(text, box);
  ASSERT_EQ(l.Lines().size(), 3u);
  EXPECT_EQ(l.Lines()[1].glyphCount, 0u);
  EXPECT_EQ(LineText(text, l.Lines()[2]), "B");
  EXPECT_EQ(l.Glyphs().size(), 2u);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
  const TextLayout av = Lay("AV", wide), a = Lay("A", wide), v = Lay("V", wide);
  EXPECT_LT(av.Width(), a.Lines()[0].width + v.Lines()[0].width - 1);
}

TEST_F(TextLayoutTest, CaretStandsBetweenCharacters) {
  const std::string text = "ONE TWO";
  const TextLayout l = Lay(text, {0, 0, Lay("ONE", wide).Width() + 1, 500});
  ASSERT_EQ(l.Lines().size(), 2u);
  EXPECT_NEAR(l.CaretAt(0).x, 0, 1e-3f);
  EXPECT_NEAR(l.CaretAt(1).x, l.Glyphs()[1].x, 1e-3f);
  // At the break: the end of the first line; after it: the start of the second.
  EXPECT_EQ(l.CaretAt(3).y, l.Lines()[0].baseline);
  EXPECT_EQ(l.CaretAt(4).y, l.Lines()[1].baseline);
  EXPECT_NEAR(l.CaretAt(4).x, 0, 1e-3f);
  const LaidGlyph& last = l.Glyphs().back();
  EXPECT_NEAR(l.CaretAt(text.size()).x, last.x + last.advance, 1e-3f);
  // An offset past the end is held to the end of the text.
  EXPECT_NEAR(l.CaretAt(9999).x, last.x + last.advance, 1e-3f);

  // Characters of several bytes: the caret after "é" sits where "x" starts.
  const TextLayout accented = Lay("éx", box);
  // In UTF-8 é takes bytes 0 and 1, so byte 2 is x, although x is glyph 1.
  EXPECT_NEAR(accented.CaretAt(2).x, accented.Glyphs()[1].x, 1e-3f);

  const TextLayout empty = Lay("", box, TextAlignment::MiddleCenter);
  // Even empty text has one line, so the caret has a place: the middle of 400.
  ASSERT_EQ(empty.Lines().size(), 1u);
  EXPECT_NEAR(empty.CaretAt(0).x, 200, 1e-3f);
}

TEST_F(TextLayoutTest, BadInputLaysOutWithoutHarm) {
  // The literal is split because a hex escape takes in every hex digit after it, and a and b are
  // hex digits. The six glyphs are two for the first bytes, a, b, and two for the cut-off
  // three-byte character.
  const TextLayout broken = Lay("\xFF\xFE" "ab\xE2\x82", box);
  EXPECT_EQ(broken.Glyphs().size(), 6u);  // a replacement for each stray byte, and a, b
  for (float size : {0.0f, -5.0f, NAN, INFINITY}) {
    const TextLayout l = Lay("HI", box, TextAlignment::MiddleCenter, size);
    // Whether such a size gives glyphs is left open; only those it gives must have finite
    // positions.
    for (const LaidGlyph& g : l.Glyphs()) EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.baseline)) << size;
  }
  const TextLayout controls = Lay("A\tB\x01" "C", box);
  EXPECT_EQ(controls.Glyphs().size(), 4u);  // the tab is a space; the control character is dropped
}

}  // namespace
}  // namespace td
