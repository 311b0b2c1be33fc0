// Every letter the game writes has a glyph in the face it is written in: the fonts are cut down to
// the characters the game's texts use (the banners' face to fewer still), so a text that brings a
// new one must bring the fonts' cut along. The texts are those of the whole scene (inactive
// panels too) as the tutorial battle and the lobby after it leave them, and of the gallery page;
// for the plain face also every opponent name and every text of the built-in configuration, for
// the banners' every fighter's name and both results.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery/Gallery.h"
#include "data/CSVReader.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "render/FontLibrary.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

// For each face, each character with one text that uses it, for the report.
using Uses = std::map<int, std::map<char32_t, std::string>>;

void Note(Uses& uses, int face, const std::string& text) {
  for (char32_t c : DecodeUtf8(text))
    if (c >= U' ') uses[face].emplace(c, text);
}

void NoteStrings(Uses& uses, const nlohmann::json& j) {
  if (j.is_string()) Note(uses, 0, j.get<std::string>());
  if (j.is_structured())
    for (const auto& item : j) NoteStrings(uses, item);
}

// A text's face as the renderer picks it: the default for a name it does not know.
int FaceOf(const FontLibrary& fonts, const Text& t) { return std::max(fonts.Find(t.font), 0); }

void NoteScene(Uses& uses, const FontLibrary& fonts, const Node& root) {
  for (const Text* t : root.GetComponentsInChildren<Text>()) Note(uses, FaceOf(fonts, *t), t->text);
}

TEST(GameTextGlyphsTest, EveryCharacterOfTheGamesTextsHasAGlyphInItsFace) {
  ScenarioGame g({.bot = kTutorialBot});
  ASSERT_EQ(g.Missing(), "");
  std::string error;
  auto fonts = FontLibrary::Load(FontLibrary::GameFaces(), error);  // the fonts the game carries
  ASSERT_TRUE(fonts) << error;
  Uses uses;
  NoteScene(uses, *fonts, *g.E().Root());
  int frame = 0;
  g.everyFrame = [&] {
    if (++frame % 30 == 0) NoteScene(uses, *fonts, *g.E().Root());
  };
  ASSERT_TRUE(ReachLobby(g));
  NoteScene(uses, *fonts, *g.E().Root());

  for (const std::string& name : CSVReader::EnNames) Note(uses, 0, name);
  const auto config = nlohmann::json::parse(Resources::LoadText("config.json").value_or(""), nullptr, false);
  ASSERT_FALSE(config.is_discarded());
  NoteStrings(uses, config);
  // The signs a task and the progress panel write, whether or not this run showed them.
  Note(uses, 0, "\u00D7\u2212\u2013");
  // What the fighter collection and the result panel may write beyond what this run showed.
  const auto* skinName = dynamic_cast<const Text*>(g.E().Controls().Find("TabPanel_Fighters.skinNameTxt"));
  const auto* result = dynamic_cast<const Text*>(g.E().Controls().Find("UI_ResultPanel.resultTxt"));
  ASSERT_TRUE(skinName && result);
  for (int s = 0; s < kPlainSkinCount; ++s) {  // a fighter the player wears, never a shadowed one
    const SkinData* skin = g.So().GetSkinData(SkinType(s));
    Note(uses, FaceOf(*fonts, *skinName), skin ? skin->SkinName : std::string(EnumName(SkinType(s))));
  }
  Note(uses, FaceOf(*fonts, *result), "VICTORY DEFEAT");

  Engine gallery;
  BuildGalleryScene(gallery);
  gallery.StartScene();
  NoteScene(uses, *fonts, *gallery.Root());

  ASSERT_GT(uses[0].size(), 60u);
  ASSERT_EQ(uses.size(), 2u) << "a text in each face";
  for (const auto& [face, characters] : uses)
    for (const auto& [c, text] : characters)
      EXPECT_NE(fonts->Face(face).GlyphIndex(c), 0) << "U+" << std::hex << int(c) << " of \"" << text << "\", face " << face;
}

}  // namespace
}  // namespace td::scenario
