/*
 * Moves node transforms and other values to an end value over time, alone or on the timeline of a
 * sequence. A start function checks its input, takes a slot through Begin, stores the end value
 * and reads the start value in Launch. Advance then steps the top-level tweens through Play, and a
 * sequence steps its own children. Handles carry a slot and a generation, which Find checks on
 * use. Ending a tween only marks it dead and queues its slot; the outermost Batch frees it on
 * closing, so callbacks may start or kill tweens during a pass.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/DecimalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/tween/TweenRecord.h"

namespace td {

namespace {

constexpr uint32_t kChunkShift = 8;
constexpr uint32_t kChunkSize = 1u << kChunkShift;
constexpr uint32_t kNone = TweenRecord::kNone;
// Serves as a play time past every finite end, and as the start time Adopt refuses because the
// sequence never ends.
constexpr double kForever = std::numeric_limits<double>::infinity();

void Warn(const std::string& message) {
  if (Engine::HasCurrent()) Engine::Current().Log().Warning("Tween: " + message);
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

}  // namespace

// Marks a call that may run callbacks; slots that die inside it are given back when the
// outermost one ends, never while a callback of theirs may still be running.
class TweenSystem::Batch {
 public:
  explicit Batch(TweenSystem& system) : system_(system) { ++system_.depth_; }
  ~Batch() {
    if (--system_.depth_ == 0) system_.FlushFreed();
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  TweenSystem& system_;
};

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() {
  // Callbacks may hold objects whose destructors reach back here: end them while all is intact.
  closing_ = true;
  // Raised and not lowered again, so a Batch opened by a destructor below cannot reach depth 0 and
  // flush slots during the teardown.
  ++depth_;
  for (uint32_t i = 0; i < slotCount_; ++i) {
    TweenRecord& r = At(i);
    // The three locals die at the end of each round, when the record no longer holds them, so a
    // destructor that calls back in finds it already emptied.
    auto access = std::exchange(r.access, {});
    auto update = std::exchange(r.onUpdate, nullptr);
    auto complete = std::exchange(r.onComplete, nullptr);
  }
}

// The upper bits pick the chunk and the low eight the record in it: slot 600 is chunk 2, record
// 88, as 2 * 256 + 88 = 600. There is no range check, so the slot must be below slotCount_.
TweenRecord& TweenSystem::At(uint32_t slot) const { return chunks_[slot >> kChunkShift][slot & (kChunkSize - 1)]; }

// Returns null for a dead tween too, even while its slot waits to be freed and still has the same
// generation.
TweenRecord* TweenSystem::Find(uint32_t slot, uint32_t generation) const {
  if (slot >= slotCount_) return nullptr;
  TweenRecord& r = At(slot);
  return r.state == TweenState::Live && r.generation == generation ? &r : nullptr;
}

bool TweenSystem::Alive(uint32_t slot, uint32_t generation) const { return Find(slot, generation) != nullptr; }

size_t TweenSystem::Capacity() const { return chunks_.size() * kChunkSize; }

// Adds a chunk and leaves the old ones where they are, so a TweenRecord reference held across a
// callback stays valid when that callback starts more tweens.
void TweenSystem::Grow() {
  chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
  // Each list holds at most one entry per slot: with room for all, none of them allocates later.
  free_.reserve(Capacity());
  pendingFree_.reserve(Capacity());
  order_.reserve(Capacity());
}

// Capacity comes in whole chunks, so asking for 300 gives 512.
void TweenSystem::Reserve(size_t count) {
  while (Capacity() < count) Grow();
}

// Prefers a freed slot, which Free has already reset except for its generation. Otherwise it takes
// the next unused number: with 256 slots all used, Grow raises the capacity to 512 and the new
// slot is 256.
uint32_t TweenSystem::Allocate() {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (slotCount_ == Capacity()) Grow();
    slot = slotCount_++;
  }
  TweenRecord& r = At(slot);
  r.state = TweenState::Live;
  order_.push_back(slot);
  ++live_;
  return slot;
}

// Returns kNone when nothing was started, and the caller must then stop before touching a record.
// A bad duration is not a refusal: the tween still starts, with length 0.
uint32_t TweenSystem::Begin(TweenKind kind, Tracked* target, double duration, const char* what) {
  if (closing_) return kNone;
  if (!target) {
    Warn(std::string(what) + " has no target; nothing moves");
    return kNone;
  }
  // Written as a negated comparison because NaN fails every comparison and so lands here along
  // with negative values.
  if (!(duration >= 0) || !std::isfinite(duration)) {
    Warn(std::string(what) + ": duration " + FixedText(duration, 6) + " is not a length of time; it ends at once");
    duration = 0;
  }
  const uint32_t slot = Allocate();
  TweenRecord& r = At(slot);
  r.kind = kind;
  r.target = Handle<Tracked>(target);
  // Lets Play tell a target that has since gone from a sequence that had no owner to begin with;
  // both have an empty handle.
  r.hasTarget = true;
  r.duration = duration;
  return slot;
}

// The end value, and the getter where there is one, must be stored before this call, because the
// start value is read here. SetDelay and Adopt may clear captured again, and Play then takes a
// fresh reading when the tween begins.
TweenHandle TweenSystem::Launch(uint32_t slot) {
  TweenRecord& r = At(slot);
  const TweenHandle handle(this, slot, r.generation);
  r.captured = true;
  r.Capture();  // from where it stands
  return handle;
}

TweenHandle TweenSystem::StartVec3(TweenKind kind, Node* node, Vec3 to, double duration, const char* what) {
  // Capturing the start value can run outside code that kills this very tween; the open Batch
  // keeps the slot from being freed and reused until the handle has been made.
  Batch batch(*this);
  if (!IsFinite(to)) {
    Warn(std::string(what) + ": the end value is not a finite vector; nothing moves");
    return {};
  }
  const uint32_t slot = Begin(kind, node, duration, what);
  if (slot == kNone) return {};
  StoreVec3(At(slot).to, to);
  return Launch(slot);
}

TweenHandle TweenSystem::StartAxis(Node* node, uint8_t axis, float to, double duration, const char* what) {
  Batch batch(*this);
  if (!std::isfinite(to)) {
    Warn(std::string(what) + ": the end value is not a finite number; nothing moves");
    return {};
  }
  const uint32_t slot = Begin(TweenKind::LocalAxis, node, duration, what);
  if (slot == kNone) return {};
  At(slot).axis = axis;
  At(slot).to[0] = to;
  return Launch(slot);
}

TweenHandle TweenSystem::Move(Node* node, Vec3 to, double duration) {
  return StartVec3(TweenKind::Position, node, to, duration, "Move");
}
TweenHandle TweenSystem::MoveLocal(Node* node, Vec3 to, double duration) {
  return StartVec3(TweenKind::LocalPosition, node, to, duration, "MoveLocal");
}
TweenHandle TweenSystem::MoveLocalX(Node* node, float x, double duration) {
  return StartAxis(node, 0, x, duration, "MoveLocalX");
}
TweenHandle TweenSystem::MoveLocalY(Node* node, float y, double duration) {
  return StartAxis(node, 1, y, duration, "MoveLocalY");
}
TweenHandle TweenSystem::MoveLocalZ(Node* node, float z, double duration) {
  return StartAxis(node, 2, z, duration, "MoveLocalZ");
}
TweenHandle TweenSystem::Rotate(Node* node, Vec3 degrees, double duration) {
  return StartVec3(TweenKind::Rotation, node, degrees, duration, "Rotate");
}
TweenHandle TweenSystem::RotateLocal(Node* node, Vec3 degrees, double duration) {
  return StartVec3(TweenKind::LocalRotation, node, degrees, duration, "RotateLocal");
}
TweenHandle TweenSystem::Scale(Node* node, Vec3 scale, double duration) {
  return StartVec3(TweenKind::LocalScale, node, scale, duration, "Scale");
}

TweenHandle TweenSystem::Jump(Node* node, Vec3 to, float jumpPower, int jumpCount, double duration) {
  Batch batch(*this);
  if (!std::isfinite(jumpPower)) {
    Warn("Jump: the jump height is not a finite number; nothing moves");
    return {};
  }
  if (jumpCount < 1) {
    Warn("Jump: " + std::to_string(jumpCount) + " jumps asked for; it makes one");
    jumpCount = 1;
  }
  TweenHandle handle = StartVec3(TweenKind::Jump, node, to, duration, "Jump");
  // The lookup skips a start that was refused. Setting these after the launch is in time, since
  // the first step comes only from a later Advance pass or a later step of a sequence.
  if (TweenRecord* r = Find(handle.slot_, handle.generation_)) {
    r->jumpPower = jumpPower;
    r->jumpCount = jumpCount;
  }
  return handle;
}

TweenHandle TweenSystem::TweenFloat(Tracked* target, Function<float()> get, Function<void(float)> set,
                                    float to, double duration) {
  Batch batch(*this);
  if (!get || !set) {
    Warn("TweenFloat needs both a getter and a setter; nothing moves");
    return {};
  }
  if (!std::isfinite(to)) {
    Warn("TweenFloat: the end value is not a finite number; nothing moves");
    return {};
  }
  const uint32_t slot = Begin(TweenKind::Float, target, duration, "TweenFloat");
  if (slot == kNone) return {};
  At(slot).to[0] = to;
  At(slot).access = FloatAccess{std::move(get), std::move(set)};
  return Launch(slot);
}

TweenHandle TweenSystem::TweenColor(Tracked* target, Function<Color()> get, Function<void(Color)> set,
                                    Color to, double duration) {
  Batch batch(*this);
  if (!get || !set) {
    Warn("TweenColor needs both a getter and a setter; nothing changes");
    return {};
  }
  if (!IsFinite(to)) {
    Warn("TweenColor: the end colour is not finite; nothing changes");
    return {};
  }
  const uint32_t slot = Begin(TweenKind::Color, target, duration, "TweenColor");
  if (slot == kNone) return {};
  TweenRecord& r = At(slot);
  r.to[0] = to.r;
  r.to[1] = to.g;
  r.to[2] = to.b;
  r.to[3] = to.a;
  r.access = ColorAccess{std::move(get), std::move(set)};
  return Launch(slot);
}

TweenHandle TweenSystem::TweenInt(Tracked* target, Function<int64_t()> get, Function<void(int64_t)> set,
                                  int64_t to, double duration) {
  Batch batch(*this);
  if (!get || !set) {
    Warn("TweenInt needs both a getter and a setter; nothing changes");
    return {};
  }
  // No finite check is needed here, as an int64_t has neither NaN nor infinity.
  const uint32_t slot = Begin(TweenKind::Int, target, duration, "TweenInt");
  if (slot == kNone) return {};
  At(slot).toInt = to;
  At(slot).access = IntAccess{std::move(get), std::move(set)};
  return Launch(slot);
}

TweenSequence TweenSystem::Sequence(Tracked* owner) {
  if (closing_) return {};
  const uint32_t slot = Allocate();
  TweenRecord& r = At(slot);
  r.kind = TweenKind::Sequence;
  r.captured = true;
  // Without an owner the sequence is tied to no object's life and Kill cannot find it by target;
  // it runs until it finishes or is killed through its handle or KillAll.
  r.hasTarget = owner != nullptr;
  r.target = Handle<Tracked>(owner);
  return TweenSequence(TweenHandle(this, slot, r.generation));
}

void TweenSystem::Advance(double dt) {
  if (advancing_ || closing_) return;  // a callback that advances the tweens again is ignored
  // A step of zero still makes the pass, so tweens whose target has gone are stopped even when no
  // time goes by.
  if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
  Batch batch(*this);
  advancing_ = true;
  // Slots made during this pass are appended past the end and wait for the next one.
  const size_t count = order_.size();
  for (size_t k = 0; k < count; ++k) {
    // Read by index because a callback may append to order_ and move its storage. Nothing is
    // erased meanwhile, since the open Batch holds back FlushFreed.
    const uint32_t slot = order_[k];
    TweenRecord& r = At(slot);
    // Children are skipped because their sequence plays them with its own time; stepping them here
    // as well would run them twice.
    if (r.state != TweenState::Live || r.parent != kNone) continue;
    r.elapsed += dt;
    Play(slot, r.elapsed);
  }
  advancing_ = false;
}

// Steps one live tween to a time on its own timeline, delay included: with a delay of 0.5, time
// 0.7 gives a local time of 0.2. Outside code can run at several points, so the tween is looked up
// again after each before its record is used further.
void TweenSystem::Play(uint32_t slot, double time) {
  TweenRecord& r = At(slot);
  const uint32_t generation = r.generation;
  if (r.hasTarget && !r.target) {
    KillSlot(slot);  // the target is gone: stop without a word
    return;
  }
  // Set even while the delay is still running, so SetDelay and Adopt refuse the tween from its
  // first step on, not from its first movement.
  r.stepped = true;
  const double local = std::max(time - r.delay, 0.0);
  // A time a hair short of the start counts as the start, and local is then the 0 it was clamped
  // to.
  if (time - r.delay < -TweenRecord::kTimeTolerance) return;
  if (!r.captured) {
    r.captured = true;
    r.Capture();
    if (!Alive(slot, generation)) return;
  }
  if (r.kind == TweenKind::Sequence) {
    PlaySequence(slot, local);
    return;
  }
  bool done = false;
  r.Apply(r.EasedAt(local, done));
  if (!Alive(slot, generation)) return;
  // The last step also fires the update, after the end value is applied and before the completion
  // callback.
  FireUpdate(slot);
  if (!Alive(slot, generation)) return;
  if (done) Finish(slot);
}

void TweenSystem::PlaySequence(uint32_t slot, double time) {
  const uint32_t generation = At(slot).generation;
  // Links stay intact while anything runs: dead children are unlinked only when freed.
  for (uint32_t c = At(slot).firstChild; c != kNone; c = At(c).nextSibling) {
    // Turns sequence time into child time: at 2.5, a child with offset 2 is at 0.5. A child not
    // yet reached gets a negative time, and Play returns early.
    if (At(c).state == TweenState::Live) Play(c, time - At(c).offset);
    if (!Alive(slot, generation)) return;
  }
  FireUpdate(slot);
  if (!Alive(slot, generation)) return;
  // With a child that never ends the span is infinite, so this returns on every step and the
  // sequence does not finish.
  if (time < At(slot).span - TweenRecord::kTimeTolerance) return;
  // A child whose end rounds a hair past the sequence's still lands on its end value first.
  for (uint32_t c = At(slot).firstChild; c != kNone; c = At(c).nextSibling) {
    if (At(c).state == TweenState::Live) Play(c, kForever);
    if (!Alive(slot, generation)) return;
  }
  Finish(slot);
}

void TweenSystem::FireUpdate(uint32_t slot) {
  TweenRecord& r = At(slot);
  if (!r.onUpdate) return;
  const uint32_t generation = r.generation;
  // Held outside the slot while it runs, so the callback may replace it or kill its tween.
  Function<void()> callback = std::exchange(r.onUpdate, nullptr);
  callback();
  // Puts the callback back only if the same tween is still alive and has not been given a new one.
  // Otherwise the old callback is destroyed on return.
  TweenRecord* again = Find(slot, generation);
  if (again && !again->onUpdate) again->onUpdate = std::move(callback);
}

void TweenSystem::Finish(uint32_t slot) {
  TweenRecord& r = At(slot);
  // Marked dead before the callback runs, so the callback already sees the tween as ended, and
  // killing it from there does nothing. The slot itself stays reserved until the outermost Batch
  // closes.
  r.state = TweenState::Dead;
  --live_;
  pendingFree_.push_back(slot);
  Function<void()> callback = std::exchange(r.onComplete, nullptr);
  if (callback) callback();
}

// Ends a tween where it stands, without running onComplete. Only live tweens pass the check, so a
// slot enters pendingFree_ once and live_ drops once.
void TweenSystem::KillSlot(uint32_t slot) {
  TweenRecord& r = At(slot);
  if (r.state != TweenState::Live) return;
  r.state = TweenState::Dead;
  --live_;
  pendingFree_.push_back(slot);
  // Children go with their sequence, and those that finished earlier return at the check above.
  // The recursion is one level deep, as Adopt refuses a sequence inside another.
  if (r.kind == TweenKind::Sequence)
    for (uint32_t c = r.firstChild; c != kNone; c = At(c).nextSibling) KillSlot(c);
}

void TweenSystem::FlushFreed() {
  if (pendingFree_.empty()) return;
  // Must come before any slot is freed: Free clears the dead state, and a slot left in the list
  // and then reused would be listed, and stepped, twice. The rest keep their order of creation.
  std::erase_if(order_, [this](uint32_t slot) { return At(slot).state == TweenState::Dead; });
  // One at a time: a freed callback's destructor may start or kill tweens, flushing in turn.
  while (!pendingFree_.empty()) {
    // Taken off the list before Free, so a flush started from inside it cannot pick the same slot
    // again.
    const uint32_t slot = pendingFree_.back();
    pendingFree_.pop_back();
    Free(slot);
  }
}

void TweenSystem::Free(uint32_t slot) {
  TweenRecord& r = At(slot);
  if (r.state != TweenState::Dead) return;
  // Needed when a child is freed before its sequence; a link left behind would lead into whatever
  // tween uses the slot next.
  if (r.parent != kNone) Unlink(r.parent, r.parentGeneration, slot);
  // Whatever the callbacks hold dies at the end of this call, once the slot is in order again.
  auto access = std::exchange(r.access, {});
  auto update = std::exchange(r.onUpdate, nullptr);
  auto complete = std::exchange(r.onComplete, nullptr);
  const uint32_t generation = r.generation + 1;  // every handle to the old tween goes stale
  r = TweenRecord{};
  r.generation = generation;
  free_.push_back(slot);
}

// The generation check covers a parent freed earlier in the same flush, whose slot may already
// belong to another tween. Links run forward only, so the walk from the first child keeps the
// previous one at hand.
void TweenSystem::Unlink(uint32_t parent, uint32_t parentGeneration, uint32_t child) {
  TweenRecord& p = At(parent);
  if (p.state == TweenState::Free || p.generation != parentGeneration) return;
  uint32_t previous = kNone;
  for (uint32_t c = p.firstChild; c != kNone; previous = c, c = At(c).nextSibling) {
    if (c != child) continue;
    const uint32_t next = At(c).nextSibling;
    if (previous == kNone) {
      p.firstChild = next;
    } else {
      At(previous).nextSibling = next;
    }
    // When the last of A, B, C goes, B becomes the last; when the only child goes, both ends
    // become kNone.
    if (p.lastChild == child) p.lastChild = previous;
    return;
  }
}

// Returns how many tweens ended, taken from the drop in live_. Children that end with a sequence
// owned by the target count too, whatever their own targets are.
int TweenSystem::Kill(const Tracked* target) {
  if (!target) return 0;
  Batch batch(*this);
  const size_t before = live_;
  for (size_t k = 0; k < order_.size(); ++k) {
    const uint32_t slot = order_[k];
    TweenRecord& r = At(slot);
    if (r.state == TweenState::Live && r.hasTarget && r.target.SameTarget(target)) KillSlot(slot);
  }
  return static_cast<int>(before - live_);
}

// No completion callbacks run; what the callbacks hold is released when the outermost Batch
// closes.
void TweenSystem::KillAll() {
  Batch batch(*this);
  for (size_t k = 0; k < order_.size(); ++k) KillSlot(order_[k]);
}

// Also true for tweens that have yet to move, such as those in their delay or waiting in a
// sequence.
bool TweenSystem::IsTweening(const Tracked* target) const {
  if (!target) return false;
  for (uint32_t slot : order_) {
    const TweenRecord& r = At(slot);
    if (r.state == TweenState::Live && r.hasTarget && r.target.Get() == target) return true;
  }
  return false;
}

void TweenSystem::KillHandle(uint32_t slot, uint32_t generation) {
  Batch batch(*this);
  if (Find(slot, generation)) KillSlot(slot);
}

void TweenSystem::SetDelay(uint32_t slot, uint32_t generation, double seconds) {
  TweenRecord* r = Find(slot, generation);
  if (!r) return;
  if (r->stepped) {
    Warn("SetDelay on a tween that has already started is ignored");
    return;
  }
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Warn("SetDelay: " + FixedText(seconds, 6) + " is not a length of time; no delay");
    seconds = 0;
  }
  // Replaces an earlier delay and does not add to it.
  r->delay = seconds;
  // The start value is read when it begins, not now.
  if (seconds > 0 && r->kind != TweenKind::Sequence) r->captured = false;
  LengthChanged(slot);
}

// Stretches the parent's span and never shrinks it: with offset 1 and a length grown from 2 to
// 2.5, a span of 3 becomes 3.5. Siblings keep their offsets, so those added after this one do not
// move.
void TweenSystem::LengthChanged(uint32_t slot) {
  TweenRecord& r = At(slot);
  if (r.parent == kNone) return;
  TweenRecord* parent = Find(r.parent, r.parentGeneration);
  if (parent) parent->span = std::max(parent->span, r.offset + r.TotalLength());
}

// Puts a tween that has not been stepped on a sequence's timeline at the given time. All checks
// come before the first change, so a refusal leaves both the sequence and the tween as they were.
bool TweenSystem::Adopt(TweenHandle sequence, TweenHandle child, double at, bool setsJoinPoint) {
  Batch batch(*this);
  TweenRecord* s = Find(sequence.slot_, sequence.generation_);
  if (!s || s->kind != TweenKind::Sequence) return false;
  // Slot numbers mean something only within one system, so a handle from another is treated as not
  // running.
  TweenRecord* c = child.system_ == this ? Find(child.slot_, child.generation_) : nullptr;
  const char* problem = nullptr;
  if (!c) {
    problem = "the tween is not running";
  } else if (c->kind == TweenKind::Sequence) {
    problem = "a sequence cannot go inside another";
  } else if (c->parent != kNone) {
    problem = "the tween is in a sequence already";
  } else if (c->stepped) {
    problem = "the tween has already started on its own";
  } else if (at == kForever) {
    problem = "the sequence loops forever, so nothing can come after it";
  } else if (!(at >= 0) || !std::isfinite(at)) {
    problem = "its start time is not a point in time";
  }
  if (problem) {
    Warn(std::string("a tween could not join a sequence: ") + problem);
    return false;
  }
  c->parent = sequence.slot_;
  c->parentGeneration = sequence.generation_;
  c->offset = at;
  // A later start reads the start value when the timeline reaches it.
  if (at > 0) c->captured = false;
  if (s->lastChild == kNone) {
    s->firstChild = child.slot_;
  } else {
    At(s->lastChild).nextSibling = child.slot_;
  }
  s->lastChild = child.slot_;
  // The span is the latest end of the children: a child of length 1 at 1.5 takes a span of 2 to
  // 2.5, while one ending earlier leaves it alone.
  s->span = std::max(s->span, at + c->TotalLength());
  if (setsJoinPoint) s->joinPoint = at;
  return true;
}

void TweenSystem::AppendCallback(TweenHandle sequence, Function<void()> callback) {
  Batch batch(*this);
  TweenRecord* s = Find(sequence.slot_, sequence.generation_);
  if (!s || s->kind != TweenKind::Sequence || !callback) return;
  // The callback takes the present end as its offset, so an interval added afterwards does not
  // push it back.
  const double at = s->span;
  const uint32_t slot = Allocate();
  TweenRecord& r = At(slot);
  r.kind = TweenKind::Callback;
  r.captured = true;
  r.onComplete = std::move(callback);
  Adopt(sequence, TweenHandle(this, slot, r.generation), at, false);
}

void TweenSystem::AppendInterval(TweenHandle sequence, double seconds) {
  TweenRecord* s = Find(sequence.slot_, sequence.generation_);
  if (!s || s->kind != TweenKind::Sequence) return;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Warn("AppendInterval: " + FixedText(seconds, 6) + " is not a length of time; nothing added");
    return;
  }
  // Adds no child, just a later end: after 0.5 on a span of 2, the next append starts at 2.5, and
  // the sequence itself does not finish before then.
  s->span += seconds;
}

}  // namespace td
