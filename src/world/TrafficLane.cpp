/*
 * Drives one lane as an endless coroutine. RunLane keeps its own copy of the TrafficLane, but
 * reads pool, speeds and busy list through its pointers, so the owner's fields must stay alive
 * while it runs. The owner calls Reset before each start.
 */
#include "world/TrafficLane.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "world/StraightDrive.h"

namespace td {

namespace {
bool Busy(const std::vector<int>& busy, int id) { return std::find(busy.begin(), busy.end(), id) != busy.end(); }

// Null when the route node is gone; otherwise the node itself, or one of its children when routes
// are drawn.
Node* DrawRoute(Random& rng, const TrafficLane& lane) {
  Node* node = lane.route->Get();
  if (!node || !lane.drawsRoute) return node;
  return node->Child(static_cast<size_t>(rng.Range(0, static_cast<int>(node->ChildCount()))));
}
}  // namespace

void TrafficLane::Reset() const {
  for (const Handle<Node>& vehicle : *pool)
    if (Node* v = vehicle.Get()) v->SetActive(false);
  *busyIds = std::vector<int>();
  // With room for the whole pool, marking a vehicle as busy needs no reallocation.
  busyIds->reserve(pool->size());
}

Routine RunLane(Component& owner, TrafficLane lane) {
  Engine& engine = owner.GetEngine();
  Random& rng = engine.Rng();
  for (;;) {
    co_await *lane.wf_0p5_s;
    const Handle<Node> route = DrawRoute(rng, lane);
    const int poolSize = static_cast<int>(lane.pool->size());
    // A lane without a route, a way point or a vehicle has nothing to send: it keeps pausing.
    if (!route || route->ChildCount() == 0 || poolSize == 0) continue;
    int id = rng.Range(0, poolSize);
    // The wait follows the redraw, so an id is tested after the pause, right before its use.
    while (Busy(*lane.busyIds, id)) {
      id = rng.Range(0, poolSize);
      co_await *lane.wf_0p5_s;
    }
    // The route is checked again because its node may have gone during the waits above.
    const Node* start = route ? route->Child(0) : nullptr;
    const Handle<Node> vehicle = (*lane.pool)[static_cast<size_t>(id)];
    if (!start || !vehicle) continue;
    const Handle<Node> end = route->Child(route->ChildCount() - 1);
    drive::PlaceAt(*vehicle.Get(), *start);
    vehicle->SetActive(true);
    lane.busyIds->push_back(id);
    // Drawn once per launch, so the speed stays constant for the whole drive.
    const float speed = rng.Range(*lane.minMoveSpd, *lane.maxMoveSpd);
    for (;;) {
      Node* v = vehicle.Get();
      const Node* e = end.Get();
      if (!v || !e || drive::Reached(*v, e->Position(), TrafficLane::kArrivalDistance)) break;
      drive::Advance(*v, speed * static_cast<float>(engine.Clock().deltaTime));
      co_await *lane.wfef;
    }
    if (Node* v = vehicle.Get()) v->SetActive(false);
    // Done even if the vehicle was lost on the way, so its id does not stay busy.
    std::erase(*lane.busyIds, id);
  }
}

}  // namespace td
