#include "fighters/HitVfxCtrl.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/anim/PlayableEffect.h"

namespace td {

HitVfxType HitVfxCtrl::HitVfxTypeFor(AnswerType answerType, bool lastHit) {
  if (!lastHit) return HitVfxType::Normal;
  if (answerType == AnswerType::X5) return HitVfxType::Fatality;
  if (answerType == AnswerType::X3) return HitVfxType::x3;
  return HitVfxType::Normal;
}

Node* HitVfxCtrl::CreateHitVfx(AnswerType _answerType, bool _lastHit) {
  const HitVfxType type = HitVfxTypeFor(_answerType, _lastHit);
  const HitVfxData* d = nullptr;
  for (const HitVfxData& entry : hitVfxs) {
    if (entry.HitVfxType == type) {
      d = &entry;
      break;
    }
  }
  Node* original = d ? d->HitVfxTemplate.Get() : nullptr;
  if (!original || !GetNode()) return nullptr;
  Engine& engine = GetEngine();
  const bool playedAtOnce = original->ActiveSelf();
  // At the top of the scene, so it stays where the blow landed while the limb moves on.
  Node* copy = engine.Clone(original, nullptr);
  if (!copy) return nullptr;
  copy->SetPositionAndRotation(GetNode()->Position(), Quat{});
  if (playedAtOnce) {
    // An active template's copy woke at the origin: start it again where it belongs.
    for (PlayableEffect* effect : copy->GetComponentsInChildren<PlayableEffect>()) effect->Play(false);
  } else {
    copy->SetActive(true);
  }
  engine.Destroy(copy, d->lifeTime_s);
  return copy;
}

}  // namespace td
