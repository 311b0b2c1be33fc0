// Every letter the game writes has a glyph in both of its faces: the fonts are cut down to the
// characters the game's texts use, so a text that brings a new one must bring the fonts' cut along.
// The texts are those of the whole scene (inactive panels too) as the tutorial battle and the
// lobby after it leave them, every opponent name and every text of the built-in configuration.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/CSVReader.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "render/FontLibrary.h"
#include "scenario/LobbyScenario.h"

namespace td::scenario {
namespace {

// Each character with one text that uses it, for the report.
using Uses = std::map<char32_t, std::string>;

void Note(Uses& uses, const std::string& text) {
  for (char32_t c : DecodeUtf8(text))
    if (c >= U' ') uses.emplace(c, text);
}

void NoteStrings(Uses& uses, const nlohmann::json& j) {
  if (j.is_string()) Note(uses, j.get<std::string>());
  if (j.is_structured())
    for (const auto& item : j) NoteStrings(uses, item);
}

TEST(GameTextGlyphsTest, EveryCharacterOfTheGamesTextsHasAGlyphInBothFaces) {
  ScenarioGame g({.bot = kTutorialBot});
  ASSERT_EQ(g.Missing(), "");
  Uses uses;
  const auto noteScene = [&] {
    for (const Text* t : g.E().Root()->GetComponentsInChildren<Text>()) Note(uses, t->text);
  };
  noteScene();
  int frame = 0;
  g.everyFrame = [&] {
    if (++frame % 30 == 0) noteScene();
  };
  ASSERT_TRUE(ReachLobby(g));
  noteScene();
  for (const std::string& name : CSVReader::EnNames) Note(uses, name);
  const auto config = nlohmann::json::parse(Resources::LoadText("config.json").value_or(""), nullptr, false);
  ASSERT_FALSE(config.is_discarded());
  NoteStrings(uses, config);
  // The signs a task and the progress panel write, whether or not this run showed them.
  Note(uses, "\u00D7\u2212\u2013");
  ASSERT_GT(uses.size(), 60u);

  std::string error;
  auto fonts = FontLibrary::Load(FontLibrary::GameFaces(), error);
  ASSERT_TRUE(fonts) << error;
  for (int f = 0; f < fonts->Count(); ++f)
    for (const auto& [c, text] : uses) EXPECT_NE(fonts->Face(f).GlyphIndex(c), 0) << "U+" << std::hex << int(c) << " of \"" << text << "\", face " << f;
}

}  // namespace
}  // namespace td::scenario
