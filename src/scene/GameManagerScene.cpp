// The game manager's node, wired to the stand points and message effects the other builders made.
#include "core/GameManager.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleSystem.h"
#include "scene/SceneParts.h"

namespace td {

namespace {
std::vector<Handle<ParticleSystem>> Handles(const std::vector<ParticleSystem*>& effects) {
  return {effects.begin(), effects.end()};
}
}  // namespace

void BuildGameManager(SceneParts& parts) {
  // Last in the scene: its first frame, which starts the run, comes after every other one's.
  Node* node = parts.game->AddChild("GameManager");
  auto* gm = node->AddComponent<GameManager>();
  gm->dataSO = parts.dataSO;
  gm->lobbyPt = parts.lobbyPt;
  gm->pl_battle_Pt = parts.plBattlePt;
  gm->pl_battle_KO_Pt = parts.plBattleKoPt;
  gm->en_battle_Pt = parts.enBattlePt;
  gm->en_battle_KO_Pt = parts.enBattleKoPt;
  gm->pl_block_ps = parts.plBlockPs;
  gm->en_block_ps = parts.enBlockPs;
  gm->yellow_ps = Handles(parts.yellowPs);
  gm->red_ps = Handles(parts.redPs);
  gm->fatalitySparksPs = parts.fatalitySparksPs;
  gm->round_ps = Handles(parts.roundPs);
  gm->fight_ps = parts.fightPs;
  gm->ko_ps = parts.koPs;
  gm->timeout_ps = parts.timeoutPs;
  parts.gameManager = gm;
}

}  // namespace td
