#pragma once
// The level scenes and which one is shown. All of them live under the world's node for the whole
// run; showing one activates it and starts its environment, and hides and stops all others.
#include <optional>
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Level;

class World : public Component {
 public:
  static inline Channel<> InitWorldAction;
  static inline Channel<LevelType> ShowLevelAction;  // _levelType

  World();

  // Empty until the world has been asked to collect its levels.
  std::vector<Level*> Levels() const;
  // The first collected level whose node is active, if any: what the player sees.
  std::optional<LevelType> ShownLevelType() const;
  // The first collected level whose node is active, or null.
  Level* ShownLevel() const;

 private:
  void InitWorldReaction();
  void ShowLevelReaction(LevelType _levelType);

  std::vector<Handle<Level>> levels;
};

}  // namespace td
