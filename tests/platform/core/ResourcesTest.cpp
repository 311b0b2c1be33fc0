/*
 * Registers small embedded resources and looks them up again through Find and LoadText, which must
 * agree. It covers the order in which names are tried, contents with any bytes in them,
 * replacement, and the difference between an empty resource and an absent one.
 */
#include <gtest/gtest.h>

#include "platform/core/Resources.h"

namespace td {
namespace {

// The table is shared by the whole program: these names belong to this test alone.
TEST(ResourcesTest, FindsByExactNameThenWithTxtThenWithJson) {
  Resources::RegisterEmbedded("rt-names.txt", "Ann,Bo\nCy");
  Resources::RegisterEmbedded("rt-config.json", "{}");
  Resources::RegisterEmbedded("rt-both.txt", "text");
  Resources::RegisterEmbedded("rt-both.json", "json");
  Resources::RegisterEmbedded("rt-exact", "exact");
  Resources::RegisterEmbedded("rt-exact.txt", "not this");

  const struct {
    const char* asked;
    const char* found;
  } cases[] = {{"rt-names", "Ann,Bo\nCy"}, {"rt-names.txt", "Ann,Bo\nCy"}, {"rt-config", "{}"},
               {"rt-both", "text"},        {"rt-both.json", "json"},      {"rt-exact", "exact"}};
  for (const auto& c : cases) {
    auto found = Resources::Find(c.asked);
    ASSERT_TRUE(found) << c.asked;
    EXPECT_EQ(*found, c.found) << c.asked;
    EXPECT_EQ(Resources::LoadText(c.asked), std::string(c.found)) << c.asked;
  }
  // A name that already has an extension is not tried with the other one, and the beginning of a
  // name is not enough.
  for (const char* missing : {"rt-absent", "rt-names.json", "rt-config.txt", "", "rt-"}) {
    EXPECT_FALSE(Resources::Find(missing)) << missing;
    EXPECT_FALSE(Resources::LoadText(missing)) << missing;
  }
}

TEST(ResourcesTest, KeepsBinaryBytesAndTheLatestRegistration) {
  static const char bytes[] = {'a', '\0', 'b', '\xFF'};
  // The length is passed explicitly, since a C string would end at the NUL after 'a' and lose two
  // of the four bytes' worth of content that follows.
  Resources::RegisterEmbedded("rt-binary", std::string_view(bytes, sizeof bytes));
  EXPECT_EQ(Resources::LoadText("rt-binary"), std::string(bytes, sizeof bytes));

  Resources::RegisterEmbedded("rt-replaced", "old");
  Resources::RegisterEmbedded("rt-replaced", "new");
  EXPECT_EQ(Resources::LoadText("rt-replaced"), "new");

  Resources::RegisterEmbedded("rt-empty", "");
  // An empty resource is still found; only its content is empty.
  ASSERT_TRUE(Resources::Find("rt-empty"));
  EXPECT_TRUE(Resources::Find("rt-empty")->empty());
}

}  // namespace
}  // namespace td
