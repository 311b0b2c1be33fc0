#pragma once
// The street's traffic: cars on two lanes, one car at a time on each, at random speeds.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"
#include "world/TrafficLane.h"

namespace td {

class Street : public Component, public IEnvironment, public IMovers {
 public:
  // Set by the scene.
  std::vector<Handle<Node>> cars_0;
  std::vector<Handle<Node>> cars_1;
  float minMoveSpd = 6;
  float maxMoveSpd = 10;
  Handle<Node> lane_0;  // route groups
  Handle<Node> lane_1;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;

 private:
  TrafficLane Lane(int index);
  Routine Lane_0_Routine();
  Routine FarLaneRoutine();

  RoutineHandle routine_0;
  RoutineHandle routine_1;
  std::vector<int> busyCarsIds_0;
  std::vector<int> busyCarsIds_1;
  WaitForEndOfFrame wfef;
  WaitForSeconds wf_0p5_s{0.5};
};

}  // namespace td
