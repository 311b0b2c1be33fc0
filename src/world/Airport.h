#pragma once
// The airport's airplane: it takes off along its route again and again, each pass from the same
// starting speed and faster every frame, with a pause between passes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"

namespace td {

class Airport : public Component, public IEnvironment, public IMovers {
 public:
  inline static constexpr float kArrivalDistance = 0.1f;
  inline static constexpr float kAcceleration = 5;  // units per second squared

  // Set by the scene.
  Handle<Node> airplane;
  float spd = 2;
  float period_s = 4;
  Handle<Node> route;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;
  // The airplane's speed in the pass under way, or of the last pass once it has arrived.
  float CurrentSpeed() const { return currSpd; }

 private:
  Routine AirportRoutine();

  RoutineHandle airportRoutine;
  WaitForEndOfFrame wfef;
  float currSpd = 0;
};

}  // namespace td
