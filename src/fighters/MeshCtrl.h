#pragma once
// Sits on the root of one skin model: which skin it is and the animator that plays it.
#include "data/Enums.h"
#include "platform/anim/Animator.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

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
