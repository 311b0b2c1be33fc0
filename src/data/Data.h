#pragma once
// The player's whole saved state. The fields are in the order of the save document; the
// document's keys are their names.
#include <vector>

#include "data/BoosterSave.h"
#include "data/Enums.h"
#include "data/JsonDateTime.h"
#include "data/SkinSave.h"
#include "data/TabData.h"
#include "platform/time/WallClock.h"

namespace td {

class SaveDocument;

class Data {
 public:
  // A new player, whose offline reward accrues from createdAt. The booster and skin lists stay
  // empty until DataSO fills them from the tuning values.
  explicit Data(DateTime createdAt);
  // Only a placeholder until the save data is loaded: the reward time is the file-time epoch.
  Data() : Data(JsonDateTime{}.ToDateTime()) {}

  int Rank() const { return rank; }
  void SetRank(int v) { rank = v; }
  int RankExp() const { return rankExp; }
  void SetRankExp(int v) { rankExp = v; }
  int Coins() const { return coins; }
  int Gems() const { return gems; }
  td::DifficultyType DifficultyType() const { return difficultyType; }
  void SetDifficultyType(td::DifficultyType v) { difficultyType = v; }
  int WinCount() const { return winCount; }
  void SetWinCount(int v) { winCount = v; }
  int LoseCount() const { return loseCount; }
  void SetLoseCount(int v) { loseCount = v; }
  int Min() const { return min; }
  void SetMin(int v) { min = v; }
  int Max() const { return max; }
  void SetMax(int v) { max = v; }
  std::vector<BoosterSave>& BoosterSaves() { return boosterSaves; }
  const std::vector<BoosterSave>& BoosterSaves() const { return boosterSaves; }
  void SetBoosterSaves(std::vector<BoosterSave> v) { boosterSaves = std::move(v); }
  JsonDateTime RewardTime() const { return rewardTime; }
  void SetRewardTime(JsonDateTime v) { rewardTime = v; }
  td::SkinType CurrSkinType() const { return currSkinType; }
  void SetCurrSkinType(td::SkinType v) { currSkinType = v; }
  std::vector<SkinSave>& SkinSaves() { return skinSaves; }
  const std::vector<SkinSave>& SkinSaves() const { return skinSaves; }
  void SetSkinSaves(std::vector<SkinSave> v) { skinSaves = std::move(v); }
  bool IsTutorialDone() const { return isTutorialDone; }
  void SetIsTutorialDone(bool v) { isTutorialDone = v; }
  bool WasReviewRequested() const { return wasReviewRequested; }
  void SetWasReviewRequested(bool v) { wasReviewRequested = v; }
  int TotalWinCount() const { return totalWinCount; }
  void SetTotalWinCount(int v) { totalWinCount = v; }
  bool IsBgmOn() const { return isBgmOn; }
  void SetIsBgmOn(bool v) { isBgmOn = v; }
  bool IsSfxOn() const { return isSfxOn; }
  void SetIsSfxOn(bool v) { isSfxOn = v; }
  bool IsVibroOn() const { return isVibroOn; }
  void SetIsVibroOn(bool v) { isVibroOn = v; }
  int TotalSessionCount() const { return totalSessionCount; }
  void SetTotalSessionCount(int v) { totalSessionCount = v; }
  int BattleStartedCount() const { return battleStartedCount; }
  void SetBattleStartedCount(int v) { battleStartedCount = v; }
  int BattleFinishedCount() const { return battleFinishedCount; }
  void SetBattleFinishedCount(int v) { battleFinishedCount = v; }

  // A negative value spends; callers that spend check the balance first. Both coin labels are
  // refreshed, the lobby's first.
  void AddCoins(int value);
  void AddGems(int value);
  void UnlockTab(TabType tab);
  // Locked when the tab has no entry, which only a broken document could cause.
  bool GetTabLockStatus(TabType tab) const;

  bool operator==(const Data&) const = default;

 private:
  friend class SaveDocument;

  int rank = 0;
  int rankExp = 0;
  int coins = 0;
  int gems = 0;
  td::DifficultyType difficultyType = td::DifficultyType::Normal;
  int winCount = 0;
  int loseCount = 0;
  int min = 1;
  int max = 10;
  std::vector<BoosterSave> boosterSaves;
  JsonDateTime rewardTime;
  td::SkinType currSkinType = td::SkinType::Sniper;
  std::vector<SkinSave> skinSaves;
  std::vector<TabData> tabs;
  bool isTutorialDone = false;
  bool wasReviewRequested = false;
  int totalWinCount = 0;
  bool isBgmOn = false;
  bool isSfxOn = false;
  bool isVibroOn = false;
  int totalSessionCount = 0;
  int battleStartedCount = 0;
  int battleFinishedCount = 0;
};

}  // namespace td
