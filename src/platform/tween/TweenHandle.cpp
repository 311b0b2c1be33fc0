/*
 * Carries each call on a handle to the pooled record it stands for. The slot and generation are
 * looked up afresh on every call, so once the record is no longer found the call does nothing, yet
 * setters still return the handle and the chain goes on.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace td {

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenRecord* r = system_ ? system_->Find(slot_, generation_) : nullptr) r->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (TweenRecord* r = system_ ? system_->Find(slot_, generation_) : nullptr) {
    r->loops = count < 0 ? kLoopForever : (count == 0 ? 1 : count);
    r->loopType = type;
    // Loops count towards TotalLength, so the system has to hear of the change.
    system_->LengthChanged(slot_);
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(double seconds) const {
  if (system_) system_->SetDelay(slot_, generation_, seconds);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(Function<void()> callback) const {
  if (TweenRecord* r = system_ ? system_->Find(slot_, generation_) : nullptr) r->onUpdate = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(Function<void()> callback) const {
  if (TweenRecord* r = system_ ? system_->Find(slot_, generation_) : nullptr) r->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill() const {
  if (system_) system_->KillHandle(slot_, generation_);
}

bool TweenHandle::IsActive() const {
  const TweenRecord* r = system_ ? system_->Find(slot_, generation_) : nullptr;
  // A lost target makes the handle inactive at once, even while its record is still found; a tween
  // made without a target skips that test.
  return r && (!r->hasTarget || r->target);
}

double TweenHandle::Duration() const {
  const TweenRecord* r = system_ ? system_->Find(slot_, generation_) : nullptr;
  if (!r) return 0;
  // A sequence keeps its length in span, not in duration.
  return r->kind == TweenKind::Sequence ? r->span : r->duration;
}

}  // namespace td
