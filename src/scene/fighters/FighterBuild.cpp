// A fighter: its component, the mesh holder that moves and jumps, a model for every skin, and
// its combos (two, three and five blows).
#include "fighters/Fighter.h"
#include "fighters/MeshCtrl.h"
#include "platform/core/Node.h"
#include "scene/fighters/FighterScene.h"

namespace td {

Fighter* BuildFighter(Node* parent, bool isPlayer, DataSO* dataSO, const std::shared_ptr<const AnimatorController>& controller,
                      const std::vector<HitVfxData>& effects) {
  using C = AttackCategoryType;
  Node* node = parent->AddChild(isPlayer ? "PlayerFighter" : "EnemyFighter");
  Fighter* fighter = node->AddComponent<Fighter>();
  fighter->isPlayer = isPlayer;
  fighter->dataSO = dataSO;
  Node* holder = node->AddChild("MeshHolder");
  fighter->meshHolder = holder;
  for (int i = 0; i < EnumCount<SkinType>(); ++i) {
    Node* model = BuildFighterModel(holder, static_cast<SkinType>(i), controller, effects);
    fighter->meshes.emplace_back(model->GetComponent<MeshCtrl>());
  }
  fighter->combo_x2_v1 = {C::Lh, C::Rh};
  fighter->combo_x2_v2 = {C::Rh, C::Rl};
  fighter->combo_x2_v3 = {C::Lh, C::Ll};
  fighter->combo_x3_v1 = {C::Lh, C::Rh, C::Rl};
  fighter->combo_x3_v2 = {C::Rh, C::Lh, C::Ll};
  fighter->combo_x3_v3 = {C::Ll, C::Rh, C::Lh};
  fighter->combo_x5_v1 = {C::Lh, C::Rh, C::Lh, C::Rh, C::Rl};
  fighter->combo_x5_v2 = {C::Lh, C::Ll, C::Rh, C::Lh, C::Rl};
  return fighter;
}

}  // namespace td
