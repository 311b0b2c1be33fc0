/*
 * Checks Random against pinned values, at the edges of its ranges and for even spread. The
 * generators have fixed seeds, so a run always sees the same draws and a failure can be repeated.
 * Each draw moves the generator on, so expected values depend on the number and order of the calls
 * before them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace td {
namespace {

TEST(RandomTest, SameSeedSameDrawsOnEveryPlatform) {
  // Pinned, so that the browser build and the native one roll the same games.
  Random rng(12345);
  // The values below follow from one unbroken sequence: adding, removing or reordering a draw
  // shifts all that come after it.
  EXPECT_EQ(rng.Next(), 13720838825685603483ull);
  EXPECT_EQ(rng.Next(), 2398916695208396998ull);
  EXPECT_EQ(rng.Next(), 17770384849984869256ull);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(rng.Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{95, 44, 96, 9, 10, 14}));
  EXPECT_EQ(rng.Range(-1.0f, 1.0f), -0.45618701f);
  EXPECT_EQ(rng.Range(-1.0f, 1.0f), 0.831956029f);
}

TEST(RandomTest, SeedingAgainRestartsTheSequence) {
  Random a(7), b(7), other(8);
  std::vector<uint64_t> first;
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    first.push_back(a.Next());
    EXPECT_EQ(first.back(), b.Next());
    differs = differs || other.Next() != first.back();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  for (uint64_t expected : first) ASSERT_EQ(a.Next(), expected);
}

TEST(RandomTest, IntegerRangeExcludesMax) {
  const struct {
    int min, max;
  } ranges[] = {{0, 1}, {0, 4}, {-10, -5}, {-3, 3}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MIN, INT_MAX}};
  Random rng(99);
  for (const auto& r : ranges) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = rng.Range(r.min, r.max);
      ASSERT_GE(v, r.min);
      ASSERT_LT(v, r.max);
      seen.insert(v);
    }
    // Computed in 64 bits because INT_MAX - INT_MIN is 4294967295, too large for an int.
    int64_t span = static_cast<int64_t>(r.max) - r.min;
    // Only for small spans can 2000 draws be expected to hit every value: {-3, 3} must give all
    // six from -3 to 2.
    if (span <= 6) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << r.min << ".." << r.max;
    }
  }
}

// With max at or below min there is nothing to draw from, and min comes back even when the two are
// reversed.
TEST(RandomTest, EmptyIntegerRangeGivesMin) {
  Random rng(3);
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(7, 3), 7);
  EXPECT_EQ(rng.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndNeverPassesThem) {
  const struct {
    float min, max;
  } ranges[] = {{0.0f, 1.0f}, {-3.3f, 1.1f}, {0.1f, 0.7f}, {-FLT_MAX, FLT_MAX}, {1.0f, -1.0f}, {2.5f, 2.5f}};
  Random rng(5);
  for (const auto& r : ranges) {
    // The pair {1, -1} is given in reverse, so the bounds are sorted before comparing.
    float lo = std::fmin(r.min, r.max), hi = std::fmax(r.min, r.max);
    for (int i = 0; i < 5000; ++i) {
      float v = rng.Range(r.min, r.max);
      // For -FLT_MAX to FLT_MAX the plain difference max - min overflows a float to infinity.
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, lo) << r.min << ".." << r.max;
      ASSERT_LE(v, hi) << r.min << ".." << r.max;
    }
  }
  // Seeds whose first draw is the top, and the bottom, of the 2^24 steps.
  Random top(1144774);
  EXPECT_EQ(top.Range(-3.3f, 1.1f), 1.1f);
  Random bottom(24296686);
  EXPECT_EQ(bottom.Range(-3.3f, 1.1f), -3.3f);
  // Needs a fresh generator, because top has already used up its first draw.
  EXPECT_EQ(Random(1144774).Range(-FLT_MAX, FLT_MAX), FLT_MAX);
}

// Fixed seeds, so these are exact checks of spread, not chances of failure.
TEST(RandomTest, DrawsSpreadEvenly) {
  Random rng(2024);
  const int draws = 60000;
  int ints[6] = {};
  for (int i = 0; i < draws; ++i) ++ints[rng.Range(0, 6)];
  for (int count : ints) EXPECT_NEAR(count, draws / 6, draws / 6 / 20);  // within 5%

  int floats[10] = {};
  double sum = 0;
  for (int i = 0; i < draws; ++i) {
    float v = rng.Value();
    sum += v;
    // A value of exactly 1 would give index 10, one past the end, so it is counted in the last
    // bucket.
    ++floats[std::min(9, static_cast<int>(v * 10))];
  }
  // 60000 / 10 gives 6000 to a bucket, with 300 allowed either way.
  for (int count : floats) EXPECT_NEAR(count, draws / 10, draws / 10 / 20);
  EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

}  // namespace
}  // namespace td
