/*
 * Flies the airplane from the route's first child straight towards its last, hides it on arrival,
 * waits period_s and repeats. Set stops the previous routine before starting another, so two never
 * move the same plane.
 */
#include "world/Airport.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "world/StraightDrive.h"

namespace td {

void Airport::Set(bool _set) {
  StopRoutine(airportRoutine);
  airportRoutine = {};
  if (!_set) return;
  if (Node* a = airplane.Get()) a->SetActive(false);
  airportRoutine = StartRoutine(AirportRoutine());
}

Routine Airport::AirportRoutine() {
  const GameClock& clock = GetEngine().Clock();
  for (;;) {
    Node* r = route.Get();
    Node* a = airplane.Get();
    if (!a || !r || r->ChildCount() == 0) {
      co_await wfef;  // nothing to fly: look again next frame
      continue;
    }
    // Handles rather than pointers: either node may be destroyed between frames, which ends the
    // pass.
    const Handle<Node> plane = a;
    const Handle<Node> end = r->Child(r->ChildCount() - 1);
    drive::PlaceAt(*a, *r->Child(0));
    a->SetActive(true);
    currSpd = spd;
    for (;;) {
      Node* p = plane.Get();
      const Node* e = end.Get();
      if (!p || !e || drive::Reached(*p, e->Position(), kArrivalDistance)) break;
      const float dt = static_cast<float>(clock.deltaTime);
      // Moves first, then speeds up: at speed 2 with a 0.1 s frame it covers 0.2 and leaves at
      // 2.5.
      drive::Advance(*p, currSpd * dt);
      currSpd += kAcceleration * dt;
      co_await wfef;
    }
    if (Node* p = plane.Get()) p->SetActive(false);
    co_await WaitForSeconds{period_s};
  }
}

void Airport::Movers(std::vector<const Node*>& out) const {
  if (const Node* a = airplane.Get()) out.push_back(a);
}

}  // namespace td
