#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/HierarchyOrder.h"

namespace td {

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(live_.begin(), live_.end(), animator) == live_.end()) live_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) { std::erase(live_, animator); }

void AnimatorSystem::Advance(double scaledDt) {
  if (advancing_ || live_.empty() || !(scaledDt > 0)) return;
  advancing_ = true;
  // The scene may have been reordered since the last frame; a sorted list costs one comparison
  // per animator to check.
  SortByHierarchy(live_.data(), live_.data() + live_.size());
  batch_.assign(live_.begin(), live_.end());
  for (const Handle<Animator>& h : batch_)
    if (Animator* a = h.Get(); a && a->IsActiveAndEnabled()) a->Advance(scaledDt);
  batch_.clear();
  advancing_ = false;
}

}  // namespace td
