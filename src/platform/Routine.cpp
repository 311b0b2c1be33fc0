/*
 * Links coroutines to the scheduler: awaiting a Routine runs the child at once and resumes the
 * parent when it ends, while the wait types hand their handle to the scheduler.
 */
#include "platform/Routine.h"

#include "platform/Scheduler.h"

namespace td {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A child passes control back to its parent; only the outermost routine, which has no
  // continuation, marks the shared state done.
  if (p.continuation) return p.continuation;
  if (p.state) p.state->done = true;
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  return handle_;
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
