#pragma once
// Places the characters of a label in its rectangle: words wrap at the rectangle's width, "\n"
// breaks a line, and the lines are aligned as the label says. Vertically centred text is centred
// on its capital letters, so "42" sits in the middle of its button. Coordinates are the label's
// own (canvas pixels, y up), baselines included.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace td {

class FontFace;

struct LaidGlyph {
  int glyph;
  float x;         // pen position on the baseline
  float baseline;
  float advance;
  uint32_t byte;   // where its character starts in the text
};

struct LaidLine {
  uint32_t firstGlyph = 0, glyphCount = 0;
  uint32_t firstByte = 0, endByte = 0;  // the characters it shows, the break excluded
  float x = 0, width = 0, baseline = 0;
};

class TextLayout {
 public:
  void Build(const FontFace& face, std::string_view text, float fontSize, const UiRect& rect, TextAlignment alignment);

  const std::vector<LaidGlyph>& Glyphs() const { return glyphs_; }
  const std::vector<LaidLine>& Lines() const { return lines_; }
  float FontSize() const { return fontSize_; }
  float LineHeight() const { return lineHeight_; }
  float CapHeight() const { return capHeight_; }
  // The widest line.
  float Width() const;
  // Where a caret before the character at this byte offset stands: x and the line's baseline.
  // Offsets past the end stand after the last character.
  Vec2 CaretAt(size_t byte) const;

 private:
  float InkWidth(uint32_t first, uint32_t end, int space) const;

  std::vector<LaidGlyph> glyphs_;
  std::vector<LaidLine> lines_;
  float fontSize_ = 0, lineHeight_ = 0, capHeight_ = 0;
};

}  // namespace td
