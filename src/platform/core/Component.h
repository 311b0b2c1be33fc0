#pragma once
// Base of every behaviour on a node. The engine calls the hooks; see Engine for their order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace td {

class Node;
class Engine;
class CloneMap;
struct AnimationEvent;

class Component : public Tracked {
 public:
  Component() = default;
  // A copy (for Clone) starts life unattached: no node, no sequences, no hooks run yet.
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Node* GetNode() const { return node_; }
  Engine& GetEngine() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node active in the hierarchy, and its OnEnable has run.
  bool IsActiveAndEnabled() const { return live_; }

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A deep copy for Clone(); components that cannot be copied return null.
  virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
  // After a clone, points references into the template's subtree at the copy's.
  virtual void RemapReferences(const CloneMap&) {}

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class that does not override Update is left out of the frame's update pass after its first.
  virtual void Update() { updateless_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnAnimationEvent(const AnimationEvent&) {}

 private:
  friend class Engine;
  friend class Node;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool updateless_ = false;
  std::vector<RoutineHandle> routines_;
};

// Gives a copyable component its CloneComponent: class Foo : public ComponentOf<Foo> {...}.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace td
