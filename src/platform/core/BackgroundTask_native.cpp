/*
 * Runs the work on a std::thread kept in Worker, which Join blocks on.
 */
#include <thread>

#include "platform/core/BackgroundTask.h"

namespace td {

struct BackgroundTask::Worker {
  std::thread thread;
};

bool BackgroundTask::ThreadsAvailable() { return true; }

BackgroundTask::BackgroundTask(bool useThread) : useThread_(useThread), worker_(std::make_unique<Worker>()) {}

BackgroundTask::~BackgroundTask() { Join(); }

void BackgroundTask::Launch(Function<void()> work) {
  // Assigning over a joinable std::thread terminates the program; the Wait in Start has joined the
  // previous one.
  worker_->thread = std::thread([this, work = std::move(work)] {
    work();
    running_ = false;
  });
}

void BackgroundTask::Join() {
  if (worker_->thread.joinable()) worker_->thread.join();
}

}  // namespace td
