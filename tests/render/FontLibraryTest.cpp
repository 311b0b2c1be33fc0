#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Resources.h"
#include "render/FontLibrary.h"

namespace td {
namespace {

TEST(FontLibraryTest, MissingOrBrokenFontsAreNamed) {
  embedded::RegisterAll();
  Resources::RegisterEmbedded("fonts/test-broken.otf", "not a font at all, just some bytes");
  const struct {
    const char* resource;
    const char* says;
  } cases[] = {{"fonts/test-missing.otf", "missing font fonts/test-missing.otf"}, {"fonts/test-broken.otf", "cannot read the font fonts/test-broken.otf"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(FontLibrary::Load({{"LeagueSpartan-Bold", "fonts/LeagueSpartan-Bold.otf"}, {"Other", c.resource}}, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(FontLibraryTest, LabelsNameFacesByFileOrWeight) {
  auto fonts = rendertest::GameFonts();
  ASSERT_EQ(fonts->Count(), 2);
  EXPECT_EQ(fonts->Find(""), 0);
  EXPECT_EQ(fonts->Find("LeagueSpartan-Bold"), 0);
  EXPECT_EQ(fonts->Find("Bold"), 0);
  EXPECT_EQ(fonts->Find("ExtraBold"), 1);
  EXPECT_EQ(fonts->Find("LeagueSpartan-ExtraBold"), 1);
  EXPECT_EQ(fonts->Find("Comic"), -1);
  // The game's text needs these: digits and the signs of a task in the plain face, letters in both.
  for (char32_t c : {U'0', U'9', U'×', U'−', U'=', U'?'}) EXPECT_NE(fonts->Face(0).GlyphIndex(c), 0) << int(c);
  for (char32_t c : {U'A', U'z', U' ', U'!'})
    for (int f = 0; f < 2; ++f) EXPECT_NE(fonts->Face(f).GlyphIndex(c), 0) << int(c);
#ifndef __EMSCRIPTEN__
  // The desktop's error reports quote file paths, and a folder's name may hold any letter of
  // Latin-1; a tuning file may name a fighter anything. The page's fonts are cut to the game's
  // own texts, the banners' face to its few words (GameTextGlyphsTest).
  for (char32_t c : {U'0', U'×', U'é', U'ß', U'÷', U'Ø'})
    for (int f = 0; f < 2; ++f) EXPECT_NE(fonts->Face(f).GlyphIndex(c), 0) << int(c);
#endif
}

}  // namespace
}  // namespace td
