/*
 * Checks how hit-slider values and answer grades map to each other, and how battle results move
 * the difficulty. The tests build a DataWorld, in most cases with a function that edits its JSON
 * settings, load it and drive the resulting DataSO. Its band edges grade a slider value, and an
 * opponent's grade is turned back into a value inside its band. Expected draws come from replaying
 * a seed or from a copy of the random source, so the order of the draws matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/DataTestSupport.h"

namespace td {
namespace {

using nlohmann::ordered_json;
using testing::SeedWhere;

// Takes the width of each band in percent, not its edge. The edges are running sums, so 20, 30,
// 25, 15 and 10 give 0.2, 0.5, 0.75, 0.9 and 1.
void Bands(ordered_json& j, int block, int x1, int x2, int x3, int x5) {
  j["block_pct"] = block;
  j["x1_pct"] = x1;
  j["x2_pct"] = x2;
  j["x3_pct"] = x3;
  j["x5_pct"] = x5;
}

// Every difficulty with these thresholds and counts.
std::function<void(ordered_json&)> Difficulties(std::vector<int> rates, int wins = 3, int losses = 2) {
  // Captured by value, because the function runs after the arguments are gone. All difficulties
  // get the same numbers, so a test need not care which one is current.
  return [=](ordered_json& j) {
    Bands(j, 20, 30, 25, 15, 10);
    for (auto& d : j["difficulties"]) {
      d["EnHitRates"] = rates;
      d["WinCount"] = wins;
      d["LoseCount"] = losses;
    }
  };
}

TEST(AnswerGrading, BandEdgesAddUpInFloatsAndAnEdgeBelongsToTheBandAbove) {
  testing::DataWorld w([](ordered_json& j) { Bands(j, 20, 30, 25, 15, 10); });
  DataSO& so = w.Loaded();
  const auto edges = so.BandEdges();
  const float expected[] = {0.2f, 0.5f, 0.75f, 0.9f, 1.0f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(edges[i], expected[i]) << i;

  // nextafter gives the closest float below an edge, so the cases show the bands meeting without a
  // gap. The plain 0.2f and 0.9f must also grade as the upper band: a summed edge rounded even one
  // step above them would fail. Values outside 0 to 1 fall into the end bands.
  const struct {
    float f;
    AnswerType type;
  } cases[] = {
      {0.0f, AnswerType::Block},
      {std::nextafter(edges[0], 0.0f), AnswerType::Block},
      {edges[0], AnswerType::X1},
      {0.2f, AnswerType::X1},
      {std::nextafter(edges[1], 0.0f), AnswerType::X1},
      {edges[1], AnswerType::X2},
      {std::nextafter(edges[2], 0.0f), AnswerType::X2},
      {edges[2], AnswerType::X3},
      {std::nextafter(edges[3], 0.0f), AnswerType::X3},
      {edges[3], AnswerType::X5},
      {0.9f, AnswerType::X5},
      {1.0f, AnswerType::X5},
      {7.0f, AnswerType::X5},
      {-1.0f, AnswerType::Block},
  };
  for (const auto& c : cases) EXPECT_EQ(so.GetAnswerTypeByHitSliderValue(c.f), c.type) << c.f;
}

TEST(AnswerGrading, AnOpponentsSliderValueStaysInsideItsBand) {
  testing::DataWorld w([](ordered_json& j) { Bands(j, 20, 30, 25, 15, 10); });
  DataSO& so = w.Loaded();
  const struct {
    AnswerType type;
    float low, high;
  } cases[] = {
      {AnswerType::Block, 0.01f, 0.19f}, {AnswerType::X1, 0.21f, 0.49f}, {AnswerType::X2, 0.51f, 0.74f},
      {AnswerType::X3, 0.76f, 0.89f},    {AnswerType::X5, 0.91f, 0.99f},
  };
  for (const auto& c : cases) {
    float lowest = 1, highest = 0;
    // Enough draws to come near both ends: the widest band, X1 from 0.21 to 0.49, is 0.28 wide, so
    // its outermost 0.001 can expect about 71 of the 20000.
    for (int i = 0; i < 20000; ++i) {
      const float f = so.GetRandomHitSliderValueByAnswerType(c.type);
      lowest = std::min(lowest, f);
      highest = std::max(highest, f);
      ASSERT_EQ(so.GetAnswerTypeByHitSliderValue(f), c.type) << f;
    }
    EXPECT_GE(lowest, c.low - 1e-6f) << EnumName(c.type);
    EXPECT_LE(highest, c.high + 1e-6f) << EnumName(c.type);
    EXPECT_LT(lowest, c.low + 0.001f) << "the whole band is drawn";
    EXPECT_GT(highest, c.high - 0.001f) << "the whole band is drawn";
  }
  // A fail has no band: 0, and nothing is drawn.
  Random before = w.engine.Rng();
  EXPECT_EQ(so.GetRandomHitSliderValueByAnswerType(AnswerType::Fail), 0.0f);
  EXPECT_EQ(w.engine.Rng().Next(), before.Next());
}

// A threshold is passed when the roll is greater, not equal, and the passes are counted whatever
// their order. Roll 60 against 95, 20, 80, 50 passes two, so Block plus two is X2; roll 20 against
// 20, 50, 80, 95 passes none. With rolls from 0 to 100, a threshold of 100 cannot be passed and -1
// is passed by every roll.
TEST(AnswerGrading, TheOpponentsGradeIsBlockPlusTheThresholdsTheRollPasses) {
  const struct {
    std::vector<int> rates;
    int roll;
    AnswerType type;
  } cases[] = {
      {{20, 50, 80, 95}, 0, AnswerType::Block},  {{20, 50, 80, 95}, 20, AnswerType::Block},
      {{20, 50, 80, 95}, 21, AnswerType::X1},    {{20, 50, 80, 95}, 50, AnswerType::X1},
      {{20, 50, 80, 95}, 51, AnswerType::X2},    {{20, 50, 80, 95}, 81, AnswerType::X3},
      {{20, 50, 80, 95}, 95, AnswerType::X3},    {{20, 50, 80, 95}, 96, AnswerType::X5},
      {{20, 50, 80, 95}, 100, AnswerType::X5},   {{95, 20, 80, 50}, 60, AnswerType::X2},
      {{100, 100, 100, 100}, 100, AnswerType::Block}, {{-1, -1, -1, -1}, 0, AnswerType::X5},
      {{}, 100, AnswerType::Block},              {{30, 60}, 99, AnswerType::X2},
  };
  for (const auto& c : cases) {
    testing::DataWorld w(Difficulties(c.rates));
    DataSO& so = w.Loaded();
    const uint64_t seed = SeedWhere([&](Random& r) { return r.Range(0, 101) == c.roll; });
    // Seeded after loading, so the roll is the first number the call draws.
    w.engine.Rng().Seed(seed);
    so.CreateEnemyAnswer();
    EXPECT_EQ(so.EnemyAnswerType(), c.type) << "roll " << c.roll;
    // The roll first, then the slider value inside the band.
    Random replay(seed);
    replay.Range(0, 101);
    const auto e = so.BandEdges();
    const size_t band = static_cast<size_t>(static_cast<int>(c.type) - static_cast<int>(AnswerType::Block));
    // X2 is band 2 and starts at e[1], so its value lies between 0.51 and 0.74; Block has no edge
    // below it and starts from 0.
    const float low = (band == 0 ? 0.0f : e[band - 1]) + 0.01f;
    EXPECT_EQ(so.EnemyAnswer_f(), replay.Range(low, e[band] - 0.01f)) << "roll " << c.roll;
  }
}

TEST(AnswerGrading, TheOpponentsDifficultyIsTheCurrentOne) {
  testing::DataWorld w([](ordered_json& j) {
    for (auto& d : j["difficulties"]) d["EnHitRates"] = {100, 100, 100, 100};
    j["difficulties"][5]["EnHitRates"] = {-1, -1, -1, -1};
  });
  DataSO& so = w.Loaded();
  for (int i = 0; i < 200; ++i) {
    so.CreateEnemyAnswer();
    ASSERT_EQ(so.EnemyAnswerType(), AnswerType::Block);
  }
  so.Data().SetDifficultyType(DifficultyType::VeryHard);
  for (int i = 0; i < 200; ++i) {
    so.CreateEnemyAnswer();
    ASSERT_EQ(so.EnemyAnswerType(), AnswerType::X5);
  }
}

// Both counters return to 0 when the difficulty changes. In LWLW the second loss brings the losses
// to 2, which moves Normal to Easy and clears both counts, and the last win leaves 1 and 0.
// Because a count has to equal its limit of 3, one more win after 5 makes 6 and changes nothing.
TEST(AnswerGrading, DifficultyMovesOneStepWhenTheCountsSinceTheLastChangeMatch) {
  const struct {
    const char* what;
    DifficultyType start;
    int wins, losses;
    const char* outcomes;
    DifficultyType end;
    int endWins, endLosses;
  } cases[] = {
      {"three wins", DifficultyType::Normal, 0, 0, "WWW", DifficultyType::Middle, 0, 0},
      {"wins with a loss between", DifficultyType::Normal, 0, 0, "WLWW", DifficultyType::Middle, 0, 0},
      {"not in a row", DifficultyType::Normal, 0, 0, "LWLW", DifficultyType::Easy, 1, 0},
      {"two losses", DifficultyType::Normal, 0, 0, "LL", DifficultyType::Easy, 0, 0},
      {"one step at a time", DifficultyType::Normal, 0, 0, "WWWWWW", DifficultyType::Hard, 0, 0},
      {"wins count on at the top", DifficultyType::VeryHard, 3, 0, "WW", DifficultyType::VeryHard, 5, 0},
      {"and a loss still lowers it", DifficultyType::VeryHard, 3, 1, "WWL", DifficultyType::Hard, 0, 0},
      {"losses count on at the bottom", DifficultyType::VeryEasy, 0, 0, "LLLLL", DifficultyType::VeryEasy, 0, 5},
      {"then wins raise it", DifficultyType::VeryEasy, 0, 5, "WWW", DifficultyType::Easy, 0, 0},
      {"equality, not at least", DifficultyType::Normal, 5, 0, "W", DifficultyType::Normal, 6, 0},
      {"a win is tested before a loss", DifficultyType::Normal, 2, 1, "W", DifficultyType::Middle, 0, 0},
  };
  for (const auto& c : cases) {
    testing::DataWorld w(Difficulties({25, 60, 85, 96}, 3, 2));
    DataSO& so = w.Loaded();
    Data& d = so.Data();
    d.SetDifficultyType(c.start);
    d.SetWinCount(c.wins);
    d.SetLoseCount(c.losses);
    for (const char* o = c.outcomes; *o; ++o) so.ChangeDifficulty(*o == 'W');
    EXPECT_EQ(d.DifficultyType(), c.end) << c.what;
    EXPECT_EQ(d.WinCount(), c.endWins) << c.what;
    EXPECT_EQ(d.LoseCount(), c.endLosses) << c.what;
  }
}

TEST(AnswerGrading, EachDifficultyUsesItsOwnCounts) {
  testing::DataWorld w;  // the built-in counts differ between difficulties
  DataSO& so = w.Loaded();
  Data& d = so.Data();
  for (const DifficultyData& entry : so.Difficulties()) {
    // The top difficulty has no step above it to reach.
    if (entry.DifficultyType == DifficultyType::VeryHard) continue;
    d.SetDifficultyType(entry.DifficultyType);
    d.SetWinCount(0);
    d.SetLoseCount(0);
    for (int i = 1; i < entry.WinCount; ++i) so.ChangeDifficulty(true);
    EXPECT_EQ(d.DifficultyType(), entry.DifficultyType);
    so.ChangeDifficulty(true);
    EXPECT_EQ(static_cast<int>(d.DifficultyType()), static_cast<int>(entry.DifficultyType) + 1);
  }
}

}  // namespace
}  // namespace td
