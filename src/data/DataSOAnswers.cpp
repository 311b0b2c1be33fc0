// Grading an answer by the hit slider, the opponent's rolled answers, and the adapting difficulty.
#include "data/DataSO.h"
#include "data/IntMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace td {

// Each edge adds its band's width to the edge before it, so the order of these lines matters.
// Widths of 10, 20 and 30 percent give edges at about 0.1, 0.3 and 0.6.
void DataSO::InitHitValues() {
  block_pct_f = static_cast<float>(tuning.block_pct) / 100.0f;
  x1_pct_f = block_pct_f + static_cast<float>(tuning.x1_pct) / 100.0f;
  x2_pct_f = x1_pct_f + static_cast<float>(tuning.x2_pct) / 100.0f;
  x3_pct_f = x2_pct_f + static_cast<float>(tuning.x3_pct) / 100.0f;
  x5_pct_f = x3_pct_f + static_cast<float>(tuning.x5_pct) / 100.0f;
}

AnswerType DataSO::GetAnswerTypeByHitSliderValue(float f) const {
  // The edges are tested in rising order with a strict comparison, so a value exactly on an edge
  // belongs to the band above it. Fail is never returned, and anything past the last edge still
  // grades as X5.
  if (f < block_pct_f) return AnswerType::Block;
  if (f < x1_pct_f) return AnswerType::X1;
  if (f < x2_pct_f) return AnswerType::X2;
  if (f < x3_pct_f) return AnswerType::X3;
  return AnswerType::X5;
}

float DataSO::GetRandomHitSliderValueByAnswerType(AnswerType t) {
  // 0.01 inside the band at both ends, so the value grades back to t.
  constexpr float kInset = 0.01f;
  Random& rng = engine.Rng();
  switch (t) {
    case AnswerType::Block: return rng.Range(kInset, block_pct_f - kInset);
    case AnswerType::X1: return rng.Range(block_pct_f + kInset, x1_pct_f - kInset);
    case AnswerType::X2: return rng.Range(x1_pct_f + kInset, x2_pct_f - kInset);
    case AnswerType::X3: return rng.Range(x2_pct_f + kInset, x3_pct_f - kInset);
    case AnswerType::X5: return rng.Range(x3_pct_f + kInset, x5_pct_f - kInset);
    // Fail has no band on the slider, so this value does not grade back to it.
    default: return 0.0f;
  }
}

void DataSO::CreateEnemyAnswer() {
  const DifficultyData* d = GetDifficultyData(data.DifficultyType());
  const int roll = engine.Rng().Range(0, 101);
  // Starting at Block means the opponent never rolls Fail, and without an entry for the difficulty
  // the answer stays Block. With thresholds 20, 50 and 80, a roll of 60 passes two and gives X2; a
  // roll equal to a threshold does not pass it. Four passed thresholds reach X5, the last grade,
  // so a table must not hold more.
  int type = static_cast<int>(AnswerType::Block);
  if (d)
    for (int threshold : d->EnHitRates)
      if (threshold < roll) ++type;
  enemyAnswerType = static_cast<AnswerType>(type);
  enemyAnswer_f = GetRandomHitSliderValueByAnswerType(enemyAnswerType);
}

// Wins and losses are counted separately since the last change of difficulty. They are not
// streaks: a loss leaves the wins already counted in place.
void DataSO::ChangeDifficulty(bool win) {
  if (win)
    data.SetWinCount(SaturatingAdd(data.WinCount(), 1));
  else
    data.SetLoseCount(SaturatingAdd(data.LoseCount(), 1));
  const td::DifficultyType current = data.DifficultyType();
  const DifficultyData* d = GetDifficultyData(current);
  if (!d) return;
  const int step = static_cast<int>(current);
  // The end difficulties are excluded so that the step cannot leave the enumeration. Both counts
  // restart on a change; if Normal asks for 3 wins, the third one moves to Middle with 0 wins and
  // 0 losses.
  if (data.WinCount() == d->WinCount && current != td::DifficultyType::VeryHard) {
    data.SetWinCount(0);
    data.SetLoseCount(0);
    data.SetDifficultyType(static_cast<td::DifficultyType>(step + 1));
  } else if (data.LoseCount() == d->LoseCount && current != td::DifficultyType::VeryEasy) {
    data.SetWinCount(0);
    data.SetLoseCount(0);
    data.SetDifficultyType(static_cast<td::DifficultyType>(step - 1));
  }
}

}  // namespace td
