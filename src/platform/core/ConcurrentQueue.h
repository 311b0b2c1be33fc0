#pragma once
// A queue that any thread may push to and one thread drains: how work done elsewhere hands its
// results back to the game thread.
#include <mutex>
#include <utility>
#include <vector>

namespace td {

template <class T>
class ConcurrentQueue {
 public:
  void Push(T value) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(value));
  }
  // Everything pushed so far, oldest first; the queue is left empty.
  std::vector<T> Drain() {
    std::lock_guard lock(mutex_);
    return std::exchange(items_, {});
  }
  bool Empty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<T> items_;
};

}  // namespace td
