#pragma once
// The military camp: a convoy that drives past again and again, and a helicopter that flies its
// route back and forth, each with its own pause.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"

namespace td {

class Military : public Component, public IEnvironment, public IMovers {
 public:
  inline static constexpr float kArrivalDistance = 0.1f;

  // Set by the scene.
  Handle<Node> convoy;
  Handle<Node> convoyRoute;
  float convoyMoveSpd = 3;
  float convoyPeriod_s = 3;
  Handle<Node> helicopter;
  Handle<Node> helicopterRoute;  // flown in both directions
  float helicopterMoveSpd = 5;
  float helicopterPeriod_s = 2;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;

  // False: the next helicopter pass flies first to last way point; true: last to first.
  bool HelicopterDirLeft() const { return helicopterDirLeft; }

 private:
  Routine ConvoyRoutine();
  Routine HelicopterRoutine();

  RoutineHandle convoyRoutine;
  RoutineHandle helicopterRoutine;
  WaitForEndOfFrame wfef;
  bool helicopterDirLeft = false;
  Handle<Node> startPt;
  Handle<Node> endPt;
};

}  // namespace td
