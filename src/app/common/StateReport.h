#pragma once
// The driver's view of the game: the `state` sections that describe the panels, the battle, the
// level, the fighters and the camera. It reads the components through handles, so a part of the
// scene that is gone reads as absent instead of dangling.
#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"

namespace td {

class CamCtrl;
class DataSO;
class Driver;
class Engine;
class Fighter;
class GameManager;
class UICtrl;
class World;
struct SceneParts;

class StateReport {
 public:
  StateReport(Engine& engine, DataSO& dataSO, const SceneParts& parts);

  // Adds the five sections to the driver's `state`.
  void Install(Driver& driver) const;

  // Each panel type by name: whether its container is shown.
  nlohmann::json Panels() const;
  // Every battle-state property of DataSO by its name, enumerations by name.
  nlohmann::json Battle() const;
  // The name of the level shown, or null while none is.
  nlohmann::json Level() const;
  // "player" and "enemy": skin, shown, position, idle, knocked out, stunned.
  nlohmann::json Fighters() const;
  // Position, rotation and field of view of the main camera, and its point of view.
  nlohmann::json Camera() const;

 private:
  Engine& engine;
  DataSO& dataSO;
  Handle<UICtrl> uiCtrl;
  Handle<World> world;
  Handle<Fighter> playerFighter, enemyFighter;
  Handle<CamCtrl> camCtrl;
};

}  // namespace td
