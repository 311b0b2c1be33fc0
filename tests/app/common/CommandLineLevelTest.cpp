/*
 * Checks that ParseCommandLine turns a --level name into its LevelType, leaves the level unset
 * without the option, and refuses other values with a one-line error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/CommandLine.h"

namespace td {
namespace {

TEST(CommandLineLevelTest, TakesEveryBattleLevelByName) {
  // Starts at 1 because value 0 is the lobby, which the option refuses.
  for (int i = 1; i < EnumCount<LevelType>(); ++i) {
    const auto level = static_cast<LevelType>(i);
    std::string error;
    auto o = ParseCommandLine({"--level", std::string(EnumName(level))}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, level);
  }
  std::string error;
  auto none = ParseCommandLine({"--headless"}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->level.has_value());
}

TEST(CommandLineLevelTest, RefusesTheLobbyAndUnknownNamesInOneLine) {
  // Names must match exactly: case, a trailing space and a number in place of the name all count
  // as unknown.
  for (const char* v : {"Lobby", "street", "", "Mars ", "10", "Roof\nStreet"}) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"--level", v}, error)) << v;
    EXPECT_NE(error.find("--level needs a battle level"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ParseCommandLine({"--level"}, error));
  EXPECT_NE(error.find("needs a value"), std::string::npos) << error;
}

}  // namespace
}  // namespace td
