#pragma once
// The farm's animals: one at a time crosses the yard on a route drawn afresh, the first animal
// fastest, the second slower, all the others slowest, with a random pause between them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "world/IEnvironment.h"
#include "world/IMovers.h"

namespace td {

class Farm : public Component, public IEnvironment, public IMovers {
 public:
  inline static constexpr float kArrivalDistance = 0.1f;

  // Set by the scene.
  std::vector<Handle<Node>> animals;
  std::vector<Handle<Node>> routes;
  float highSpd = 3;
  float midSpd = 2;
  float lowSpd = 1;
  float minPeriod_s = 1;
  float maxPeriod_s = 3;

  void Set(bool _set) override;
  void Movers(std::vector<const Node*>& out) const override;

  // The pass under way, or the last one.
  int AnimalId() const { return animalId; }
  float Speed() const { return spd; }

 private:
  Routine FarmRoutine();
  float SpeedOf(int index) const { return index == 0 ? highSpd : index == 1 ? midSpd : lowSpd; }

  RoutineHandle farmRoutine;
  WaitForEndOfFrame wfef;
  Handle<Node> route;
  Handle<Node> animal;
  float spd = 0;
  int animalId = 0;
};

}  // namespace td
