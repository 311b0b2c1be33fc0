/*
 * Runs two endless sequences side by side: a one-way convoy pass and a helicopter pass that swaps
 * its ends each time. Set stops both, restores their starting state and starts them again. Each
 * sequence places its node on a way point, shows it, steps it once a frame, then hides it for the
 * pause. Nodes are looked up through their handles again after a wait, so one lost in mid-pass
 * ends that pass.
 */
#include "world/Military.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "world/StraightDrive.h"

namespace td {

void Military::Set(bool _set) {
  StopRoutine(convoyRoutine);
  convoyRoutine = {};
  StopRoutine(helicopterRoutine);
  helicopterRoutine = {};
  // Stopping ends here, so the hiding and the direction reset belong to a start alone.
  if (!_set) return;
  if (Node* c = convoy.Get()) c->SetActive(false);
  if (Node* h = helicopter.Get()) h->SetActive(false);
  helicopterDirLeft = false;
  convoyRoutine = StartRoutine(ConvoyRoutine());
  helicopterRoutine = StartRoutine(HelicopterRoutine());
}

Routine Military::ConvoyRoutine() {
  const GameClock& clock = GetEngine().Clock();
  for (;;) {
    Node* r = convoyRoute.Get();
    const Handle<Node> object = convoy;
    if (!object || !r || r->ChildCount() == 0) {
      co_await wfef;  // nothing to drive: look again next frame
      continue;
    }
    const Handle<Node> end = r->Child(r->ChildCount() - 1);
    drive::PlaceAt(*object.Get(), *r->Child(0));
    object->SetActive(true);
    for (;;) {
      Node* c = object.Get();
      const Node* e = end.Get();
      // Tested before each step, so a route with a single way point, where start and end coincide,
      // ends its pass without moving.
      if (!c || !e || drive::Reached(*c, e->Position(), kArrivalDistance)) break;
      drive::Advance(*c, convoyMoveSpd * static_cast<float>(clock.deltaTime));
      co_await wfef;
    }
    if (Node* c = object.Get()) c->SetActive(false);
    co_await WaitForSeconds{convoyPeriod_s};
  }
}

Routine Military::HelicopterRoutine() {
  const GameClock& clock = GetEngine().Clock();
  for (;;) {
    Node* r = helicopterRoute.Get();
    const Handle<Node> object = helicopter;
    if (!object || !r || r->ChildCount() == 0) {
      co_await wfef;  // nothing to fly: look again next frame
      continue;
    }
    const size_t last = r->ChildCount() - 1;
    // With 3 way points last is 2: false flies from child 0 to child 2, true from 2 to 0. Each
    // end's rotation must face the other end; one facing away makes Reached true at once.
    startPt = r->Child(helicopterDirLeft ? last : 0);
    endPt = r->Child(helicopterDirLeft ? 0 : last);
    drive::PlaceAt(*object.Get(), *startPt.Get());
    object->SetActive(true);
    for (;;) {
      Node* h = object.Get();
      const Node* e = endPt.Get();
      if (!h || !e || drive::Reached(*h, e->Position(), kArrivalDistance)) break;
      drive::Advance(*h, helicopterMoveSpd * static_cast<float>(clock.deltaTime));
      co_await wfef;
    }
    helicopterDirLeft = !helicopterDirLeft;
    if (Node* h = object.Get()) h->SetActive(false);
    co_await WaitForSeconds{helicopterPeriod_s};
  }
}

void Military::Movers(std::vector<const Node*>& out) const {
  if (const Node* c = convoy.Get()) out.push_back(c);
  if (const Node* h = helicopter.Get()) out.push_back(h);
}

}  // namespace td
