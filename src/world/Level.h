#pragma once
// One level scene: which level type it is, and the switch of its environment.
#include "data/Enums.h"
#include "platform/core/Component.h"

namespace td {

class Level : public Component {
 public:
  // Set by the scene, never changed by code.
  td::LevelType levelType = td::LevelType::Lobby;

  td::LevelType LevelType() const { return levelType; }
  // Starts or stops the environment on the level's own node; a level without one does nothing.
  void SetEnvironment(bool _set);
};

}  // namespace td
