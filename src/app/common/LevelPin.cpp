/*
 * Answers the show of any other battle level by setting the pinned level and publishing the show
 * again; without the option no pin exists.
 */
#include "app/common/LevelPin.h"

#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "world/World.h"

namespace td {

LevelPin::LevelPin(DataSO& dataSO, LevelType level) : dataSO(dataSO), level(level) {
  Listen(World::ShowLevelAction, &LevelPin::ShowLevelReaction);
}

void LevelPin::ShowLevelReaction(LevelType _levelType) {
  if (reshowing || _levelType == LevelType::Lobby || _levelType == level) return;
  reshowing = true;
  // Set before publishing, so that listeners to the second show find the pinned level in the data.
  dataSO.SetLevelType(level);
  World::ShowLevelAction.Publish(level);
  reshowing = false;
}

void InstallLevelPin(Engine& engine, DataSO& dataSO, std::optional<LevelType> level) {
  if (level) engine.Root()->AddChild("LevelPin")->AddComponent<LevelPin>(dataSO, *level);
}

}  // namespace td
