#include "world/Mars.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "world/StraightDrive.h"

namespace td {

void Mars::Set(bool _set) {
  StopRoutine(roverRoutine);
  roverRoutine = {};
  if (!_set) return;
  if (Node* r = rover.Get()) r->SetActive(false);
  clockwiseDir = false;
  roverRoutine = StartRoutine(RoverRoutine());
}

void Mars::AimAt(Node& roverNode, const Node& _pt) {
  const Vec3 from = roverNode.Position(), to = _pt.Position();
  dir = {to.x - from.x, 0, to.z - from.z};
  // Straight above or below the corner there is no way to face: keep the heading.
  if (dir.Length() > 1e-6f) roverNode.SetRotation(Quat::LookRotation(dir, Vec3::Up()));
}

// Each leg runs inline rather than as a nested sequence: a leg then costs no allocation.
Routine Mars::RoverRoutine() {
  const GameClock& clock = GetEngine().Clock();
  Node* r = route.Get();
  while (!rover || !r || r->ChildCount() < 3) {
    co_await wfef;  // no rover or no triangle: look again next frame
    r = route.Get();
  }
  const Handle<Node> corners[3] = {r->Child(0), r->Child(1), r->Child(2)};
  drive::PlaceAt(*rover.Get(), *corners[0].Get());
  rover->SetActive(true);
  for (;;) {
    const int order[3] = {clockwiseDir ? 1 : 2, clockwiseDir ? 2 : 1, 0};
    for (int corner : order) {
      Node* rv = rover.Get();
      const Node* pt = corners[corner].Get();
      if (!rv || !pt) break;
      AimAt(*rv, *pt);
      for (;;) {
        rv = rover.Get();
        pt = corners[corner].Get();
        if (!rv || !pt || drive::Reached(*rv, pt->Position(), kArrivalDistance)) break;
        drive::Advance(*rv, spd * static_cast<float>(clock.deltaTime));
        co_await wfef;
      }
    }
    clockwiseDir = !clockwiseDir;
    co_await WaitForSeconds{period_s};
  }
}

void Mars::Movers(std::vector<const Node*>& out) const {
  if (const Node* r = rover.Get()) out.push_back(r);
}

}  // namespace td
