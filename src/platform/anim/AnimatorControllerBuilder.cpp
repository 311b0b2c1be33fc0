/*
 * Gathers parameters, states and transitions as pending records that refer to each other by name,
 * then turns them into a controller that refers by index. The chained sub-builders hold positions
 * in the owner's vectors and edit those records in place, so a name may be used before it is
 * described. Nothing is looked up until Build(), which resolves parameters, then states, the entry
 * and transitions, and lastly lays out pose slots. Build() is const and fills a new controller, so
 * what it finds wrong goes to the controller's problem list, after a copy of the builder's own.
 */
#include "platform/anim/AnimatorControllerBuilder.h"

#include <cmath>
#include <set>

#include "platform/anim/MirrorNames.h"
#include "platform/core/DecimalText.h"

namespace td {

namespace {

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "a bool";
    case AnimatorParameterType::Int: return "an int";
    case AnimatorParameterType::Trigger: return "a trigger";
  }
  return "?";
}

// The four comparisons, Equals, NotEquals, Greater and Less, share the default branch. Build()
// compares the result with the declared type, so a trigger parameter tested with If() is refused
// just as an int would be.
AnimatorParameterType TypeFor(ConditionMode mode) {
  switch (mode) {
    case ConditionMode::IfTrue:
    case ConditionMode::IfFalse: return AnimatorParameterType::Bool;
    case ConditionMode::Trigger: return AnimatorParameterType::Trigger;
    default: return AnimatorParameterType::Int;
  }
}

}  // namespace

// ---- states ----

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Speed(float speed) {
  PendingState& s = owner_.states_[index_];
  // The isfinite test also catches NaN, which would slip past a plain "speed < 0". Zero is
  // accepted.
  if (!std::isfinite(speed) || speed < 0) {
    owner_.Problem("state \"" + s.name + "\": speed " + FixedText(speed, 6) + " cannot be played, kept at 1");
    speed = 1;
  }
  s.speed = speed;
  return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Mirror(bool mirror) {
  owner_.states_[index_].mirror = mirror;
  return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::MirrorBy(std::string boolParameter) {
  // An empty name means no parameter. The fixed flag from Mirror() is kept separately, and Build()
  // hands both on.
  owner_.states_[index_].mirrorParameter = std::move(boolParameter);
  return *this;
}

// ---- transitions ----

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::To(std::string state) {
  for (size_t i : indices_) owner_.transitions_[i].to = state;
  return *this;
}

// Splits each transition held so far into one per target. The first target reuses the existing
// record and the others are appended as copies. With two transitions at 0 and 1 and two targets,
// the copies land at 2 and 3 and indices_ becomes {0, 2, 1, 3}. Appended copies rank behind
// whatever was described before this call.
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::ToEach(
    std::string intParameter, std::initializer_list<std::pair<int, std::string_view>> targets) {
  if (targets.size() == 0) {
    owner_.Problem("a transition to each state selected by \"" + intParameter + "\" lists no states, dropped");
    // Clearing the target makes Build() drop these transitions, unless a later To() gives them
    // one.
    for (size_t i : indices_) owner_.transitions_[i].to.clear();
    return *this;
  }
  std::vector<size_t> fanned;
  for (size_t i : indices_) {
    // Taken by value and before the loop edits record i: push_back may move the vector's storage,
    // and a copy made later would carry the first target's Equals condition into the others.
    const PendingTransition shape = owner_.transitions_[i];
    bool first = true;
    for (const auto& [value, state] : targets) {
      size_t at = i;
      if (!first) {
        at = owner_.transitions_.size();
        owner_.transitions_.push_back(shape);
      }
      first = false;
      // This reference is only good until the next push_back, so it is fetched again for each
      // target.
      PendingTransition& t = owner_.transitions_[at];
      t.to = std::string(state);
      t.conditions.push_back({intParameter, ConditionMode::Equals, value});
      fanned.push_back(at);
    }
  }
  // Calls made before ToEach reached the new records through the copied shape; calls made after it
  // reach them through these indices.
  indices_ = std::move(fanned);
  return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Condition(
    std::string parameter, ConditionMode mode, int threshold) {
  // Conditions accumulate over calls, while To, Blend and ExitTime overwrite what was set before.
  for (size_t i : indices_) owner_.transitions_[i].conditions.push_back({parameter, mode, threshold});
  return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::If(std::string p) {
  return Condition(std::move(p), ConditionMode::IfTrue, 0);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::IfNot(std::string p) {
  return Condition(std::move(p), ConditionMode::IfFalse, 0);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::IfBool(std::string p, bool v) {
  return Condition(std::move(p), v ? ConditionMode::IfTrue : ConditionMode::IfFalse, 0);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::IfEquals(std::string p, int v) {
  return Condition(std::move(p), ConditionMode::Equals, v);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::IfNotEquals(std::string p, int v) {
  return Condition(std::move(p), ConditionMode::NotEquals, v);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::IfGreater(std::string p, int v) {
  return Condition(std::move(p), ConditionMode::Greater, v);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::IfLess(std::string p, int v) {
  return Condition(std::move(p), ConditionMode::Less, v);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::OnTrigger(std::string p) {
  return Condition(std::move(p), ConditionMode::Trigger, 0);
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::ExitTime(float normalizedTime) {
  // A refused value leaves an earlier exit time in place, unlike Blend, which falls back to 0.
  // Zero itself is a valid exit time.
  if (!std::isfinite(normalizedTime) || normalizedTime < 0) {
    owner_.Problem("exit time " + FixedText(normalizedTime, 6) + " is not a point of a clip, ignored");
    return *this;
  }
  for (size_t i : indices_) owner_.transitions_[i].exitTime = normalizedTime;
  return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Blend(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    owner_.Problem("blend of " + FixedText(seconds, 6) + " s is not a length of time, switching at once");
    seconds = 0;
  }
  for (size_t i : indices_) owner_.transitions_[i].blend = seconds;
  return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::CanTransitionToSelf(bool allow) {
  for (size_t i : indices_) owner_.transitions_[i].canTransitionToSelf = allow;
  return *this;
}

// ---- the builder ----

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) : name_(std::move(name)) {}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
  // Defaults of the three kinds share one int field, so a bool is stored as 1 or 0. Repeated and
  // empty names are let through here and sorted out in Build().
  parameters_.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int defaultValue) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Int, defaultValue});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
  return *this;
}

AnimatorControllerBuilder::StateBuilder AnimatorControllerBuilder::State(std::string name,
                                                                         std::shared_ptr<const AnimationClip> clip) {
  states_.push_back({std::move(name), std::move(clip), 1, false, {}});
  // The index stays right when later State() calls make states_ grow, where a reference to the
  // element could dangle. The returned builder also refers to this object and must not outlive it.
  return StateBuilder(*this, states_.size() - 1);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Entry(std::string state) {
  entry_ = std::move(state);
  return *this;
}

// The position in transitions_ is the order of description, which Build() preserves, so the order
// of From and FromAny calls sets priority.
size_t AnimatorControllerBuilder::NewTransition(bool fromAny, std::string from) {
  PendingTransition t;
  t.fromAny = fromAny;
  t.from = std::move(from);
  transitions_.push_back(std::move(t));
  return transitions_.size() - 1;
}

AnimatorControllerBuilder::TransitionBuilder AnimatorControllerBuilder::From(std::string state) {
  return TransitionBuilder(*this, {NewTransition(false, std::move(state))});
}

// Makes one separate transition per source state. An empty list gives a builder whose setters
// change nothing.
AnimatorControllerBuilder::TransitionBuilder AnimatorControllerBuilder::From(std::initializer_list<std::string_view> states) {
  std::vector<size_t> made;
  for (std::string_view s : states) made.push_back(NewTransition(false, std::string(s)));
  return TransitionBuilder(*this, std::move(made));
}

AnimatorControllerBuilder::TransitionBuilder AnimatorControllerBuilder::FromAny() {
  return TransitionBuilder(*this, {NewTransition(true, {})});
}

// The order of the passes matters: states look up their mirror parameter, transitions look up both
// states and parameters, and slots need the finished states. Faulty pieces are reported and
// skipped or corrected, so a controller always comes back, even with no states.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() const {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = name_;
  // These texts already carry the controller's name, which the lambda below adds only to new ones.
  c->problems_ = problems_;
  auto problem = [&](std::string text) { c->problems_.push_back("controller \"" + name_ + "\": " + std::move(text)); };

  for (const AnimatorParameter& p : parameters_) {
    if (p.name.empty()) {
      problem("a parameter without a name, dropped");
      continue;
    }
    if (c->parameterIndex_.count(p.name)) {
      problem("parameter \"" + p.name + "\" is declared twice; the first stays");
      continue;
    }
    // The size before push_back is the index the parameter is about to get. Skipped entries use up
    // no index, so the map and the vector stay in step.
    c->parameterIndex_.emplace(p.name, static_cast<int>(c->parameters_.size()));
    c->parameters_.push_back(p);
  }

  // States may share a clip; remembering its pointer lists that clip's problems once instead of
  // once per state.
  std::set<const AnimationClip*> clipsSeen;
  for (const PendingState& s : states_) {
    if (c->stateIndex_.count(s.name)) {
      problem("state \"" + s.name + "\" is described twice; the first stays");
      continue;
    }
    AnimatorState state;
    state.name = s.name;
    state.clip = s.clip;
    state.speed = s.speed;
    state.mirror = s.mirror;
    if (!s.mirrorParameter.empty()) {
      int p = c->FindParameter(s.mirrorParameter);
      if (p == AnimatorController::kNone || c->parameters_[p].type != AnimatorParameterType::Bool)
        problem("state \"" + s.name + "\" mirrors by \"" + s.mirrorParameter + "\", which is no bool parameter; it never mirrors by it");
      else
        state.mirrorParameter = p;
    }
    if (s.clip && clipsSeen.insert(s.clip.get()).second)
      for (const std::string& text : s.clip->Problems()) c->problems_.push_back(text);
    c->stateIndex_.emplace(s.name, static_cast<int>(c->states_.size()));
    c->states_.push_back(std::move(state));
  }

  if (!entry_.empty()) {
    c->entry_ = c->FindState(entry_);
    if (c->entry_ == AnimatorController::kNone) problem("entry state \"" + entry_ + "\" is not described; the first state is the entry");
  }
  // Covers both no Entry() call and an unknown entry name. Index 0 is the first state described,
  // since only later duplicates are skipped.
  if (c->entry_ == AnimatorController::kNone && !c->states_.empty()) c->entry_ = 0;
  if (c->states_.empty()) problem("no states: the animator holds its rest pose");

  for (const PendingTransition& t : transitions_) {
    const std::string what = "transition from " + (t.fromAny ? std::string("any state") : "\"" + t.from + "\"") +
                             (t.to.empty() ? std::string() : " to \"" + t.to + "\"");
    AnimatorTransition out;
    // A transition from any state gets a marker instead of a state index, so the missing-state
    // test below has to leave it out.
    out.from = t.fromAny ? AnimatorTransition::kAnyState : c->FindState(t.from);
    if (!t.fromAny && out.from == AnimatorController::kNone) {
      problem(what + ": no state \"" + t.from + "\", dropped");
      continue;
    }
    if (t.to.empty()) {
      problem(what + " leads nowhere (no To), dropped");
      continue;
    }
    out.to = c->FindState(t.to);
    if (out.to == AnimatorController::kNone) {
      problem(what + ": no state \"" + t.to + "\", dropped");
      continue;
    }
    // The break below leaves only the inner loop, so this flag carries the failure out. One bad
    // condition drops the whole transition, because removing just that condition could leave it
    // with none.
    bool ok = true;
    for (const PendingCondition& pc : t.conditions) {
      int p = c->FindParameter(pc.parameter);
      if (p == AnimatorController::kNone) {
        problem(what + ": no parameter \"" + pc.parameter + "\", dropped");
        ok = false;
        break;
      }
      if (c->parameters_[p].type != TypeFor(pc.mode)) {
        problem(what + ": \"" + pc.parameter + "\" is " + TypeName(c->parameters_[p].type) + " but is tested as " +
                TypeName(TypeFor(pc.mode)) + ", dropped");
        ok = false;
        break;
      }
      out.conditions.push_back({p, pc.mode, pc.threshold});
    }
    if (!ok) continue;
    out.exitTime = t.exitTime;
    out.blendDuration = t.blend;
    out.canTransitionToSelf = t.canTransitionToSelf;
    // From("A").To("B") with nothing else gets exit time 1 and leaves when the clip ends. From any
    // state there is no such fallback.
    if (out.conditions.empty() && !out.HasExitTime()) {
      if (t.fromAny) {
        problem(what + " has no condition and no exit time, so it would fire on every frame; dropped");
        continue;
      }
      out.exitTime = 1;
    }
    // Counted after the drops: if the second of three transitions was dropped, the others get 0
    // and 1. The per-state and any-state lists hold these indices in the order described.
    int index = static_cast<int>(c->transitions_.size());
    if (t.fromAny)
      c->anyState_.push_back(index);
    else
      c->states_[out.from].transitions.push_back(index);
    c->transitions_.push_back(std::move(out));
  }

  // Pose slots: every node a clip drives, and its counterpart when a state may play mirrored.
  std::map<std::string, int, std::less<>> slotIndex;
  // Returns the slot of a node, adding one at first sight. The emplace does nothing for a known
  // name, so the size offered as index counts only for a new one.
  auto slotFor = [&](const std::string& node) {
    auto [it, added] = slotIndex.emplace(node, static_cast<int>(c->slots_.size()));
    if (added) c->slots_.push_back({node, 0, it->second});
    return it->second;
  };
  // trackSlots ends up parallel to the clip's tracks: entry k is the slot that track k writes.
  // Channels from different states are merged, so a slot covers whatever some state may drive.
  for (AnimatorState& s : c->states_) {
    if (!s.clip) continue;
    const bool mayMirror = s.mirror || s.mirrorParameter != -1;
    for (const TransformTrack& track : s.clip->Tracks()) {
      int slot = slotFor(track.node);
      s.trackSlots.push_back(slot);
      c->slots_[slot].channels |= track.Channels();
      // If a clip moves only "Hand_L", mirrored play moves "Hand_R", so that node needs a slot
      // with the same channels although no track names it.
      if (mayMirror) c->slots_[slotFor(MirrorNodeName(track.node))].channels |= track.Channels();
    }
  }
  // Needs the complete slot list, since a counterpart may have been added later. With "Hand_L" in
  // slot 0 and "Hand_R" in slot 1, they point at each other; a name without a side finds itself.
  for (auto& slot : c->slots_) {
    auto it = slotIndex.find(MirrorNodeName(slot.node));
    if (it != slotIndex.end()) slot.mirror = it->second;
  }
  return c;
}

}  // namespace td
