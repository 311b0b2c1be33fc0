#pragma once
// Base of every behaviour on a node. The engine calls the hooks; see Engine for their order.
//
// How to write one, by example. tests/platform/core/ExampleComponentTest.cpp builds and runs this very
// code, and fails when the two copies part.
//
//   // A count shown on a label: raised over a channel, zeroed by a button.
//   class Tally : public ComponentOf<Tally> {  // ComponentOf: Clone() can copy it
//    public:
//     // A channel is a static member of the class that reacts to it; anyone may publish into it.
//     static inline Channel<int> AddAction;  // _amount
//
//     // Wired by the scene, as an editor would. A reference to another node or component is a
//     // Handle: once the target is destroyed it reads as null instead of dangling.
//     Handle<Text> countTxt;
//     Handle<Button> resetBtn;
//
//     // Declared once. Each time the component becomes active its reactions join their
//     // channels in this order, just before OnEnable; they leave just before OnDisable.
//     Tally() { Listen(AddAction, &Tally::AddReaction); }
//
//     void Start() override {
//       if (Button* b = resetBtn.Get()) {
//         // A clone's button comes with the template's listener, already re-pointed at the clone.
//         b->onClick.RemoveAllListeners();
//         b->onClick.AddListener(this, &Tally::OnResetClicked);
//       }
//     }
//     // A copy made by Clone() points into its own subtree, not into the template's.
//     void RemapReferences(const CloneMap& map) override {
//       countTxt = map.Map(countTxt);
//       resetBtn = map.Map(resetBtn);
//     }
//     // No Update: after its first frame the class is left out of the frame's update pass.
//
//     int Count() const { return count; }
//
//    private:
//     void AddReaction(int _amount) { Show(count + _amount); }
//     void OnResetClicked() { Show(0); }
//     void Show(int value) {
//       count = value;
//       if (Text* t = countTxt.Get()) t->text = std::to_string(count);
//     }
//
//     int count = 0;
//   };
//
//   // The scene builds it, sets its fields and names its controls for the driver and tests.
//   Tally* BuildTally(Engine& engine, Node* parent) {
//     Node* node = parent->AddChild("Tally");
//     Tally* tally = node->AddComponent<Tally>();
//     tally->countTxt = node->AddChild("countTxt")->AddComponent<Text>();
//     tally->resetBtn = node->AddChild("resetBtn")->AddComponent<Button>();
//     engine.Controls().Register("Tally.resetBtn", tally->resetBtn.Get());
//     return tally;
//   }
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Channel.h"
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
  // A copy (for Clone) starts life unattached: no node, no sequences, no hooks run yet. It keeps
  // the declared reactions, which bind to whichever instance is becoming active.
  Component(const Component& other)
      : Tracked(other), enabled_(other.enabled_), reactions_(other.reactions_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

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

 protected:
  // Declares a reaction once, in the constructor: it joins the channel each time the component
  // becomes active, just before OnEnable, and leaves it each time it stops, just before
  // OnDisable, in the order declared. Declaring the same pair again changes nothing.
  template <class C, class... Args>
  void Listen(Channel<Args...>& channel, void (C::*op)(Args...));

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

  // One declared (channel, operation) pair, kept without an instance so that a copy binds its own.
  struct DeclaredReaction {
    static constexpr size_t kOpSize = 2 * sizeof(void*);
    void* channel;
    unsigned char op[kOpSize];
    void* (*bind)(Component&);  // this component as the operation's class sees it
    void (*join)(void* channel, void* instance, const unsigned char* op, bool join);
    bool SameAs(const DeclaredReaction& o) const {
      return channel == o.channel && bind == o.bind && join == o.join && std::memcmp(op, o.op, kOpSize) == 0;
    }
  };
  // Joins the declared reactions not yet on their channels; leaves all of them.
  void JoinReactions();
  void LeaveReactions();
  std::vector<DeclaredReaction> reactions_;
  // The instance each joined reaction went in as, in declared order: what leaving must name,
  // even from the destructor, when the derived part is gone.
  std::vector<void*> joinedAs_;
};

template <class C, class... Args>
void Component::Listen(Channel<Args...>& channel, void (C::*op)(Args...)) {
  static_assert(std::is_base_of_v<Component, C>);
  using Op = void (C::*)(Args...);
  static_assert(sizeof(Op) <= DeclaredReaction::kOpSize);
  DeclaredReaction r{};
  r.channel = &channel;
  std::memcpy(r.op, &op, sizeof(op));
  r.bind = [](Component& self) -> void* { return static_cast<C*>(&self); };
  r.join = [](void* ch, void* instance, const unsigned char* raw, bool join) {
    Op f;
    std::memcpy(&f, raw, sizeof(f));
    auto& target = *static_cast<Channel<Args...>*>(ch);
    if (join)
      target.Subscribe(static_cast<C*>(instance), f);
    else
      target.Unsubscribe(static_cast<C*>(instance), f);
  };
  for (const DeclaredReaction& d : reactions_)
    if (d.SameAs(r)) return;
  reactions_.push_back(r);
  if (live_) JoinReactions();
}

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
