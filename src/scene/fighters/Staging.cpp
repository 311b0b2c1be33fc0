// The staging of the fight: camera and points of view, the stand points, both fighters with a
// model for every skin, and the hit-effect templates their spawners copy.
#include "fighters/Fighter.h"
#include "platform/core/Node.h"
#include "scene/fighters/FighterScene.h"
#include "scene/SceneParts.h"
#include "scene/fighters/StagingLayout.h"

namespace td {

namespace {

Node* StandPoint(Node* parent, const char* name, Vec3 position, float yaw) {
  Node* n = parent->AddChild(name);
  n->SetLocalPosition(position);
  n->SetLocalEulerAngles({0, yaw, 0});
  return n;
}

}  // namespace

void BuildStaging(SceneParts& parts) {
  using namespace layout;
  Node* staging = parts.game->AddChild("Staging");
  RegisterSkinPortraits(*parts.dataSO);
  BuildStagingCamera(parts, staging);

  Node* points = staging->AddChild("StandPoints");
  parts.lobbyPt = StandPoint(points, "LobbyPt", {0, 0, 0}, kLobbyYaw);
  parts.plBattlePt = StandPoint(points, "PlBattlePt", {-kBattleX, 0, 0}, kPlayerYaw);
  parts.plBattleKoPt = StandPoint(points, "PlBattleKoPt", {-kKnockOutX, 0, 0}, kPlayerYaw);
  parts.enBattlePt = StandPoint(points, "EnBattlePt", {kBattleX, 0, 0}, kEnemyYaw);
  parts.enBattleKoPt = StandPoint(points, "EnBattleKoPt", {kKnockOutX, 0, 0}, kEnemyYaw);

  const std::vector<HitVfxData> effects = BuildHitVfxTemplates(staging);
  const auto controller = BuildFighterController();
  Node* fighters = staging->AddChild("Fighters");
  parts.playerFighter = BuildFighter(fighters, true, parts.dataSO, controller, effects);
  parts.enemyFighter = BuildFighter(fighters, false, parts.dataSO, controller, effects);
}

}  // namespace td
