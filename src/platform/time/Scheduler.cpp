#include "platform/time/Scheduler.h"

#include <algorithm>

namespace td {

namespace {
// Repeated sums of a 1/60 s step drift by far less than this; without the tolerance a 1 s wait
// could slip to the 61st frame.
constexpr double kWakeTolerance = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& s : slots_)
    if (s && s->root) s->root.destroy();
}

RoutineState* Scheduler::Lookup(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  RoutineState* s = slots_[slot].get();
  return (s && s->root && s->generation == generation) ? s : nullptr;
}

RoutineHandle Scheduler::Prepare(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<RoutineState>());
    slots_.back()->generation = 0;
  }
  RoutineState* s = slots_[slot].get();
  uint32_t generation = s->generation;
  *s = RoutineState{};
  s->root = h;
  s->current = h;
  s->scheduler = this;
  s->owner = owner;
  s->slot = slot;
  s->generation = generation;
  h.promise().state = s;
  ++active_;
  return {slot, generation};
}

void Scheduler::Launch(RoutineHandle handle) {
  if (RoutineState* s = Lookup(handle.slot, handle.generation); s && !s->running) Resume(s);
}

void Scheduler::Resume(RoutineState* s) {
  s->running = true;
  Routine::Handle h = s->current;
  h.resume();
  // A nested routine that ended hands over to the one waiting on it, and so on up.
  while (!s->stopped && h.done() && h.promise().continuation) {
    h = h.promise().continuation;
    s->current = h;
    h.resume();
  }
  s->running = false;
  if (s->stopped || s->root.done()) Free(s);
}

void Scheduler::Free(RoutineState* s) {
  if (!s->root) return;
  Routine::Handle root = s->root;
  s->root = {};
  s->current = {};
  ++s->generation;  // every queued wake of this sequence goes stale
  --active_;
  freeSlots_.push_back(s->slot);
  root.destroy();  // destroys the nested frames it awaits as well
}

void Scheduler::Stop(RoutineHandle handle) {
  RoutineState* s = Lookup(handle.slot, handle.generation);
  if (!s) return;
  if (s->running) {
    s->stopped = true;  // it is on the stack: it ends at its next wait
  } else {
    Free(s);
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const RoutineState* s = Lookup(handle.slot, handle.generation);
  return s && !s->stopped && !s->root.done();
}

void Scheduler::WaitSeconds(RoutineState* s, Routine::Handle h, double seconds) {
  s->current = h;
  if (s->stopped) return;
  heap_.push_back({now_ + seconds, order_++, s->slot, s->generation});
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::WaitEndOfFrame(RoutineState* s, Routine::Handle h) {
  s->current = h;
  if (s->stopped) return;
  endOfFrame_.push_back({s->slot, s->generation});
}

void Scheduler::WaitFrame(RoutineState* s, Routine::Handle h) {
  s->current = h;
  if (s->stopped) return;
  nextFrame_.push_back({s->slot, s->generation});
}

void Scheduler::ResumeList(std::vector<Pending>& taken) {
  for (const Pending& p : taken)
    if (RoutineState* s = Lookup(p.slot, p.generation)) Resume(s);
  taken.clear();
}

void Scheduler::ResumeDue() {
  // Waits begun during this phase belong to the next frame: take the lists before resuming.
  nextFrameSpare_.clear();
  std::swap(nextFrame_, nextFrameSpare_);
  const uint64_t phaseStart = order_;
  const double due = now_ + kWakeTolerance;
  while (!heap_.empty() && heap_.front().time <= due) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Wake w = heap_.back();
    heap_.pop_back();
    if (w.order >= phaseStart) {
      deferred_.push_back(w);  // began waiting during this phase: never resumes in the same one
      continue;
    }
    if (RoutineState* s = Lookup(w.slot, w.generation)) Resume(s);
  }
  for (const Wake& w : deferred_) {
    heap_.push_back(w);
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  deferred_.clear();
  ResumeList(nextFrameSpare_);
}

void Scheduler::ResumeEndOfFrame() {
  endOfFrameSpare_.clear();
  std::swap(endOfFrame_, endOfFrameSpare_);
  ResumeList(endOfFrameSpare_);
}

}  // namespace td
