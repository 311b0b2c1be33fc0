#pragma once
// The station's trains: one at a time, each pass a train and a track drawn afresh, then a pause.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"

namespace td {

class Station : public Component, public IEnvironment, public IMovers {
 public:
  inline static constexpr float kArrivalDistance = 1.0f;

  // Set by the scene.
  std::vector<Handle<Node>> trains;
  std::vector<Handle<Node>> routes;
  float spd = 12;
  float period_s = 3;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;

 private:
  Routine StationRoutine();

  RoutineHandle stationRoutine;
  WaitForEndOfFrame wfef;
};

}  // namespace td
