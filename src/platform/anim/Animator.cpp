/*
 * Plays a controller's state machine on a node tree. Begin puts the playhead on the entry state
 * and has Bind resolve pose slots to nodes. Each Advance then picks a transition, moves the
 * playheads on, and has ApplyPose sample the clips into output_ and write the nodes before events
 * go out. Parameters live as ints in values_, and valuesVersion_ lets FindTransition skip checks
 * that cannot succeed. generation_ rises on a restart, jump or new controller, which is how
 * Advance learns that an event handler changed the animator under it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/CloneMap.h"
#include "platform/core/DecimalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/anim/MirrorNames.h"

namespace td {

namespace {

// Exit times split a frame; a chain of states shorter than a frame still ends within this many.
constexpr int kMaxStepsPerAdvance = 16;

const std::string kNoName;

const char* KindName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "a bool";
    case AnimatorParameterType::Int: return "an int";
    case AnimatorParameterType::Trigger: return "a trigger";
  }
  return "?";
}

// A plain name is searched for among the descendants; a path is walked child by child, so
// "Hips/Spine" takes root's child Hips, then its child Spine. A missing step gives null.
Node* Resolve(Node* root, std::string_view name) {
  if (name.empty()) return root;
  if (name.find('/') == std::string_view::npos) return root->FindDescendant(name);
  Node* n = root;
  size_t start = 0;
  while (n) {
    size_t slash = name.find('/', start);
    n = n->FindChild(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return n;
}

LocalTransform Mix(const LocalTransform& a, const LocalTransform& b, float w) {
  return {Lerp(a.position, b.position, w), Slerp(a.rotation, b.rotation, w), Lerp(a.scale, b.scale, w)};
}

void CopyChannels(const LocalTransform& from, uint8_t channels, LocalTransform& to) {
  if (channels & kChannelPosition) to.position = from.position;
  if (channels & kChannelRotation) to.rotation = from.rotation;
  if (channels & kChannelScale) to.scale = from.scale;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  ResetParameters();
}

// The binding and rest_ come along so that Begin does not bind again and take a half-played pose
// for the rest pose. The pose buffers start empty and get their size from rest_ in SamplePose.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      controller_(other.controller_),
      speed_(other.speed_),
      keepStateOnDisable_(other.keepStateOnDisable_),
      bound_(other.bound_),
      bindings_(other.bindings_),
      rest_(other.rest_),
      restTaken_(other.restTaken_) {
  ResetParameters();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Unbinding makes Begin look up the new controller's slots and take a fresh rest pose; clearing
  // begun_ leaves that to OnEnable if the animator is inactive now.
  bound_ = false;
  begun_ = false;
  blendSource_ = BlendSource::None;
  current_ = previous_ = {};
  ++generation_;
  ResetParameters();
  if (IsActiveAndEnabled()) Begin(false);
}

// The version moves only on a real change, so setting the same value each frame does not force a
// full search in FindTransition. The index is not checked here.
void Animator::SetValue(int index, int value) {
  if (values_[index] == value) return;
  values_[index] = value;
  ++valuesVersion_;
}

// The version is raised even if the values come out the same, because a new controller may have
// other transitions behind the same state index.
void Animator::ResetParameters() {
  ++valuesVersion_;
  if (!controller_) {
    values_.clear();
    return;
  }
  const auto& params = controller_->Parameters();
  values_.resize(params.size());
  for (size_t i = 0; i < params.size(); ++i)
    values_[i] = params[i].type == AnimatorParameterType::Trigger ? 0 : params[i].defaultValue;
}

// ---- parameters ----

void Animator::Warn(const std::string& key, const std::string& text) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  if (Node* n = GetNode()) GetEngine().Log().Warning("Animator on \"" + n->Name() + "\": " + text);
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  if (!controller_) {
    Warn(" no controller", "no controller, so no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  int i = controller_->FindParameter(name);
  if (i < 0) {
    Warn(std::string(name), "the controller \"" + controller_->Name() + "\" has no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  if (controller_->Parameters()[i].type != type) {
    Warn(std::string(name), "parameter \"" + std::string(name) + "\" is " + KindName(controller_->Parameters()[i].type) +
                                ", not " + KindName(type));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) SetValue(i, value ? 1 : 0);
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Int); i >= 0) SetValue(i, value);
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) SetValue(i, 1);
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) SetValue(i, 0);
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}

int Animator::GetInteger(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[i] : 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Trigger);
  return i >= 0 && values_[i] != 0;
}

const AnimatorParameter& Animator::ParameterAt(size_t index) const {
  static const AnimatorParameter kNoParameter;
  if (!controller_ || index >= controller_->Parameters().size()) return kNoParameter;
  return controller_->Parameters()[index];
}

// ---- lifecycle ----

void Animator::OnEnable() {
  GetEngine().Animators().Register(this);
  // With keepStateOnDisable_ neither branch runs after the first start, and play goes on from the
  // old playhead. A first start keeps parameters set before it; a restart resets them.
  if (!begun_)
    Begin(false);
  else if (restartOnEnable_)
    Begin(true);
}

void Animator::OnDisable() {
  GetEngine().Animators().Unregister(this);
  if (!keepStateOnDisable_) restartOnEnable_ = true;
}

void Animator::RemapReferences(const CloneMap& map) {
  for (Handle<Node>& h : bindings_) h = map.Map(h);
}

void Animator::Reset() { Begin(true); }

void Animator::Rebind() {
  if (controller_ && GetNode()) Bind(true);
  Begin(true);
}

void Animator::Begin(bool resetParameters) {
  ++generation_;
  if (resetParameters) ResetParameters();
  blendSource_ = BlendSource::None;
  blendElapsed_ = blendDuration_ = 0;
  previous_ = {};
  restartOnEnable_ = false;
  if (!controller_ || !GetNode()) {
    current_ = {};
    return;
  }
  begun_ = true;
  if (!bound_) Bind(false);
  current_ = {controller_->EntryState(), 0};
  ApplyPose();
}

void Animator::Bind(bool keepRest) {
  const size_t n = controller_->SlotCount();
  if (!keepRest || rest_.size() != n) {
    rest_.assign(n, LocalTransform{});
    restTaken_.assign(n, 0);
  }
  bindings_.assign(n, Handle<Node>());
  std::string missing;
  for (size_t i = 0; i < n; ++i) {
    Node* node = Resolve(GetNode(), controller_->SlotNode(i));
    bindings_[i] = Handle<Node>(node);
    if (!node) {
      missing += (missing.empty() ? "\"" : ", \"") + controller_->SlotNode(i) + "\"";
      continue;
    }
    // A rest pose once taken is kept, since by now the node may stand in an animated pose. A slot
    // whose node was missing stays open, and a later Rebind can fill it.
    if (!restTaken_[i]) {
      rest_[i] = {node->LocalPosition(), node->LocalRotation(), node->LocalScale()};
      restTaken_[i] = 1;
    }
  }
  pose_.assign(n, LocalTransform{});
  blendPose_.assign(n, LocalTransform{});
  output_ = rest_;
  bound_ = true;
  if (!missing.empty())
    Warn(" missing " + controller_->Name(),
         "no node " + missing + " under it for controller \"" + controller_->Name() + "\"; those tracks do nothing");
  for (const std::string& problem : controller_->Problems()) Warn(" problem " + problem, problem);
}

// ---- queries ----

const std::string& Animator::CurrentStateName() const {
  if (!controller_ || current_.state < 0) return kNoName;
  return controller_->States()[current_.state].name;
}

float Animator::NormalizedTime() const {
  if (!controller_ || current_.state < 0) return 0;
  float d = controller_->States()[current_.state].Duration();
  if (d <= 0) return 1;
  return static_cast<float>(current_.time / d);
}

// Works as an exclusive or: a state authored with mirror plays unmirrored while its parameter is
// true.
bool Animator::MirroredNow(const AnimatorState& s) const {
  bool byParameter = s.mirrorParameter >= 0 && values_[s.mirrorParameter] != 0;
  return s.mirror != byParameter;
}

bool Animator::IsMirrored() const {
  return controller_ && current_.state >= 0 && MirroredNow(controller_->States()[current_.state]);
}

void Animator::SetSpeed(float speed) {
  // Zero is accepted and freezes everything: Advance returns before it tries transitions, so a set
  // trigger waits.
  if (!std::isfinite(speed) || speed < 0) {
    Warn(" speed", "speed " + FixedText(speed, 6) + " cannot be played; kept at " + FixedText(speed_, 6));
    return;
  }
  speed_ = speed;
}

Node* Animator::BoundNode(std::string_view trackNode) const {
  if (!controller_ || !bound_) return nullptr;
  for (size_t i = 0; i < bindings_.size() && i < controller_->SlotCount(); ++i)
    if (controller_->SlotNode(i) == trackNode) return bindings_[i].Get();
  return nullptr;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    Warn(" play " + std::string(state), "no state \"" + std::string(state) + "\" to play");
    return false;
  }
  if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
  // Starts first, because otherwise no nodes would be bound and a later OnEnable would Begin and
  // throw the jump away.
  if (!begun_) Begin(false);
  ++generation_;
  blendSource_ = BlendSource::None;
  // 0.5 into a 1.2-second clip is 0.6 seconds of state time. Advance collects events from there
  // on.
  current_ = {s, static_cast<double>(normalizedTime) * controller_->States()[s].Duration()};
  if (bound_) ApplyPose();
  return true;
}

// ---- the state machine ----

double Animator::StateSpeed(int state) const { return state >= 0 ? controller_->States()[state].speed : 0; }

// No conditions means yes. A trigger is only read here and cleared in TakeTransition, so
// SecondsToExit can test a transition without using it up.
bool Animator::CanTake(const AnimatorTransition& t) const {
  if (t.from == AnimatorTransition::kAnyState && t.to == current_.state && !t.canTransitionToSelf) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const int v = values_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::IfTrue:
      case ConditionMode::Trigger: holds = v != 0; break;
      case ConditionMode::IfFalse: holds = v == 0; break;
      case ConditionMode::Equals: holds = v == c.threshold; break;
      case ConditionMode::NotEquals: holds = v != c.threshold; break;
      case ConditionMode::Greater: holds = v > c.threshold; break;
      case ConditionMode::Less: holds = v < c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// State time is not wrapped at the clip's end: on a 2-second clip an exit time of 2.5 falls at 5
// seconds. A state with no length is past its exit from the start.
bool Animator::ExitReached(const AnimatorTransition& t) const {
  if (!t.HasExitTime()) return true;
  // In state time, not in rounded normalized time, so that the step that arrives there and the
  // events before it agree.
  const double d = controller_->States()[current_.state].Duration();
  return d <= 0 || current_.time >= static_cast<double>(t.exitTime) * d;
}

int Animator::FindTransition() const {
  const auto& all = controller_->Transitions();
  // A transition without an exit time depends only on the parameters and the state: after a search
  // that found none, until either changes, only those waiting for an exit time can become ready.
  const bool settled = settledVersion_ == valuesVersion_ && settledState_ == current_.state;
  auto ready = [&](int i) {
    const AnimatorTransition& t = all[i];
    if (settled && !t.HasExitTime()) return false;
    return CanTake(t) && ExitReached(t);
  };
  for (int i : controller_->AnyStateTransitions())
    if (ready(i)) return i;
  for (int i : controller_->States()[current_.state].transitions)
    if (ready(i)) return i;
  // Recorded only after a full search without a result; one that ends early says nothing about the
  // transitions behind the one found.
  settledVersion_ = valuesVersion_;
  settledState_ = current_.state;
  return -1;
}

void Animator::TakeTransition(int index) {
  const AnimatorTransition& t = controller_->Transitions()[index];
  for (const AnimatorCondition& c : t.conditions)
    if (c.mode == ConditionMode::Trigger) SetValue(c.parameter, 0);
  if (t.blendDuration > 0) {
    if (blendSource_ == BlendSource::None) {
      // Has to precede the assignment to current_ below; the state left plays on from this point
      // during the crossfade.
      previous_ = current_;
      blendSource_ = BlendSource::State;
    } else {
      // A blend cut short fades out from what is on screen now.
      blendPose_ = output_;
      blendSource_ = BlendSource::Pose;
    }
    blendElapsed_ = 0;
    blendDuration_ = t.blendDuration;
  } else {
    blendSource_ = BlendSource::None;
  }
  current_ = {t.to, 0};
}

// Gives the time left, before the state's own speed is applied, to the nearest exit point whose
// conditions hold now. At 0.9 seconds into a 2-second clip at speed 1.5, an exit time of 0.75 lies
// at 1.5, so (1.5 - 0.9) / 1.5 = 0.4 seconds. Infinity means no exit, with exitStateTime left
// untouched.
double Animator::SecondsToExit(double& exitStateTime) const {
  double best = std::numeric_limits<double>::infinity();
  const double speed = StateSpeed(current_.state);
  const double d = controller_->States()[current_.state].Duration();
  if (speed <= 0 || d <= 0) return best;
  auto consider = [&](int i) {
    const AnimatorTransition& t = controller_->Transitions()[i];
    if (!t.HasExitTime() || ExitReached(t) || !CanTake(t)) return;
    const double at = static_cast<double>(t.exitTime) * d;
    const double seconds = (at - current_.time) / speed;
    if (seconds < best) {
      best = seconds;
      exitStateTime = at;
    }
  };
  for (int i : controller_->AnyStateTransitions()) consider(i);
  for (int i : controller_->States()[current_.state].transitions) consider(i);
  return best;
}

void Animator::SamplePose(const Playhead& at, std::vector<LocalTransform>& out) const {
  // Starting from the rest pose is what returns a channel without a track to rest; it also gives
  // out one entry per slot.
  out = rest_;
  if (at.state < 0) return;
  const AnimatorState& s = controller_->States()[at.state];
  if (!s.clip) return;
  const float t = s.clip->ClipTime(at.time);
  const bool mirrored = MirroredNow(s);
  const auto& tracks = s.clip->Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const int slot = s.trackSlots[i];
    if (!mirrored) {
      tracks[i].Sample(t, out[slot]);
      continue;
    }
    // The track is sampled over its own side's rest pose, then only its channels go to the mirror
    // slot: a rotation track on one arm leaves the other arm's position alone.
    LocalTransform own = rest_[slot];
    tracks[i].Sample(t, own);
    CopyChannels(MirrorTransform(own), tracks[i].Channels(), out[controller_->MirrorSlot(slot)]);
  }
}

void Animator::ApplyPose() {
  if (!controller_ || !bound_ || current_.state < 0) return;
  if (blendSource_ == BlendSource::None) {
    SamplePose(current_, output_);
  } else {
    SamplePose(current_, pose_);
    // The state left is sampled anew because its playhead keeps moving; a Pose source stays as
    // TakeTransition froze it.
    if (blendSource_ == BlendSource::State) SamplePose(previous_, blendPose_);
    // At 0.1 seconds into a 0.4-second blend, w is 0.25: a quarter of the new state.
    const float w = blendDuration_ > 0 ? static_cast<float>(std::clamp(blendElapsed_ / blendDuration_, 0.0, 1.0)) : 1.0f;
    for (size_t i = 0; i < output_.size(); ++i) output_[i] = Mix(blendPose_[i], pose_[i], w);
  }
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Node* node = bindings_[i].Get();
    if (!node) continue;
    // The mask covers what any state may write, so a channel no clip drives is left to other code,
    // while a driven one gets its rest value back.
    const uint8_t channels = controller_->SlotChannels(i);
    if (channels & kChannelPosition) node->SetLocalPosition(output_[i].position);
    if (channels & kChannelRotation) node->SetLocalRotation(output_[i].rotation);
    if (channels & kChannelScale) node->SetLocalScale(output_[i].scale);
  }
}

// False tells Advance to stop: the listeners and events still to come are dropped.
bool Animator::DeliverEvents(uint64_t generation) {
  Node* node = GetNode();
  for (const AnimationEvent* e : events_) {
    // Listeners added by a handler hear the next event, not this one.
    const size_t count = node->ComponentCount();
    for (size_t i = 0; i < count && i < node->ComponentCount(); ++i) {
      Component* c = node->ComponentAt(i);
      if (c->IsActiveAndEnabled()) c->OnAnimationEvent(*e);
      // A handler that reset, switched off or re-pointed this animator ends what was under way.
      if (generation != generation_ || !IsActiveAndEnabled()) return false;
    }
  }
  return true;
}

void Animator::Advance(double dt) {
  // advancing_ refuses a nested call from an event handler, which would overwrite events_ while
  // DeliverEvents walks it.
  if (advancing_ || !controller_ || current_.state < 0 || !bound_) return;
  double remaining = dt * speed_;
  if (!(remaining > 0) || !std::isfinite(remaining)) return;
  advancing_ = true;
  const auto keep = controller_;  // a handler may swap the controller while its clips are in use
  const uint64_t generation = generation_;
  // In a 0.5-second frame with 0.2 seconds left to the exit, one step plays 0.2 of the old state;
  // the next takes the transition and plays 0.3 of the new one.
  for (int step = 0; step < kMaxStepsPerAdvance && remaining > 0; ++step) {
    if (int t = FindTransition(); t >= 0) TakeTransition(t);
    double slice = remaining;
    double exitAt = 0;
    bool toExit = false;
    // The last step does not look for an exit, so it uses up whatever time is left.
    if (step + 1 < kMaxStepsPerAdvance) {
      double toNext = SecondsToExit(exitAt);
      if (toNext <= slice) {
        slice = std::max(toNext, 0.0);
        toExit = true;
      }
    }
    const double from = current_.time;
    // Just past the exit point, so that an event placed exactly there is raised before leaving.
    current_.time = toExit ? std::nextafter(exitAt, std::numeric_limits<double>::infinity())
                           : current_.time + slice * StateSpeed(current_.state);
    if (blendSource_ != BlendSource::None) {
      previous_.time += slice * StateSpeed(previous_.state);
      // The blend runs on the slice itself, unscaled by either state's speed. Ending it before
      // ApplyPose shows the new state alone at once.
      blendElapsed_ += slice;
      if (blendElapsed_ >= blendDuration_) blendSource_ = BlendSource::None;
    }
    ApplyPose();
    events_.clear();
    if (const auto& clip = controller_->States()[current_.state].clip) clip->CollectEvents(from, current_.time, events_);
    if (!events_.empty() && !DeliverEvents(generation)) break;
    remaining -= slice;
    if (!toExit) break;
  }
  // Also reached after a break. The pointers lead into clips that keep may be the last to hold, so
  // they go before it does.
  events_.clear();
  advancing_ = false;
}

}  // namespace td
