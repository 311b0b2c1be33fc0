/*
 * Sends one animal at a time from the first child of a route towards its last, then hides it and
 * waits a random time. Route and animal are drawn separately for each pass, so either may repeat.
 * Set stops the running routine before it starts a new one.
 */
#include "world/Farm.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "world/StraightDrive.h"

namespace td {

void Farm::Set(bool _set) {
  StopRoutine(farmRoutine);
  farmRoutine = {};
  if (!_set) return;
  // A run stopped midway leaves its animal visible, so all are hidden before a new start.
  for (const Handle<Node>& a : animals)
    if (Node* n = a.Get()) n->SetActive(false);
  farmRoutine = StartRoutine(FarmRoutine());
}

Routine Farm::FarmRoutine() {
  Engine& engine = GetEngine();
  Random& rng = engine.Rng();
  for (;;) {
    // Three routes give 0, 1 or 2. With an empty list the drawn index is never used.
    const int routeId = rng.Range(0, static_cast<int>(routes.size()));
    route = routes.empty() ? nullptr : routes[static_cast<size_t>(routeId)].Get();
    animalId = rng.Range(0, static_cast<int>(animals.size()));
    animal = animals.empty() ? nullptr : animals[static_cast<size_t>(animalId)].Get();
    spd = SpeedOf(animalId);
    Node* r = route.Get();
    if (!animal || !r || r->ChildCount() == 0) {
      co_await wfef;  // nothing to send: look again next frame
      continue;
    }
    const Handle<Node> end = r->Child(r->ChildCount() - 1);
    drive::PlaceAt(*animal.Get(), *r->Child(0));
    animal->SetActive(true);
    for (;;) {
      Node* a = animal.Get();
      const Node* e = end.Get();
      if (!a || !e || drive::Reached(*a, e->Position(), kArrivalDistance)) break;
      drive::Advance(*a, spd * static_cast<float>(engine.Clock().deltaTime));
      co_await wfef;
    }
    if (Node* a = animal.Get()) a->SetActive(false);
    co_await WaitForSeconds{rng.Range(minPeriod_s, maxPeriod_s)};
  }
}

void Farm::Movers(std::vector<const Node*>& out) const {
  for (const Handle<Node>& a : animals)
    if (const Node* n = a.Get()) out.push_back(n);
}

}  // namespace td
