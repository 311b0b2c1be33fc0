/*
 * Breaks UTF-8 text into positioned glyphs and lines, and finds where a caret stands among them.
 * Build works in two passes: the first decodes characters and fills lines with x measured from
 * each line's start, the second picks baselines and moves the glyphs into the label's coordinates.
 * Line widths have to be measured between the two, while x still starts at zero. CaretAt then
 * reads the finished arrays through the byte offsets kept in glyphs and lines, so it answers for
 * the text of the last Build.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "render/FontFace.h"

namespace td {

namespace {

// One UTF-8 step; malformed bytes read as U+FFFD, one byte at a time, as the UI's editing does.
char32_t NextChar(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
  // gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For C3 A9 the lead leaves 3, and the next byte makes it (3
  // << 6) | 0x29 = 0xE9.
  char32_t c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (n & 0x3F);
  }
  // A code point below the least for its length is an overlong form, such as C0 80 for zero, and
  // is refused like surrogates and values past 0x10FFFF.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return c;
}

bool IsHorizontalRight(TextAlignment a) {
  return a == TextAlignment::UpperRight || a == TextAlignment::MiddleRight || a == TextAlignment::LowerRight;
}
bool IsHorizontalCentre(TextAlignment a) {
  return a == TextAlignment::UpperCenter || a == TextAlignment::MiddleCenter || a == TextAlignment::LowerCenter;
}
bool IsUpper(TextAlignment a) {
  return a == TextAlignment::UpperLeft || a == TextAlignment::UpperCenter || a == TextAlignment::UpperRight;
}
bool IsLower(TextAlignment a) {
  return a == TextAlignment::LowerLeft || a == TextAlignment::LowerCenter || a == TextAlignment::LowerRight;
}

}  // namespace

// Expects x still relative to the line's start, so Build calls it before aligning. A line of
// nothing but spaces measures 0.
float TextLayout::InkWidth(uint32_t first, uint32_t end, int space) const {
  // Spaces at the end of a line take no room; those inside it are covered by what follows them.
  float width = 0;
  for (uint32_t g = first; g < end; ++g)
    if (glyphs_[g].glyph != space) width = std::max(width, glyphs_[g].x + glyphs_[g].advance);
  return width;
}

void TextLayout::Build(const FontFace& face, std::string_view text, float fontSize, const UiRect& rect, TextAlignment alignment) {
  glyphs_.clear();
  lines_.clear();
  // NaN and infinity become 0, as do negative sizes, so no such value spreads into the positions.
  fontSize_ = std::isfinite(fontSize) ? std::max(fontSize, 0.0f) : 0;
  const float scale = face.ScaleFor(fontSize_);
  lineHeight_ = (face.Ascent() - face.Descent() + face.LineGap()) * scale;
  capHeight_ = face.CapHeight() * scale;
  const float maxWidth = rect.Width();
  const int space = face.GlyphIndex(U' ');

  LaidLine line;
  float pen = 0;
  int previous = -1;
  // The last space on the line where it may break: its glyph index, and the byte after it.
  int breakGlyph = -1;
  for (size_t i = 0; i < text.size();) {
    const uint32_t at = static_cast<uint32_t>(i);
    char32_t c = NextChar(text, i);
    if (c == U'\n') {
      // The break adds no glyph. endByte is its own offset and the next line's firstByte the one
      // after it, so a caret before the break stays on the upper line.
      line.glyphCount = static_cast<uint32_t>(glyphs_.size()) - line.firstGlyph;
      line.endByte = at;
      line.width = InkWidth(line.firstGlyph, static_cast<uint32_t>(glyphs_.size()), space);
      lines_.push_back(line);
      line = LaidLine{static_cast<uint32_t>(glyphs_.size()), 0, static_cast<uint32_t>(i)};
      pen = 0;
      previous = -1;
      breakGlyph = -1;
      continue;
    }
    if (c == U'\t') c = U' ';
    if (c < 0x20 || c == 0x7F) continue;
    const int glyph = face.GlyphIndex(c);
    // Kerning needs a left neighbour, so previous is reset at a line break; skipped control
    // characters leave it alone.
    if (previous >= 0) pen += face.Kerning(previous, glyph) * scale;
    const float advance = face.Advance(glyph) * scale;
    const bool isSpace = glyph == space && c == U' ';
    // Spaces may hang past the edge without wrapping, and a word with no space before it on its
    // line runs over rather than being split. The 0.01 absorbs rounding when a line fits exactly.
    if (!isSpace && breakGlyph >= 0 && pen + advance > maxWidth + 0.01f) {
      // Wrap at the last space: what follows it starts the next line.
      const uint32_t next = static_cast<uint32_t>(breakGlyph) + 1;
      // When the space is the last glyph so far, the character being placed starts the new line
      // itself, so its own byte and pen position are used.
      const uint32_t nextByte = next < glyphs_.size() ? glyphs_[next].byte : at;
      const float shift = next < glyphs_.size() ? glyphs_[next].x : pen;
      line.glyphCount = next - line.firstGlyph;
      line.endByte = glyphs_[static_cast<size_t>(breakGlyph)].byte;
      line.width = InkWidth(line.firstGlyph, next, space);
      lines_.push_back(line);
      line = LaidLine{next, 0, nextByte};
      // Moves the part of the word already placed to the new line's start. With advances of 10 and
      // a width of 50, "abc def" breaks at e: d goes from 40 to 0 and the pen from 50 to 10.
      for (size_t g = next; g < glyphs_.size(); ++g) glyphs_[g].x -= shift;
      pen -= shift;
      breakGlyph = -1;
    }
    glyphs_.push_back({glyph, pen, 0, advance, at});
    if (isSpace) breakGlyph = static_cast<int>(glyphs_.size()) - 1;
    pen += advance;
    previous = glyph;
  }
  // The last line is added even without glyphs, so empty text has one line and text ending in a
  // break has an empty one for the caret.
  line.glyphCount = static_cast<uint32_t>(glyphs_.size()) - line.firstGlyph;
  line.endByte = static_cast<uint32_t>(text.size());
  line.width = InkWidth(line.firstGlyph, static_cast<uint32_t>(glyphs_.size()), space);
  lines_.push_back(line);

  const float ascent = face.Ascent() * scale, descent = face.Descent() * scale;
  const float n = float(lines_.size());
  float firstBaseline;
  if (IsUpper(alignment)) {
    firstBaseline = rect.yMax - ascent;
  } else if (IsLower(alignment)) {
    // Descent counts as negative below the baseline, so subtracting it lifts the last line's
    // descenders onto the rectangle's lower edge.
    firstBaseline = rect.yMin - descent + (n - 1) * lineHeight_;
  } else {
    // The block runs from the first line's capital tops to the last baseline. With capitals 14
    // high and a centre at 50, a single baseline lands at 43 and the capitals fill 43 to 57.
    const float block = capHeight_ + (n - 1) * lineHeight_;
    firstBaseline = rect.Center().y + block * 0.5f - capHeight_;
  }
  for (size_t k = 0; k < lines_.size(); ++k) {
    LaidLine& l = lines_[k];
    l.baseline = firstBaseline - float(k) * lineHeight_;
    l.x = IsHorizontalRight(alignment) ? rect.xMax - l.width
          : IsHorizontalCentre(alignment) ? rect.xMin + (maxWidth - l.width) * 0.5f
                                          : rect.xMin;
    for (uint32_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
      glyphs_[g].x += l.x;
      glyphs_[g].baseline = l.baseline;
    }
  }
}

float TextLayout::Width() const {
  float w = 0;
  for (const LaidLine& l : lines_) w = std::max(w, l.width);
  return w;
}

Vec2 TextLayout::CaretAt(size_t byte) const {
  if (lines_.empty()) return {};
  const LaidLine* line = &lines_.back();
  // The first line ending at or after the offset wins, so a caret at the space where a line
  // wrapped stands on the upper line.
  for (const LaidLine& l : lines_)
    if (byte <= l.endByte) {
      line = &l;
      break;
    }
  // An offset inside a multi-byte character, or on a skipped control character, moves on to the
  // next glyph of the line.
  for (uint32_t g = line->firstGlyph; g < line->firstGlyph + line->glyphCount; ++g)
    if (glyphs_[g].byte >= byte) return {glyphs_[g].x, line->baseline};
  if (line->glyphCount == 0) return {line->x, line->baseline};
  const LaidGlyph& last = glyphs_[line->firstGlyph + line->glyphCount - 1];
  return {last.x + last.advance, line->baseline};
}

}  // namespace td
