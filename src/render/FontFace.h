#pragma once
// One typeface read with stb_truetype from bytes that outlive it (an embedded font). Metrics are
// in font units; multiply by ScaleFor(fontSize) for canvas pixels, where the font size is the
// height from the deepest descender to the highest ascender.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace td {

class FontFace {
 public:
  // Null, with the reason in error, when the bytes are not a font stb_truetype can read.
  static std::unique_ptr<FontFace> FromBytes(std::string_view bytes, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // 0 (the font's "missing" glyph) for characters the face lacks.
  int GlyphIndex(char32_t codePoint) const;
  float Advance(int glyph) const;
  float Kerning(int left, int right) const;
  bool HasOutline(int glyph) const;

  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }  // below the baseline, so negative
  float LineGap() const { return lineGap_; }
  float CapHeight() const { return capHeight_; }
  float ScaleFor(float fontSize) const { return fontSize * unitsToHeight_; }

  const stbtt_fontinfo& Info() const { return *info_; }

 private:
  FontFace() = default;

  std::unique_ptr<stbtt_fontinfo> info_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0, capHeight_ = 0, unitsToHeight_ = 0;
  std::array<int, 128> asciiGlyphs_{};
  std::vector<float> advances_;  // by glyph
  mutable std::unordered_map<char32_t, int> otherGlyphs_;
  mutable std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace td
