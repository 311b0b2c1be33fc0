// Rank, the opponent's strength, boosters, the skin collection and the offline income.
#include <algorithm>

#include "data/DataSO.h"
#include "data/IntMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/time/WallClock.h"

namespace td {

// Rank 0 needs 53 points and rank 2 needs 181. Saturating keeps a huge rank from wrapping to a
// negative need, which any experience would meet.
int DataSO::GetNextRankExp() const { return SaturatingAdd(SaturatingMul(64, data.Rank()), 53); }

void DataSO::AddRankExp(bool win) {
  data.SetRankExp(SaturatingAdd(data.RankExp(), win ? tuning.rankExpPerWin : tuning.rankExpPerLose));
  const int need = GetNextRankExp();
  // One rank at most per battle; what is left over waits for the next.
  if (data.RankExp() >= need) {
    // The need was taken at the old rank, before the rank rises. At rank 0 with 60 points, 7
    // remain and the next rank needs 117.
    data.SetRankExp(SaturatingSub(data.RankExp(), need));
    data.SetRank(SaturatingAdd(data.Rank(), 1));
  }
}

int DataSO::GetEnRank() const {
  // Indexed by difficulty, from VeryEasy at -2 to VeryHard at 3, so it must keep the enumeration's
  // order and length. Rank 1 at VeryEasy comes to -1 and is held at 0.
  static constexpr int kOffsets[] = {-2, -1, 0, 1, 2, 3};
  const int d = static_cast<int>(data.DifficultyType());
  const int offset = IsEnumValue<td::DifficultyType>(d) ? kOffsets[d] : 0;
  return std::max(0, SaturatingAdd(data.Rank(), offset));
}

void DataSO::SetEnMaxHp() {
  const int n = engine.Rng().Range(0, 6);
  // The opponent's hit points are 13 to 18 times the player's damage value: a damage of 10 gives
  // 130 to 180.
  enMaxHp = SaturatingMul(GetBoosterValue(BoosterType::Damage), 13 + n);
}

void DataSO::SetEnDmg() {
  const int n = engine.Rng().Range(0, 6);
  // The divisor runs from 18 down to 13, so it is never zero. The division drops the fraction: a
  // health of 100 gives 5 to 7.
  enDmg = GetBoosterValue(BoosterType::Health) / (18 - n);
}

int DataSO::GetBoosterLevel(BoosterType t) const {
  for (const BoosterSave& s : data.BoosterSaves())
    if (s.BoosterType == t) return s.Level;
  // A booster without a save entry counts as level 0, the first entry of its tables.
  return 0;
}

int DataSO::GetBoosterValue(BoosterType t) const {
  const BoosterData* b = GetBoosterData(t);
  const int level = GetBoosterLevel(t);
  if (!b || level < 0 || static_cast<size_t>(level) >= b->Value.size()) return 0;
  return b->Value[static_cast<size_t>(level)];
}

std::optional<int> DataSO::GetBoosterNextValue(BoosterType t) const {
  const BoosterData* b = GetBoosterData(t);
  const int level = GetBoosterLevel(t);
  // The level is widened before 1 is added, so the largest int cannot overflow here. In a table of
  // three values, level 2 has no next one.
  if (!b || level < 0 || IsBoosterMaxed(t) || static_cast<size_t>(level) + 1 >= b->Value.size()) return std::nullopt;
  return b->Value[static_cast<size_t>(level) + 1];
}

int DataSO::GetBoosterUpgradeCost(BoosterType t) const {
  if (IsBoosterMaxed(t)) return 0;
  const BoosterData* b = GetBoosterData(t);
  const int level = GetBoosterLevel(t);
  if (!b || level < 0 || static_cast<size_t>(level) >= b->UpgradeCost.size()) return 0;
  return b->UpgradeCost[static_cast<size_t>(level)];
}

// Levels count from 0, so with a maximum of 5 the last level is 4.
bool DataSO::IsBoosterMaxed(BoosterType t) const { return SaturatingAdd(GetBoosterLevel(t), 1) == tuning.boostersMaxLvl; }

void DataSO::AddSkinExp() {
  for (SkinSave& s : data.SkinSaves()) {
    // Experience goes to the first unowned skin in save order, the same one GetSkinToUnlockData
    // picks. Anything past 100 is not passed on to the next skin.
    if (s.IsOwned) continue;
    s.Exp = SaturatingAdd(s.Exp, tuning.skinExpPerWin_pct);
    if (s.Exp >= 100) s.IsOwned = true;
    return;
  }
}

const SkinData* DataSO::GetSkinToUnlockData() const {
  for (const SkinSave& s : data.SkinSaves())
    if (!s.IsOwned) return GetSkinData(s.SkinType);
  return nullptr;
}

const SkinData* DataSO::GetSkinData(SkinType s) const {
  for (const SkinData& skin : tuning.skinSprites)
    if (skin.SkinType == s) return &skin;
  return nullptr;
}

const std::string& DataSO::GetFlagSprite(FlagType f) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  for (const FlagSprite& flag : tuning.flagSprites)
    if (flag.FlagType == f) return flag.Sprite;
  return kNone;
}

int DataSO::GetOfflineReward() const {
  const int64_t perHour = GetBoosterValue(BoosterType::Coins);
  const int64_t from = data.RewardTime().ToDateTime().ticks;
  // Held within the dates a reward time can hold, as a claim stores it: past the last of them no
  // hour counts twice.
  const int64_t now = JsonDateTime::FromDateTime(engine.Wall().UtcNow()).ToDateTime().ticks;
  int64_t elapsed = 0;
  // On overflow the order of the two times still tells the sign of the true difference, so the
  // result is held at that end of the range.
  if (__builtin_sub_overflow(now, from, &elapsed)) elapsed = now < from ? INT64_MIN : INT64_MAX;
  // Whole hours, cut toward zero: 59 minutes are none, and a clock set back gives fewer than none.
  const int64_t hours = elapsed / DateTime::kTicksPerHour;
  // The cost of the next Coins level caps the income: at 50 an hour, 3 hours 59 minutes earn 150,
  // but a cost of 120 limits that to 120.
  const int64_t cap = GetBoosterUpgradeCost(BoosterType::Coins);
  int64_t reward = 0;
  if (__builtin_mul_overflow(perHour, hours, &reward)) reward = (hours < 0) == (perHour < 0) ? INT64_MAX : INT64_MIN;
  return ClampToInt(std::min(reward, cap));
}

}  // namespace td
