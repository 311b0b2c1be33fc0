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

void GAManager::OnEnable() {
  InitAction.Subscribe(this, &GAManager::InitReaction);
  GameOpenedAction.Subscribe(this, &GAManager::GameOpenedReaction);
  BattleStartedAction.Subscribe(this, &GAManager::BattleStartedReaction);
  BattleCompletedAction.Subscribe(this, &GAManager::BattleCompletedReaction);
}

void GAManager::OnDisable() {
  InitAction.Unsubscribe(this, &GAManager::InitReaction);
  GameOpenedAction.Unsubscribe(this, &GAManager::GameOpenedReaction);
  BattleStartedAction.Unsubscribe(this, &GAManager::BattleStartedReaction);
  BattleCompletedAction.Unsubscribe(this, &GAManager::BattleCompletedReaction);
}

void GAManager::InitReaction() {
  if (auto p = Progression()) p->Initialize();
}

// The counters are raised whether or not the service is there: they belong to the save.
void GAManager::GameOpenedReaction() {
  if (!dataSO) return;
  Data& data = dataSO->Data();
  data.SetTotalSessionCount(SaturatingAdd(data.TotalSessionCount(), 1));
  dataSO->RequestSave();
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
  data.SetBattleFinishedCount(SaturatingAdd(data.BattleFinishedCount(), 1));
  dataSO->RequestSave();
  if (auto p = Progression()) p->AddProgressionEvent(ProgressionStatus::Complete, {"level_complete", "level"}, data.BattleFinishedCount());
}

}  // namespace td
