#pragma once
// The traffic seen from the roof: cars on three roads far below, one car at a time on each.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"
#include "world/TrafficLane.h"

namespace td {

class Roof : public Component, public IEnvironment, public IMovers {
 public:
  // Set by the scene.
  std::vector<Handle<Node>> cars_0;
  std::vector<Handle<Node>> cars_1;
  std::vector<Handle<Node>> cars_2;
  float minMoveSpd = 6;
  float maxMoveSpd = 10;
  Handle<Node> road_0;  // route groups
  Handle<Node> road_1;
  Handle<Node> road_2;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;

 private:
  TrafficLane Lane(int index);
  Routine Road_0_Routine();
  Routine Road_1_Routine();
  Routine Road_2_Routine();

  RoutineHandle road_0_routine;
  RoutineHandle road_1_routine;
  RoutineHandle road_2_routine;
  std::vector<int> busyCarsIds_0;
  std::vector<int> busyCarsIds_1;
  std::vector<int> busyCarsIds_2;
  WaitForEndOfFrame wfef;
  WaitForSeconds wf_0p5_s{0.5};
};

}  // namespace td
