/*
 * Draws a task and an opponent's answer repeatedly for each difficulty, tallying task shapes and
 * grades. Every draw must also be consistent in itself: the right answer stands at its index, and
 * the slider value maps back to the opponent's grade. The tallies are then compared with the exact
 * chances.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/DataTestSupport.h"

namespace td {
namespace {

// 100,000 turns at every difficulty, as the battle loop draws them: a task, then the opponent's
// answer.
TEST(TaskStatistics, ShapesAndOpponentAnswersComeWithTheirStatedChances) {
  constexpr int kTurns = 100000;
  testing::DataWorld w({}, 20240607);
  DataSO& so = w.Loaded();
  for (const DifficultyData& d : so.Difficulties()) {
    so.Data().SetDifficultyType(d.DifficultyType);
    std::array<int, 3> shapes{};
    std::array<int, 6> answers{};
    for (int i = 0; i < kTurns; ++i) {
      so.CreateTask();
      so.CreateEnemyAnswer();
      const std::string& text = so.TaskStr();
      const int shape = text.rfind("x * ", 0) == 0 ? 0 : (text.find("* x =") != std::string::npos ? 1 : 2);
      ++shapes[static_cast<size_t>(shape)];
      ++answers[static_cast<size_t>(so.EnemyAnswerType())];
      const auto& a = so.Answers();
      const int id = so.RightAnswerId();
      ASSERT_TRUE(id >= 0 && id < 4) << text;
      ASSERT_EQ(a[static_cast<size_t>(id)], so.RightAnswer()) << text;
      for (int j = 0; j < id; ++j) ASSERT_NE(a[static_cast<size_t>(j)], so.RightAnswer()) << "not the first: " << text;
      ASSERT_EQ(so.GetAnswerTypeByHitSliderValue(so.EnemyAnswer_f()), so.EnemyAnswerType());
    }
    // The weights 33, 33 and 35 add up to 101. At 100,000 draws a share near one third has a
    // standard deviation of about 0.0015, so 0.01 leaves ample room.
    const double shapeChance[] = {33.0 / 101, 33.0 / 101, 35.0 / 101};
    for (int s = 0; s < 3; ++s)
      EXPECT_NEAR(shapes[static_cast<size_t>(s)] / double(kTurns), shapeChance[s], 0.01) << "shape " << s;

    // Each of the 101 rolls is equally likely; the grade counts the thresholds below the roll.
    std::array<double, 6> expected{};
    for (int roll = 0; roll <= 100; ++roll) {
      int grade = static_cast<int>(AnswerType::Block);
      // The comparison is strict: with thresholds 20 and 60, a roll of 60 passes only the first
      // and gives one grade above Block.
      for (int t : d.EnHitRates) grade += t < roll;
      expected[static_cast<size_t>(grade)] += 1.0 / 101;
    }
    EXPECT_EQ(answers[0], 0) << "the opponent never fails";
    for (size_t t = 1; t < 6; ++t)
      EXPECT_NEAR(answers[t] / double(kTurns), expected[t], 0.01)
          << EnumName(d.DifficultyType) << " " << EnumName(static_cast<AnswerType>(t));
  }
}

}  // namespace
}  // namespace td
