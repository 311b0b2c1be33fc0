/*
 * Start and Wait first finish earlier work, deferred through Poll and threaded through Join.
 */
#include "platform/core/BackgroundTask.h"

#include <utility>

namespace td {

void BackgroundTask::Start(Function<void()> work) {
  Wait();
  if (!work) return;
  running_ = true;
  if (useThread_)
    Launch(std::move(work));
  else
    deferred_ = std::move(work);
}

void BackgroundTask::Poll() {
  if (!deferred_) return;
  // Emptied before the call, so a nested Poll finds nothing to run.
  Function<void()> work = std::exchange(deferred_, {});
  work();
  running_ = false;
}

void BackgroundTask::Wait() {
  Poll();
  Join();
}

}  // namespace td
