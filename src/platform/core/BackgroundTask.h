#pragma once
// Runs one piece of work away from the game thread where the platform has threads. Where it has
// none (the browser build without pthreads), the work runs instead on the first Poll after Start,
// which the owner calls once a frame: so it completes on the next frame. Either way the work must
// touch no game state and hand its results back through a ConcurrentQueue.
#include <atomic>
#include <functional>
#include <memory>

#include "platform/core/Function.h"

namespace td {

class BackgroundTask {
 public:
  static bool ThreadsAvailable();

  explicit BackgroundTask(bool useThread = ThreadsAvailable());
  ~BackgroundTask();  // waits for a thread still running; deferred work that never ran is dropped
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // One piece of work at a time: starting while one runs waits for it first.
  void Start(Function<void()> work);
  // Game thread, once a frame: runs deferred work.
  void Poll();
  // Until the work is over; deferred work runs now, on the calling thread.
  void Wait();
  // Started and not finished.
  bool Running() const { return running_; }
  bool UsesThread() const { return useThread_; }

 private:
  struct Worker;
  void Launch(Function<void()> work);  // per platform
  void Join();                              // per platform

  const bool useThread_;
  std::unique_ptr<Worker> worker_;
  Function<void()> deferred_;
  std::atomic<bool> running_{false};
};

}  // namespace td
