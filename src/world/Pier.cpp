/*
 * Runs two independent boat lanes through the shared RunLane sequence. Lane gathers pointers to
 * this component's fields, so a speed range changed while running counts from the next launch.
 */
#include "world/Pier.h"

#include "platform/core/Node.h"

namespace td {

TrafficLane Pier::Lane(int index) {
  TrafficLane lane;
  lane.pool = index == 0 ? &boats_0 : &boats_1;
  lane.route = index == 0 ? &lane_0 : &lane_1;
  // The route handle is itself the route, so its children are way points and not routes to draw
  // from.
  lane.drawsRoute = false;
  lane.busyIds = index == 0 ? &busyBoatsIds_0 : &busyBoatsIds_1;
  lane.minMoveSpd = &minMoveSpd;
  lane.maxMoveSpd = &maxMoveSpd;
  lane.wfef = &wfef;
  lane.wf_0p5_s = &wf_0p5_s;
  return lane;
}

Routine Pier::Lane_0_Routine() { return RunLane(*this, Lane(0)); }
Routine Pier::Lane_1_Routine() { return RunLane(*this, Lane(1)); }

void Pier::Set(bool _set) {
  StopRoutine(lane_0_Routine);
  lane_0_Routine = {};
  StopRoutine(lane_1_Routine);
  lane_1_Routine = {};
  if (!_set) return;
  // A stop in mid-drive skips the erase at the end of RunLane. Without this reset a one-boat lane
  // would find its boat busy for good.
  Lane(0).Reset();
  lane_0_Routine = StartRoutine(Lane_0_Routine());
  Lane(1).Reset();
  lane_1_Routine = StartRoutine(Lane_1_Routine());
}

void Pier::Movers(std::vector<const Node*>& out) const {
  for (const auto* pool : {&boats_0, &boats_1})
    for (const Handle<Node>& boat : *pool)
      if (const Node* n = boat.Get()) out.push_back(n);
}

}  // namespace td
