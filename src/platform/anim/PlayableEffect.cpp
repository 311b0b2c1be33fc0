#include "platform/anim/PlayableEffect.h"

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace td {

namespace {

// This effect first, then the others of its subtree in hierarchy order, each behind a handle in
// case starting one changes the scene.
std::vector<Handle<PlayableEffect>> Gather(PlayableEffect* self, bool withChildren) {
  std::vector<Handle<PlayableEffect>> all{Handle<PlayableEffect>(self)};
  if (!withChildren || !self->GetNode()) return all;
  for (PlayableEffect* e : self->GetNode()->GetComponentsInChildren<PlayableEffect>())
    if (e != self) all.emplace_back(e);
  return all;
}

}  // namespace

void PlayableEffect::Play(bool withChildren) {
  for (auto& h : Gather(this, withChildren))
    if (PlayableEffect* e = h.Get()) {
      ++e->playCount_;
      e->PlaySelf();
    }
}

void PlayableEffect::Stop(bool withChildren) {
  for (auto& h : Gather(this, withChildren))
    if (PlayableEffect* e = h.Get()) e->StopSelf();
}

}  // namespace td
