#include "platform/core/BackgroundTask.h"

namespace td {

// The page runs on one thread: work waits for the next frame's Poll instead.
struct BackgroundTask::Worker {};

bool BackgroundTask::ThreadsAvailable() { return false; }

BackgroundTask::BackgroundTask(bool /*useThread*/) : useThread_(false), worker_(std::make_unique<Worker>()) {}

BackgroundTask::~BackgroundTask() { Join(); }

void BackgroundTask::Launch(Function<void()> work) { deferred_ = std::move(work); }

void BackgroundTask::Join() {}

}  // namespace td
