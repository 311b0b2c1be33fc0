/*
 * Checks that ParseCommandLine reads --gallery and --profile-frames together with --after, and
 * that both are off when not given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/CommandLine.h"

namespace td {
namespace {

TEST(CommandLineGalleryTest, GalleryAndProfileOptions) {
  std::string error;
  auto o = ParseCommandLine({"--gallery", "--profile-frames", "300", "--after", "1"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->gallery);
  EXPECT_EQ(o->profileFrames, 300);
  auto plain = ParseCommandLine({}, error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->gallery);
  EXPECT_EQ(plain->profileFrames, 0);
  // Zero is refused although it is the default, so a profile run has at least one frame; 100001 is
  // refused as too many.
  for (const char* bad : {"0", "-1", "x", "100001"}) {
    EXPECT_FALSE(ParseCommandLine({"--profile-frames", bad}, error)) << bad;
    EXPECT_NE(error.find("--profile-frames"), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseCommandLine({"--profile-frames"}, error));
}

}  // namespace
}  // namespace td
