#pragma once
// A hit-effect spawner on one limb of a skin model. When a blow of that limb lands it copies the
// effect for the attacker's grade to where the limb is, and lets the copy go after its lifetime.
#include <vector>

#include "data/Enums.h"
#include "data/HitVfxData.h"
#include "platform/core/Component.h"

namespace td {

class Node;

class HitVfxCtrl : public ComponentOf<HitVfxCtrl> {
 public:
  HitVfxCtrl() = default;
  HitVfxCtrl(td::AttackCategoryType limb, std::vector<HitVfxData> effects)
      : hitVfxs(std::move(effects)), attackCategoryType(limb), authoredAttackCategoryType(limb) {}

  // The limb it stands for now; a mirrored model swaps it (Fighter).
  td::AttackCategoryType AttackCategoryType() const { return attackCategoryType; }
  void SetAttackCategoryType(td::AttackCategoryType limb) { attackCategoryType = limb; }
  // The limb as the model was made, which every mirroring starts from.
  td::AttackCategoryType AuthoredAttackCategoryType() const { return authoredAttackCategoryType; }

  // Normal, except the last blow of an X3 (x3) or X5 (Fatality) attack. Returns the copy, or null
  // when the list has no effect of that type.
  Node* CreateHitVfx(AnswerType _answerType, bool _lastHit);
  static HitVfxType HitVfxTypeFor(AnswerType answerType, bool lastHit);

  // Editor data: one effect per HitVfxType.
  std::vector<HitVfxData> hitVfxs;

 private:
  td::AttackCategoryType attackCategoryType = td::AttackCategoryType::Lh;
  td::AttackCategoryType authoredAttackCategoryType = td::AttackCategoryType::Lh;
};

}  // namespace td
