/*
 * Runs three car roads, each as its own RunLane sequence over its own pool, route group and busy
 * list. The speed range and the two wait objects are shared by all three. Set stops the old
 * sequences before it resets and starts the lanes, so two sequences never drive one road.
 */
#include "world/Roof.h"

#include "platform/core/Node.h"

namespace td {

TrafficLane Roof::Lane(int index) {
  TrafficLane lane;
  // Index 0 and 1 pick their own road and anything else picks road 2; the three selections must
  // stay in step.
  lane.pool = index == 0 ? &cars_0 : index == 1 ? &cars_1 : &cars_2;
  lane.route = index == 0 ? &road_0 : index == 1 ? &road_1 : &road_2;
  lane.busyIds = index == 0 ? &busyCarsIds_0 : index == 1 ? &busyCarsIds_1 : &busyCarsIds_2;
  lane.minMoveSpd = &minMoveSpd;
  lane.maxMoveSpd = &maxMoveSpd;
  lane.wfef = &wfef;
  lane.wf_0p5_s = &wf_0p5_s;
  return lane;
}

Routine Roof::Road_0_Routine() { return RunLane(*this, Lane(0)); }
Routine Roof::Road_1_Routine() { return RunLane(*this, Lane(1)); }
Routine Roof::Road_2_Routine() { return RunLane(*this, Lane(2)); }

void Roof::Set(bool _set) {
  StopRoutine(road_0_routine);
  road_0_routine = {};
  StopRoutine(road_1_routine);
  road_1_routine = {};
  StopRoutine(road_2_routine);
  road_2_routine = {};
  if (!_set) return;
  // Clears the ids that a sequence stopped in mid-drive left marked as busy.
  Lane(0).Reset();
  road_0_routine = StartRoutine(Road_0_Routine());
  Lane(1).Reset();
  road_1_routine = StartRoutine(Road_1_Routine());
  Lane(2).Reset();
  road_2_routine = StartRoutine(Road_2_Routine());
}

void Roof::Movers(std::vector<const Node*>& out) const {
  for (const auto* pool : {&cars_0, &cars_1, &cars_2})
    for (const Handle<Node>& car : *pool)
      if (const Node* n = car.Get()) out.push_back(n);
}

}  // namespace td
