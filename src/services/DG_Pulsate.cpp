#include "services/DG_Pulsate.h"

#include "data/MotionPreference.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"

namespace td {

bool DG_Pulsate::Still() const { return motion && motion->Reduced(); }

// Starts from whatever size the node has now, so a pulse cut short carries on from there; a
// pulse stopped for reduced motion leaves the node at its own size.
void DG_Pulsate::Follow() {
  const bool want = !Still();
  if (want == pulsing_) return;
  pulsing_ = want;
  TweenSystem& tweens = GetEngine().Tweens();
  tweens.Kill(GetNode());
  if (want)
    tweens.Scale(GetNode(), scale, freq).SetLoops(kLoopForever, LoopType::Yoyo);
  else
    GetNode()->SetLocalScale({1, 1, 1});
}

void DG_Pulsate::OnEnable() {
  pulsing_ = false;
  Follow();
}

void DG_Pulsate::OnDisable() {
  GetEngine().Tweens().Kill(GetNode());
  pulsing_ = false;
}

void DG_Pulsate::Update() { Follow(); }

}  // namespace td
