#pragma once
// Sits beside a model's animator and hands the clips' events on to the fighter above it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Fighter;

class AnimCtrl : public ComponentOf<AnimCtrl> {
 public:
  // The fighter the events reach; null before the first frame or without one above.
  Fighter* GetFighter() const { return fighter.Get(); }

  void Start() override;
  void OnAnimationEvent(const AnimationEvent& e) override;

 private:
  void AE_BlockTrigger();
  void AE_Hit();
  void AE_AllowNextAttack();
  void AE_Unhurt();

  Handle<Fighter> fighter;
};

}  // namespace td
