/*
 * Ties a component's reactions, enabled state and routines to its node's engine. SetEnabled leaves
 * activation to the Engine, while routines run in its Scheduler and routines_ keeps their handles
 * for stopping.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace td {

Component::~Component() { LeaveReactions(); }

Engine& Component::GetEngine() const { return node_->GetEngine(); }

void Component::JoinReactions() {
  // joinedAs_ matches the front of reactions_, so its size is where joining resumes: with two of
  // three joined, only index 2 is added.
  for (size_t i = joinedAs_.size(); i < reactions_.size(); ++i) {
    const DeclaredReaction& r = reactions_[i];
    void* instance = r.bind(*this);
    r.join(r.channel, instance, r.op, true);
    joinedAs_.push_back(instance);
  }
}

void Component::LeaveReactions() {
  for (size_t i = 0; i < joinedAs_.size(); ++i) {
    const DeclaredReaction& r = reactions_[i];
    r.join(r.channel, joinedAs_[i], r.op, false);
  }
  // Makes a repeated call, such as the destructor's, do nothing.
  joinedAs_.clear();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_) return;
  Engine& e = GetEngine();
  e.MarkDirty();
  // Until the scene starts, or under an inactive node, only the flag and the dirty mark change.
  if (!e.SceneStarted() || !node_->ActiveInHierarchy()) return;
  if (enabled)
    e.EnableComponent(this);
  else
    e.DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only an enabled component on an active node may run one: deactivation is what stops them.
  if (!node_ || !enabled_ || !node_->ActiveInHierarchy()) return {};
  Scheduler& s = GetEngine().Routines();
  // Drops finished handles, so the list does not grow with every start.
  std::erase_if(routines_, [&s](RoutineHandle h) { return !s.IsRunning(h); });
  RoutineHandle h = s.Prepare(std::move(routine), this);
  if (!h.Valid()) return h;
  // Recorded before Launch, so StopRoutine can find the handle even while Launch is running.
  routines_.push_back(h);
  s.Launch(h);
  return h;
}

void Component::StopRoutine(RoutineHandle handle) {
  if (!node_) return;
  auto it = std::find(routines_.begin(), routines_.end(), handle);
  if (it == routines_.end()) return;
  routines_.erase(it);
  GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (!node_) return;
  Scheduler& s = GetEngine().Routines();
  // Stopping may run destructors that start or stop others: work on a copy.
  auto all = std::move(routines_);
  routines_.clear();
  for (RoutineHandle h : all) s.Stop(h);
}

}  // namespace td
