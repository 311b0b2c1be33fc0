#pragma once
// The pier's traffic: boats on two lanes of water, one boat at a time on each. Each lane is one
// route.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"
#include "world/TrafficLane.h"

namespace td {

class Pier : public Component, public IEnvironment, public IMovers {
 public:
  // Set by the scene.
  std::vector<Handle<Node>> boats_0;
  std::vector<Handle<Node>> boats_1;
  float minMoveSpd = 2;
  float maxMoveSpd = 4;
  Handle<Node> lane_0;  // routes: their children are the way points
  Handle<Node> lane_1;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;

 private:
  TrafficLane Lane(int index);
  Routine Lane_0_Routine();
  Routine Lane_1_Routine();

  RoutineHandle lane_0_Routine;
  RoutineHandle lane_1_Routine;
  std::vector<int> busyBoatsIds_0;
  std::vector<int> busyBoatsIds_1;
  WaitForEndOfFrame wfef;
  WaitForSeconds wf_0p5_s{0.5};
};

}  // namespace td
