#pragma once
// The animator of one character model: parameters, the state machine of a shared controller, the
// pose it writes onto the model's nodes, and the clip events it raises. Events reach every live
// component on the animator's node through OnAnimationEvent, headless too: the battle's timing
// comes from them.
//
// Each frame, after the tweens: try the transitions (from any state first, then the current
// state's, in the order described; one at a time), play the current state on by the frame's game
// time times its speed, write the pose, raise the events passed in time order. An exit time inside
// the frame splits it there, so a long frame plays the next state for the rest of it. Parameters
// set by an event handler count from the next try of the transitions.
//
// A blend is a crossfade from the state left (or, when cut short, from the pose shown at that
// moment); only the state entered raises events.
//
// Driven nodes are found by name under the animator's node when it first starts (or on Rebind);
// the transform each had then is its rest pose, which channels the current clip leaves alone go
// back to. A clone shares the controller and the rest pose and drives the clone's own nodes.
// Switched off and on again, an animator starts over as after Reset(), unless told to keep its
// state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorSystem.h"

namespace td {

class Node;

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  // A copy starts afresh in the entry state with default parameters.
  Animator(const Animator& other);
  Animator& operator=(const Animator&) = delete;

  // Sets the parameters to their defaults and, if the animator is running, starts over.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  // Parameters. A name the controller does not have, or of another kind, is reported once on the
  // log and changes nothing; reading it gives false or 0.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  // Stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  // Every parameter in declaration order, for the driver: a bool or a set trigger reads as 1.
  size_t ParameterCount() const { return values_.size(); }
  const AnimatorParameter& ParameterAt(size_t index) const;
  int ParameterValue(size_t index) const { return index < values_.size() ? values_[index] : 0; }

  // Back to the initial state: the entry state from its start, parameters at their defaults,
  // triggers cleared, no blend, and the entry clip's first pose written at once.
  void Reset();
  // Finds the driven nodes by name again (the rest pose of nodes already known stays), then Reset.
  void Rebind();
  // Jumps into a state without a blend; false (and a log entry) for a state the controller lacks.
  bool Play(std::string_view state, float normalizedTime = 0);

  // What is playing, for the driver and tests. Without a controller the name is empty.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state && current_.state >= 0; }
  // The current state's time over its clip's length: past 1 a loop counts its passes, a clip that
  // does not loop holds its last pose. A state without motion reads 1.
  float NormalizedTime() const;
  double StateTime() const { return current_.time; }
  bool IsInTransition() const { return blendSource_ != BlendSource::None; }
  bool IsMirrored() const;

  // A multiplier on the game time every state plays by.
  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  bool KeepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // The node a clip's track named so drives, once bound; null otherwise.
  Node* BoundNode(std::string_view trackNode) const;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class AnimatorSystem;
  struct Playhead {
    int state = -1;
    double time = 0;
  };
  enum class BlendSource : uint8_t { None, State, Pose };

  void Advance(double dt);
  void Begin(bool resetParameters);
  void Bind(bool keepRest);
  void ResetParameters();
  void SetValue(int index, int value);
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  void Warn(const std::string& key, const std::string& text) const;
  bool MirroredNow(const AnimatorState& state) const;
  double StateSpeed(int state) const;
  bool CanTake(const AnimatorTransition& t) const;
  bool ExitReached(const AnimatorTransition& t) const;
  int FindTransition() const;
  void TakeTransition(int index);
  double SecondsToExit(double& exitStateTime) const;
  void SamplePose(const Playhead& at, std::vector<LocalTransform>& out) const;
  void ApplyPose();
  bool DeliverEvents(uint64_t generation);

  // Settings and binding: what a clone copies.
  std::shared_ptr<const AnimatorController> controller_;
  float speed_ = 1;
  bool keepStateOnDisable_ = false;
  bool bound_ = false;
  std::vector<Handle<Node>> bindings_;  // per pose slot
  std::vector<LocalTransform> rest_;
  std::vector<char> restTaken_;

  // Running state: a clone starts its own.
  std::vector<int> values_;
  uint64_t valuesVersion_ = 0;  // moves on whenever a parameter's value changes
  mutable uint64_t settledVersion_ = ~uint64_t{0};
  mutable int settledState_ = -2;  // the state and parameters of the last search that found nothing
  Playhead current_, previous_;
  BlendSource blendSource_ = BlendSource::None;
  double blendElapsed_ = 0, blendDuration_ = 0;
  bool begun_ = false;
  bool restartOnEnable_ = false;
  bool advancing_ = false;
  uint64_t generation_ = 0;  // moves on at every reset, jump or new controller
  std::vector<LocalTransform> pose_, blendPose_, output_;
  std::vector<const AnimationEvent*> events_;
  mutable std::vector<std::string> warned_;
};

}  // namespace td
