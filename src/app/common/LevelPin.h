#pragma once
// The --level debug option: every battle is fought on the one level named, so that a level can be
// looked at on demand. The lobby stays the lobby.
#include <optional>

#include "data/Enums.h"
#include "platform/core/Component.h"

namespace td {

class DataSO;
class Engine;

class LevelPin : public Component {
 public:
  LevelPin(DataSO& dataSO, LevelType level);

 private:
  // Hears the show after the world has shown the drawn level, and shows the pinned one instead.
  void ShowLevelReaction(LevelType _levelType);

  DataSO& dataSO;
  LevelType level;
  bool reshowing = false;
};

// Adds the pin to the scene when the option asks for one; call before the scene starts, after the
// world is built, so that it hears each show after the world.
void InstallLevelPin(Engine& engine, DataSO& dataSO, std::optional<LevelType> level);

}  // namespace td
