#pragma once
// Sits on the root of one skin model: which skin it is and the animator that plays it.
#include "data/Enums.h"
#include "platform/Animator.h"
#include "platform/CloneMap.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace td {

class MeshCtrl : public ComponentOf<MeshCtrl> {
 public:
  MeshCtrl() = default;
  MeshCtrl(td::SkinType skin, Animator* animator) : skinType(skin), anim(animator) {}

  td::SkinType SkinType() const { return skinType; }
  Animator* Anim() const { return anim.Get(); }

  void RemapReferences(const CloneMap& map) override { anim = map.Map(anim); }

  // Editor data.
  td::SkinType skinType = td::SkinType::Sniper;
  Handle<Animator> anim;
};

}  // namespace td
