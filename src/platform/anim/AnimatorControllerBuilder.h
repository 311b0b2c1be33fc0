#pragma once
// Describes an animator's state machine in readable code, for the authored scene:
//
//   AnimatorControllerBuilder b("Fighter");
//   b.Bool("isMirrored").Int("idleId").Trigger("trg_idle").Int("attackId").Trigger("trg_attack");
//   b.State("Idle_Lobby", idleLobby).MirrorBy("isMirrored");
//   b.State("Idle_Mma", idleMma).MirrorBy("isMirrored");
//   b.State("Jab", jab).Speed(1.2f).MirrorBy("isMirrored");
//   b.Entry("Idle_Lobby");
//   b.FromAny().OnTrigger("trg_idle").Blend(0.15f).ToEach("idleId", {{0, "Idle_Lobby"}, {2, "Idle_Mma"}});
//   b.FromAny().OnTrigger("trg_attack").IfEquals("attackId", 3).Blend(0.05f).To("Jab");
//   b.From("Jab").ExitTime(1).Blend(0.1f).ToEach("idleId", {{0, "Idle_Lobby"}, {2, "Idle_Mma"}});
//   auto controller = b.Build();
//
// Transitions are tried in the order they were described, those from any state first. A
// transition with neither conditions nor an exit time leaves at the end of the clip (exit time 1).
// Mistakes (unknown names, a condition on the wrong kind of parameter, values that are not
// numbers) drop or correct the piece concerned and are listed in Problems(); the rest still works.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace td {

class AnimatorControllerBuilder {
 public:
  class StateBuilder {
   public:
    StateBuilder& Speed(float speed);
    // Plays the clip left for right: nodes named for one side take the other's motion.
    StateBuilder& Mirror(bool mirror = true);
    // Mirrors while this bool parameter is true.
    StateBuilder& MirrorBy(std::string boolParameter);

   private:
    friend class AnimatorControllerBuilder;
    StateBuilder(AnimatorControllerBuilder& owner, size_t index) : owner_(owner), index_(index) {}
    AnimatorControllerBuilder& owner_;
    size_t index_;
  };

  // Every call applies to all the transitions this builder describes (several after ToEach or a
  // From of several states).
  class TransitionBuilder {
   public:
    TransitionBuilder& To(std::string state);
    // One transition per (value, state): to the state the int parameter selects.
    TransitionBuilder& ToEach(std::string intParameter, std::initializer_list<std::pair<int, std::string_view>> targets);
    TransitionBuilder& If(std::string boolParameter);     // while true
    TransitionBuilder& IfNot(std::string boolParameter);  // while false
    TransitionBuilder& IfBool(std::string boolParameter, bool value);
    TransitionBuilder& IfEquals(std::string intParameter, int value);
    TransitionBuilder& IfNotEquals(std::string intParameter, int value);
    TransitionBuilder& IfGreater(std::string intParameter, int value);
    TransitionBuilder& IfLess(std::string intParameter, int value);
    TransitionBuilder& OnTrigger(std::string trigger);  // and uses the trigger up
    // Not before the state left has played this far (1 = its clip's end; past 1 for later loops).
    TransitionBuilder& ExitTime(float normalizedTime);
    TransitionBuilder& Blend(float seconds);
    // A transition from any state may restart the state it leads to (the default) or not.
    TransitionBuilder& CanTransitionToSelf(bool allow);

   private:
    friend class AnimatorControllerBuilder;
    TransitionBuilder(AnimatorControllerBuilder& owner, std::vector<size_t> indices)
        : owner_(owner), indices_(std::move(indices)) {}
    TransitionBuilder& Condition(std::string parameter, ConditionMode mode, int threshold);
    AnimatorControllerBuilder& owner_;
    std::vector<size_t> indices_;
  };

  explicit AnimatorControllerBuilder(std::string name);

  AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
  AnimatorControllerBuilder& Int(std::string name, int defaultValue = 0);
  AnimatorControllerBuilder& Trigger(std::string name);

  // The first state described is the entry state unless Entry names another.
  StateBuilder State(std::string name, std::shared_ptr<const AnimationClip> clip);
  AnimatorControllerBuilder& Entry(std::string state);

  TransitionBuilder From(std::string state);
  TransitionBuilder From(std::initializer_list<std::string_view> states);
  TransitionBuilder FromAny();

  // Problems found so far; Build() adds those it finds while putting the pieces together.
  const std::vector<std::string>& Problems() const { return problems_; }
  std::shared_ptr<const AnimatorController> Build() const;

 private:
  struct PendingState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    bool mirror = false;
    std::string mirrorParameter;
  };
  struct PendingCondition {
    std::string parameter;
    ConditionMode mode;
    int threshold;
  };
  struct PendingTransition {
    bool fromAny = false;
    std::string from, to;
    std::vector<PendingCondition> conditions;
    float exitTime = -1;
    float blend = 0;
    bool canTransitionToSelf = true;
  };
  void Problem(std::string text) { problems_.push_back("controller \"" + name_ + "\": " + std::move(text)); }
  size_t NewTransition(bool fromAny, std::string from);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<PendingState> states_;
  std::vector<PendingTransition> transitions_;
  std::string entry_;
  std::vector<std::string> problems_;
};

}  // namespace td
