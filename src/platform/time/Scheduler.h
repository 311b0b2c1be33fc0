#pragma once
// Owns every running sequence and wakes sleeping ones by time: a heap ordered by wake time keeps
// a frame cheap however many sequences wait.
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace td {

class Component;

struct RoutineState {
  Routine::Handle root;
  Routine::Handle current;  // the innermost frame, to resume on wake
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool running = false;
  bool stopped = false;
};

class Scheduler {
 public:
  explicit Scheduler(const double& gameTime) : now_(gameTime) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Prepare registers a sequence without running it, so that its owner knows it before its first
  // step (which may stop it); Launch runs that first step.
  RoutineHandle Prepare(Routine routine, Component* owner);
  void Launch(RoutineHandle handle);
  RoutineHandle Start(Routine routine, Component* owner) {
    RoutineHandle h = Prepare(std::move(routine), owner);
    Launch(h);
    return h;
  }
  void Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  size_t ActiveCount() const { return active_; }

  // Frame phases.
  void ResumeDue();         // seconds-waits that are over, and waits for one frame
  void ResumeEndOfFrame();  // after drawing

  // Called by the awaitables.
  void WaitSeconds(RoutineState* state, Routine::Handle h, double seconds);
  void WaitEndOfFrame(RoutineState* state, Routine::Handle h);
  void WaitFrame(RoutineState* state, Routine::Handle h);

 private:
  struct Wake {
    double time;
    uint64_t order;
    uint32_t slot;
    uint32_t generation;
  };
  struct Pending {
    uint32_t slot;
    uint32_t generation;
  };
  static bool Later(const Wake& a, const Wake& b) {
    return a.time > b.time || (a.time == b.time && a.order > b.order);
  }
  RoutineState* Lookup(uint32_t slot, uint32_t generation) const;
  void Resume(RoutineState* state);
  void Free(RoutineState* state);
  void ResumeList(std::vector<Pending>& taken);

  const double& now_;
  std::vector<std::unique_ptr<RoutineState>> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Wake> heap_;
  std::vector<Wake> deferred_;
  std::vector<Pending> nextFrame_, nextFrameSpare_;
  std::vector<Pending> endOfFrame_, endOfFrameSpare_;
  uint64_t order_ = 0;
  size_t active_ = 0;
};

}  // namespace td
