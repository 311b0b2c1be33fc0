/*
 * Runs the scene's builders in turn over one shared SceneParts. Each may read what earlier ones
 * left there, so moving a call can hand a builder null pointers.
 */
#include "scene/GameScene.h"

#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "scene/SceneParts.h"

namespace td {

Node* BuildGameScene(Engine& engine, DataSO& dataSO, SceneParts* partsOut) {
  SceneParts parts;
  parts.engine = &engine;
  parts.dataSO = &dataSO;
  parts.game = engine.Root()->AddChild("Game");
  BuildWorld(parts);
  BuildStaging(parts);
  BuildCanvas(parts);
  BuildBattleHud(parts);
  BuildHitImpact(parts);
  BuildPanels(parts);
  BuildBattleMessages(parts);
  BuildServices(parts);
  BuildSound(parts);
  BuildGameManager(parts);
  // Copied last, so the caller's copy includes the game manager.
  if (partsOut) *partsOut = parts;
  return parts.game;
}

}  // namespace td
