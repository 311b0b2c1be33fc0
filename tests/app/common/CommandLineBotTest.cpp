/*
 * Checks how ParseCommandLine reads the --bot value, an accuracy and a reaction time in seconds
 * joined by a colon. Good values must come back as numbers with botGiven set, and bad ones must
 * give no options and a one-line error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/CommandLine.h"

namespace td {
namespace {

TEST(CommandLineBotTest, TakesAccuracyAndReaction) {
  const struct {
    const char* value;
    double accuracy, reaction;
  } good[] = {{"0.8:1.5", 0.8, 1.5}, {"1:0", 1, 0}, {"0:0", 0, 0}, {"0.25:3600", 0.25, 3600}, {"1.0:0.05", 1, 0.05}};
  for (auto c : good) {
    std::string error;
    auto o = ParseCommandLine({"--headless", "--bot", c.value}, error);
    ASSERT_TRUE(o) << c.value << ": " << error;
    EXPECT_TRUE(o->botGiven);
    EXPECT_DOUBLE_EQ(o->botAccuracy, c.accuracy);
    EXPECT_DOUBLE_EQ(o->botReaction_s, c.reaction);
  }
  std::string error;
  auto none = ParseCommandLine({"--headless"}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->botGiven);
}

TEST(CommandLineBotTest, RefusesAnythingElseInOneLine) {
  // Covers missing halves, values just out of range (3600 is accepted above, 3601 is not),
  // non-finite and overflowing numbers, stray characters and a decimal comma.
  const std::vector<std::string> bad = {"",         "0.8",     ":1",     "0.5:",    "1.1:0",   "-0.1:1",
                                        "0.5:-1",   "nan:1",   "0.5:inf", "0.5:1:2", "a:b",     "0.5:3601",
                                        "0.5 :1x",  "0.5\n:1", "1e400:0", "0,5:1"};
  for (const std::string& v : bad) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"--bot", v}, error)) << v;
    EXPECT_NE(error.find("--bot needs ACCURACY:REACTION_S"), std::string::npos) << error;
    // One bad value contains a line break, which must not reach the message as it is.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ParseCommandLine({"--bot"}, error));
  EXPECT_NE(error.find("--bot needs a value"), std::string::npos) << error;
}

}  // namespace
}  // namespace td
