#pragma once
// The rover on Mars: it tours its triangle from corner 0 and back, the other way round each
// tour, and rests at corner 0 between tours. It is never hidden while the level is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"

namespace td {

class Mars : public Component, public IEnvironment, public IMovers {
 public:
  inline static constexpr float kArrivalDistance = 0.1f;

  // Set by the scene.
  Handle<Node> rover;
  Handle<Node> route;  // children 0, 1 and 2 are the corners
  float spd = 1.5f;
  float period_s = 2;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;

  // True: the next tour visits corners 1, 2, 0; false: 2, 1, 0.
  bool ClockwiseDir() const { return clockwiseDir; }

 private:
  Routine RoverRoutine();
  // Turns the rover to face the corner; the sequence then drives it there.
  void AimAt(Node& roverNode, const Node& _pt);

  RoutineHandle roverRoutine;
  WaitForEndOfFrame wfef;
  bool clockwiseDir = false;
  Vec3 dir{};
};

}  // namespace td
