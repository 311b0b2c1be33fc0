/*
 * Each clip event arrives by name in OnAnimationEvent, is matched against four known names and
 * goes on to the same-named method of the Fighter that Start found above the node. An event with
 * another name is dropped, and without a fighter the forwarding methods do nothing.
 */
#include "fighters/AnimCtrl.h"

#include <string_view>

#include "fighters/Fighter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/anim/AnimationEvent.h"

namespace td {

void AnimCtrl::Start() {
  fighter = GetNode()->GetComponentInParent<Fighter>();
  if (!fighter) GetEngine().Log().Info("anim not found in parent!");
}

void AnimCtrl::OnAnimationEvent(const AnimationEvent& e) {
  const std::string_view name = e.name;
  if (name == "AE_BlockTrigger")
    AE_BlockTrigger();
  else if (name == "AE_Hit")
    AE_Hit();
  else if (name == "AE_AllowNextAttack")
    AE_AllowNextAttack();
  else if (name == "AE_Unhurt")
    AE_Unhurt();
}

void AnimCtrl::AE_BlockTrigger() {
  if (Fighter* f = fighter.Get()) f->AE_BlockTrigger();
}
void AnimCtrl::AE_Hit() {
  if (Fighter* f = fighter.Get()) f->AE_Hit();
}
void AnimCtrl::AE_AllowNextAttack() {
  if (Fighter* f = fighter.Get()) f->AE_AllowNextAttack();
}
void AnimCtrl::AE_Unhurt() {
  if (Fighter* f = fighter.Get()) f->AE_Unhurt();
}

}  // namespace td
