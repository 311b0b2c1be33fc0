/*
 * Sends one train at a time down a straight track in a single endless sequence. Because the next
 * draw comes only after the current train is hidden and the pause is over, no list of busy trains
 * is needed. Set hides the whole pool first, since a stopped pass may have left its train showing.
 */
#include "world/Station.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "world/StraightDrive.h"

namespace td {

void Station::Set(bool _set) {
  StopRoutine(stationRoutine);
  stationRoutine = {};
  if (!_set) return;
  for (const Handle<Node>& train : trains)
    if (Node* t = train.Get()) t->SetActive(false);
  stationRoutine = StartRoutine(StationRoutine());
}

Routine Station::StationRoutine() {
  Engine& engine = GetEngine();
  Random& rng = engine.Rng();
  for (;;) {
    // The id is used directly as an index, so this relies on Range leaving out its upper bound: 4
    // routes must give 0 to 3.
    const int routeId = rng.Range(0, static_cast<int>(routes.size()));
    const int trainId = rng.Range(0, static_cast<int>(trains.size()));
    Node* r = routes.empty() ? nullptr : routes[static_cast<size_t>(routeId)].Get();
    const Handle<Node> train = trains.empty() ? nullptr : trains[static_cast<size_t>(trainId)].Get();
    // A lost train or an empty route costs one frame, then both are drawn again.
    if (!train || !r || r->ChildCount() == 0) {
      co_await wfef;  // nothing to send: look again next frame
      continue;
    }
    const Handle<Node> end = r->Child(r->ChildCount() - 1);
    drive::PlaceAt(*train.Get(), *r->Child(0));
    train->SetActive(true);
    for (;;) {
      Node* t = train.Get();
      const Node* e = end.Get();
      if (!t || !e || drive::Reached(*t, e->Position(), kArrivalDistance)) break;
      drive::Advance(*t, spd * static_cast<float>(engine.Clock().deltaTime));
      co_await wfef;
    }
    if (Node* t = train.Get()) t->SetActive(false);
    co_await WaitForSeconds{period_s};
  }
}

void Station::Movers(std::vector<const Node*>& out) const {
  for (const Handle<Node>& train : trains)
    if (const Node* t = train.Get()) out.push_back(t);
}

}  // namespace td
