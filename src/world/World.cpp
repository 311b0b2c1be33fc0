#include "world/World.h"

#include "core/GameManager.h"
#include "platform/core/Node.h"
#include "world/Level.h"

namespace td {

World::World() {
  Listen(InitWorldAction, &World::InitWorldReaction);
  Listen(ShowLevelAction, &World::ShowLevelReaction);
}

// Collecting shows and hides nothing: the levels keep their authored states until the first show.
void World::InitWorldReaction() {
  levels.clear();
  for (Level* level : GetNode()->GetComponentsInChildren<Level>()) levels.emplace_back(level);
  GameManager::WorldLoadedAction.Publish();
}

// Each level is switched before its environment: a shown level is active before its environment
// starts sequences on it, and a hidden one inactive before its environment is stopped.
void World::ShowLevelReaction(LevelType _levelType) {
  for (const Handle<Level>& handle : levels) {
    Level* level = handle.Get();
    if (!level) continue;
    const bool match = level->LevelType() == _levelType;
    level->GetNode()->SetActive(match);
    if (Level* still = handle.Get()) still->SetEnvironment(match);
  }
}

std::vector<Level*> World::Levels() const {
  std::vector<Level*> out;
  for (const Handle<Level>& handle : levels)
    if (Level* level = handle.Get()) out.push_back(level);
  return out;
}

Level* World::ShownLevel() const {
  for (const Handle<Level>& handle : levels) {
    Level* level = handle.Get();
    if (level && level->GetNode()->ActiveInHierarchy()) return level;
  }
  return nullptr;
}

std::optional<LevelType> World::ShownLevelType() const {
  if (const Level* level = ShownLevel()) return level->LevelType();
  return std::nullopt;
}

}  // namespace td
