#pragma once
// One lane of passing vehicles, as Street, Roof and Pier run them: pause, draw a route and a free
// vehicle, drive it to the route's end, hide it, and again. The lane's state stays in the
// fields of the environment that owns it; the sequence only points at them.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace td {

class Component;
class Node;

struct TrafficLane {
  inline static constexpr float kArrivalDistance = 1.0f;

  const std::vector<Handle<Node>>* pool = nullptr;
  // A route group whose children are routes (a route is drawn each launch), or the one route.
  const Handle<Node>* route = nullptr;
  bool drawsRoute = true;
  std::vector<int>* busyIds = nullptr;
  const float* minMoveSpd = nullptr;
  const float* maxMoveSpd = nullptr;
  WaitForEndOfFrame* wfef = nullptr;
  WaitForSeconds* wf_0p5_s = nullptr;

  // Hides the pool and starts a new, empty busy list, room for every vehicle made up front.
  void Reset() const;
};

// The endless sequence of one lane, run by the environment that owns it.
Routine RunLane(Component& owner, TrafficLane lane);

}  // namespace td
