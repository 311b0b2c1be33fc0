#include "services/DG_Pulsate.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace td {

// Starts from whatever size the node has now, so a pulse cut short carries on from there.
void DG_Pulsate::OnEnable() {
  GetEngine().Tweens().Scale(GetNode(), scale, freq).SetLoops(kLoopForever, LoopType::Yoyo);
}

void DG_Pulsate::OnDisable() { GetEngine().Tweens().Kill(GetNode()); }

}  // namespace td
