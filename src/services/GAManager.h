#pragma once
// The progression analytics service: reports the game's opening and the start and end of every
// battle, numbered by counters kept in the save data.
#include <memory>

#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class DataSO;
class LocalServices;
class ProgressionAnalyticsBackend;

class GAManager : public Component {
 public:
  static inline Channel<> InitAction;
  static inline Channel<> GameOpenedAction;
  static inline Channel<> BattleStartedAction;
  static inline Channel<> BattleCompletedAction;

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<LocalServices> services;

  GAManager();

 private:
  void InitReaction();
  void GameOpenedReaction();
  void BattleStartedReaction();
  void BattleCompletedReaction();
  std::shared_ptr<ProgressionAnalyticsBackend> Progression() const;
};

}  // namespace td
