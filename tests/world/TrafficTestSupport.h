#pragma once
// A bare engine with one level node for an environment, and movers that log every show and hide
// with the game time and where they were, so that launches, arrivals and pauses can be read off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFrame.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace td::traffictest {

struct Switch {
  double t;
  bool shown;
  Vec3 pos;
};

// On a mover: its shows and hides in order.
class SwitchLog : public Component {
 public:
  std::vector<Switch> switches;
  void OnEnable() override { switches.push_back({GetEngine().Clock().time, true, GetNode()->Position()}); }
  void OnDisable() override { switches.push_back({GetEngine().Clock().time, false, GetNode()->Position()}); }
  int Shows() const {
    int n = 0;
    for (const Switch& s : switches) n += s.shown;
    return n;
  }
};

struct Rig {
  Engine engine;
  Node* level = engine.Root()->AddChild("Level");

  Node* Mover(const std::string& name) {
    Node* n = level->AddChild(name);
    n->AddComponent<SwitchLog>();
    n->SetActive(false);
    return n;
  }
  static SwitchLog& Log(const Node* mover) { return *mover->GetComponent<SwitchLog>(); }
  // A route of way points at these places, the first heading at the last (or along +x if alone).
  Node* Route(Node* parent, const std::string& name, std::vector<Vec3> points) {
    Node* route = (parent ? parent : level)->AddChild(name);
    for (size_t i = 0; i < points.size(); ++i) {
      Node* p = route->AddChild("Pt_" + std::to_string(i));
      const Vec3 ahead = points.size() > 1 ? points.back() - points.front() : Vec3::Right();
      p->SetPositionAndRotation(points[i], Quat::LookRotation(i + 1 == points.size() && i > 0 ? -ahead : ahead));
    }
    return route;
  }
  void Start() { engine.StartScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // Runs frames until the check holds (true) or the limit passes (false).
  template <class F>
  bool FramesUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }
  double Now() const { return engine.Clock().time; }
};

}  // namespace td::traffictest
