#pragma once
// The state machine a model plays: parameters, states (each a clip at a speed, maybe mirrored)
// and the transitions between them. Immutable once built (AnimatorControllerBuilder) and shared
// by every model, and every clone of a model, that uses it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace td {

enum class AnimatorParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  int defaultValue = 0;  // a bool as 0 or 1; a trigger starts cleared
};

enum class ConditionMode { IfTrue, IfFalse, Equals, NotEquals, Greater, Less, Trigger };

struct AnimatorCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::IfTrue;
  int threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold; the triggers among them are used up
  float exitTime = -1;                        // normalized time of the state left; below 0: none
  float blendDuration = 0;                    // seconds of crossfade
  bool canTransitionToSelf = true;            // for a transition from any state
  bool HasExitTime() const { return exitTime >= 0; }
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: a state that holds the rest pose
  float speed = 1;
  bool mirror = false;
  int mirrorParameter = -1;             // a bool parameter that mirrors while true, or -1
  std::vector<int> trackSlots;          // the pose slot of each of the clip's tracks
  std::vector<int> transitions;         // indices into Transitions(), in priority order
  float Duration() const { return clip ? clip->Duration() : 0; }
};

class AnimatorController {
 public:
  static constexpr int kNone = -1;

  const std::string& Name() const { return name_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  // Transitions from any state, tried before the current state's own, in priority order.
  const std::vector<int>& AnyStateTransitions() const { return anyState_; }
  int EntryState() const { return entry_; }

  // The nodes the clips drive, each once: a pose is one LocalTransform per slot.
  size_t SlotCount() const { return slots_.size(); }
  const std::string& SlotNode(size_t slot) const { return slots_[slot].node; }
  uint8_t SlotChannels(size_t slot) const { return slots_[slot].channels; }
  int MirrorSlot(size_t slot) const { return slots_[slot].mirror; }

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  // What the builder had to drop or correct, clips' problems included.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  friend class AnimatorControllerBuilder;
  struct Slot {
    std::string node;
    uint8_t channels = 0;  // every channel any state may write here, mirrored ones included
    int mirror = 0;        // the slot on the other side (itself for a middle node)
  };
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> anyState_;
  int entry_ = kNone;
  std::vector<Slot> slots_;
  std::map<std::string, int, std::less<>> stateIndex_, parameterIndex_;
  std::vector<std::string> problems_;
};

}  // namespace td
