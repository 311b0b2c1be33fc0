/*
 * Counts sessions, started battles and finished battles in the save data and reports each new
 * count as a progression event. The constructor ties one reaction to each channel. A counting
 * reaction raises its counter, requests a save, then sends the stored value if there is a backend.
 * Without dataSO it returns at once, so no event goes out either.
 */
#include "services/GAManager.h"

#include "data/DataSO.h"
#include "data/IntMath.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ProgressionAnalyticsBackend.h"

namespace td {

std::shared_ptr<ProgressionAnalyticsBackend> GAManager::Progression() const {
  const LocalServices* s = services.Get();
  return s ? s->ProgressionAnalytics() : nullptr;
}

GAManager::GAManager() {
  Listen(InitAction, &GAManager::InitReaction);
  Listen(GameOpenedAction, &GAManager::GameOpenedReaction);
  Listen(BattleStartedAction, &GAManager::BattleStartedReaction);
  Listen(BattleCompletedAction, &GAManager::BattleCompletedReaction);
}

void GAManager::InitReaction() {
  // Touches no save data, so unlike the counting reactions it works without dataSO.
  if (auto p = Progression()) p->Initialize();
}

// The counters are raised whether or not the service is there: they belong to the save.
void GAManager::GameOpenedReaction() {
  if (!dataSO) return;
  Data& data = dataSO->Data();
  data.SetTotalSessionCount(SaturatingAdd(data.TotalSessionCount(), 1));
  dataSO->RequestSave();
  // Read back after the raise, so the event carries the new count: 4 before, 5 reported.
  if (auto p = Progression()) p->AddProgressionEvent(ProgressionStatus::Complete, {"game_start", "count"}, data.TotalSessionCount());
}

void GAManager::BattleStartedReaction() {
  if (!dataSO) return;
  Data& data = dataSO->Data();
  data.SetBattleStartedCount(SaturatingAdd(data.BattleStartedCount(), 1));
  dataSO->RequestSave();
  if (auto p = Progression()) p->AddProgressionEvent(ProgressionStatus::Start, {"level_start", "level"}, data.BattleStartedCount());
}

void GAManager::BattleCompletedReaction() {
  if (!dataSO) return;
  Data& data = dataSO->Data();
  // Counted apart from the starts, so a battle begun but never completed leaves this number behind
  // the other.
  data.SetBattleFinishedCount(SaturatingAdd(data.BattleFinishedCount(), 1));
  dataSO->RequestSave();
  if (auto p = Progression()) p->AddProgressionEvent(ProgressionStatus::Complete, {"level_complete", "level"}, data.BattleFinishedCount());
}

}  // namespace td
