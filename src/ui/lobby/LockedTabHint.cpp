/*
 * Turns its own presses on and off in Update from the state of the tab's button, and runs the hint
 * that a press starts. Rest is the common way back: on enabling, on disabling, when the time is up
 * and before a new hint.
 */
#include "ui/lobby/LockedTabHint.h"

#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace td {

void LockedTabHint::OnEnable() {
  // Taken once, before any shake, so that a shifted position never becomes the home.
  if (const Node* n = shakeObj.Get(); n && !homeKnown_) {
    homeX_ = n->LocalPosition().x;
    homeKnown_ = true;
  }
  Rest();
  Update();
}

void LockedTabHint::OnDisable() {
  Selectable::OnDisable();
  Rest();
}

// The padlock back in its place and the label gone, whatever was running.
void LockedTabHint::Rest() {
  shownLeft_s_ = 0;
  if (Node* n = shakeObj.Get()) {
    GetEngine().Tweens().Kill(n);
    Vec3 p = n->LocalPosition();
    if (homeKnown_) {
      p.x = homeX_;
      n->SetLocalPosition(p);
    }
  }
  if (Node* n = hintObj.Get()) {
    GetEngine().Tweens().Kill(n);
    n->SetLocalScale({1, 1, 1});
    n->SetActive(false);
  }
}

void LockedTabHint::Update() {
  const Button* tab = tabBtn.Get();
  interactable = tab && !tab->interactable;
  if (shownLeft_s_ <= 0) return;
  // Unscaled, so the label goes even while game time is slowed or stopped.
  shownLeft_s_ -= GetEngine().Clock().unscaledDeltaTime;
  if (shownLeft_s_ <= 0) Rest();
}

void LockedTabHint::OnPointerClick() {
  if (!IsPressable()) return;
  // A press during a running hint starts it over from rest.
  Rest();
  shownLeft_s_ = kShown_s;
  Node* label = hintObj.Get();
  if (label) label->SetActive(true);
  if (dataSO && dataSO->ReduceMotion()) return;

  TweenSystem& tweens = GetEngine().Tweens();
  if (label) {
    label->SetLocalScale({0.6f, 0.6f, 1});
    tweens.Scale(label, Vec3{1, 1, 1}, 0.14).SetEase(Ease::OutCubic);
  }
  if (Node* lock = shakeObj.Get()) {
    // Side to side, each swing a little smaller, ending where it began.
    TweenSequence shake = tweens.Sequence(lock);
    for (int i = 0; i < kShakeSteps; ++i) {
      const float side = i % 2 == 0 ? 1.0f : -1.0f;
      // Over 6 steps the reach falls from 14 by a sixth of that each time: +14, -11.7, +9.3, down
      // to -2.3, then home.
      const float reach = kShakeReach * static_cast<float>(kShakeSteps - i) / kShakeSteps;
      shake.Append(tweens.MoveLocalX(lock, homeX_ + side * reach, kShakeStep_s).SetEase(Ease::InOutQuad));
    }
    shake.Append(tweens.MoveLocalX(lock, homeX_, kShakeStep_s).SetEase(Ease::InOutQuad));
  }
}

}  // namespace td
