/*
 * Suspends coroutines: awaiting a nested Routine runs it at once, while the wait objects pass the
 * suspended handle to the Scheduler found in its RoutineState.
 */
#include "platform/time/Routine.h"

#include "platform/time/Scheduler.h"

namespace td {

bool Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  // The child needs the state before it first runs, since its own waits find the scheduler through
  // it.
  child.state = parent.promise().state;
  child.continuation = parent;
  handle_.resume();
  // A child that ended without waiting lets the parent go straight on.
  return !handle_.done();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  if (s) s->scheduler->WaitSeconds(s, h, seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  if (s) s->scheduler->WaitEndOfFrame(s, h);
}

void WaitForFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  if (s) s->scheduler->WaitFrame(s, h);
}

}  // namespace td
