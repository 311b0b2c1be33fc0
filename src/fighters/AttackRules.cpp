/*
 * Stateless functions over the attack enumerations: a category maps to a run of consecutive
 * AttackType values from which a blow is drawn, and the rest derive the hurt, the mirrored limb
 * and the effect's limb. The ranges are written as numbers, so reordering AttackType means
 * changing them too.
 */
#include "fighters/AttackRules.h"

#include "platform/core/Random.h"

namespace td {

AttackRange AttackRangeOf(AttackCategoryType category) {
  switch (category) {
    case AttackCategoryType::Lh: return {0, 3};
    case AttackCategoryType::Rh: return {3, 3};
    case AttackCategoryType::Ll: return {6, 2};
    case AttackCategoryType::Rl: return {8, 3};
    case AttackCategoryType::Fatality: return {11, 5};
  }
  return {0, 3};
}

AttackType DrawAttack(AttackCategoryType category, Random& rng) {
  const AttackRange r = AttackRangeOf(category);
  // Range leaves out its upper bound, which is why first + count is passed as it is: Ll gives {6,
  // 2}, so Range(6, 8) draws 6 or 7.
  return static_cast<AttackType>(rng.Range(r.first, r.first + r.count));
}

AttackCategoryType DrawLimb(Random& rng) {
  return static_cast<AttackCategoryType>(rng.Range(static_cast<int>(AttackCategoryType::Lh),
                                                   static_cast<int>(AttackCategoryType::Rl) + 1));
}

HurtType HurtTypeOf(AttackType attack) {
  return EnumName(attack).find("High") != std::string_view::npos ? HurtType::Hurt_High : HurtType::Hurt_Mid;
}

AttackCategoryType MirrorCategory(AttackCategoryType category) {
  switch (category) {
    case AttackCategoryType::Lh: return AttackCategoryType::Rh;
    case AttackCategoryType::Rh: return AttackCategoryType::Lh;
    case AttackCategoryType::Ll: return AttackCategoryType::Rl;
    case AttackCategoryType::Rl: return AttackCategoryType::Ll;
    case AttackCategoryType::Fatality: return AttackCategoryType::Fatality;
  }
  return category;
}

AttackCategoryType FatalityLimb(AttackType attack) {
  return attack == AttackType::Fatality_Mid_UpwardThrust ? AttackCategoryType::Rh : AttackCategoryType::Rl;
}

}  // namespace td
