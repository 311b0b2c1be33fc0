/*
 * Runs two car lanes, each a RunLane sequence with its own pool, route group and busy list. Set
 * stops both before it touches the pools, then resets each lane just before starting it.
 */
#include "world/Street.h"

#include "platform/core/Node.h"

namespace td {

// The result only points into this component, so the component must outlive a sequence that holds
// it.
TrafficLane Street::Lane(int index) {
  TrafficLane lane;
  lane.pool = index == 0 ? &cars_0 : &cars_1;
  lane.route = index == 0 ? &lane_0 : &lane_1;
  lane.busyIds = index == 0 ? &busyCarsIds_0 : &busyCarsIds_1;
  lane.minMoveSpd = &minMoveSpd;
  lane.maxMoveSpd = &maxMoveSpd;
  lane.wfef = &wfef;
  lane.wf_0p5_s = &wf_0p5_s;
  return lane;
}

Routine Street::Lane_0_Routine() { return RunLane(*this, Lane(0)); }
Routine Street::FarLaneRoutine() { return RunLane(*this, Lane(1)); }

// Stopping first makes a second show a clean restart: every car gone, both lanes from their pause.
void Street::Set(bool _set) {
  StopRoutine(routine_0);
  routine_0 = {};
  StopRoutine(routine_1);
  routine_1 = {};
  if (!_set) return;
  // Resetting before the start matters: a later reset could hide a car already launched.
  Lane(0).Reset();
  routine_0 = StartRoutine(Lane_0_Routine());
  Lane(1).Reset();
  routine_1 = StartRoutine(FarLaneRoutine());
}

void Street::Movers(std::vector<const Node*>& out) const {
  for (const auto* pool : {&cars_0, &cars_1})
    for (const Handle<Node>& car : *pool)
      if (const Node* n = car.Get()) out.push_back(n);
}

}  // namespace td
