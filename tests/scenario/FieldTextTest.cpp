// Whatever a player types or a page input sends into the scene's text fields is taken or refused
// without an exception: the browser build cannot catch one, so a throw would stop the page. Every
// field of the lobby (the task-number range) and of the gallery is fed hostile text, typed and
// through the driver, and the game must still run afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

const std::vector<std::string>& HostileTexts() {
  static const std::vector<std::string> texts = {
      "", " ", "-", "--1", "+5", "-0", " 42 ", "1 2", "2147483647", "2147483648", "-2147483648", "-2147483649",
      "99999999999999999999999999", std::string(5000, '9'), "1e5", "0x10", "3.7", "\xd9\xa1\xd9\xa2", "\xff\xfe\xfd",
      "\xed\xa0\x80", "\xF0\x9F\xA5\x8A", std::string("1\0" "2", 3), "12\r", "abc", "%s%n", "\"}]",
  };
  return texts;
}

std::vector<std::string> FieldNames(Engine& e) {
  std::vector<std::string> names;
  for (auto& [name, handle] : e.Controls().All())
    if (dynamic_cast<const InputField*>(handle.Get())) names.push_back(name);
  return names;
}

// Each text typed and confirmed on each field, then the same through the driver's submit.
void FeedHostileText(Engine& e, Driver& driver) {
  for (const std::string& name : FieldNames(e)) {
    SCOPED_TRACE(name);
    for (const std::string& text : HostileTexts()) {
      SCOPED_TRACE(::testing::PrintToString(text.substr(0, 40)));
      auto* field = dynamic_cast<InputField*>(e.Controls().Find(name));
      ASSERT_NE(field, nullptr);
      EXPECT_NO_THROW({
        if (field->Focus()) {
          field->SetText("");
          field->TypeText(text);
          field->SubmitKey();
        }
        e.RunFrame(kFrame);
      });
      // The driver's line ends at a line break and refuses a NUL; it must answer either way.
      if (text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) {
        nlohmann::json reply;
        EXPECT_NO_THROW(reply = driver.Execute("submit " + name + " " + text));
        EXPECT_TRUE(reply.is_object() && reply.contains("ok")) << reply.dump();
      }
      EXPECT_NO_THROW(e.RunFrame(kFrame));
    }
  }
  EXPECT_EQ(driver.Execute("frames 3").value("ok", false), true);
}

TEST(FieldTextTest, TheGalleryFieldTakesAnyTextWithoutThrowing) {
  Options options;
  options.headless = true;
  options.gallery = true;
  std::string error;
  auto host = Host::Create(options, error);
  ASSERT_TRUE(host) << error;
  host->GetEngine().Log().SetEcho({});
  host->GetEngine().RunFrame(kFrame);
  ASSERT_FALSE(FieldNames(host->GetEngine()).empty());
  FeedHostileText(host->GetEngine(), host->GetDriver());
}

TEST(FieldTextTest, TheLobbyFieldsTakeAnyTextWithoutThrowing) {
  ScenarioGame g({.seed = 3, .bot = BotSettings{1.0, 0.2}});
  ASSERT_EQ(g.Missing(), "") << "the scene is incomplete";
  // The scene registers its controls when built, shown or not.
  ASSERT_GE(FieldNames(g.E()).size(), 2u) << "the lobby's two range fields are missing";
  ASSERT_TRUE(g.RunUntil([&] { return g.PanelShown("Lobby"); }, 240)) << "the tutorial battle did not end in the lobby";
  g.BotOn(false);
  FeedHostileText(g.E(), g.host->GetDriver());
  const Data& d = g.Save();
  EXPECT_GE(d.Min(), 1);
  EXPECT_LE(d.Max(), 100);
}

}  // namespace
}  // namespace td::scenario
