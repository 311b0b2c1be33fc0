#pragma once
// The fixed tables of the fight: which attacks a limb throws, which hurt an attack causes, and
// how the limbs swap on a mirrored model.
#include "data/Enums.h"

namespace td {

class Random;

struct AttackRange {
  int first = 0;  // AttackType values first .. first + count - 1
  int count = 0;
};

AttackRange AttackRangeOf(AttackCategoryType category);
// One uniform draw from the category's range.
AttackType DrawAttack(AttackCategoryType category, Random& rng);
// One of Lh, Rh, Ll, Rl, uniformly.
AttackCategoryType DrawLimb(Random& rng);
// Hurt_High for an attack whose name says "High", Hurt_Mid otherwise.
HurtType HurtTypeOf(AttackType attack);
// Lh <-> Rh, Ll <-> Rl; Fatality stays.
AttackCategoryType MirrorCategory(AttackCategoryType category);
// The limb whose spawner shows a finishing attack's effect.
AttackCategoryType FatalityLimb(AttackType attack);

}  // namespace td
