#pragma once
// Tweens: values that move over scaled game time, so a time scale of 0 freezes them all.
//
//   engine.Tweens().MoveLocal(node, {0, 2, 0}, 0.3).SetEase(Ease::Linear).OnComplete([] { ... });
//
// A tween reads its start value from where the target stands when it is made (or, with a delay
// or a later place in a sequence, when it begins), and sets the value on every advance until its
// end value. It holds its target through a Handle: once the target is destroyed the tween stops
// without a word. The default ease is out-quad (kDefaultEase).
//
// Tweens run in the order they were made, so of two that move the same value the newer one has
// the last word. A tween made inside a callback first moves on the next advance.
// Every call, from any callback, is safe: killing, starting, killing the target's tweens.
//
// Nothing is allocated per frame: slots are pooled and reused, and a callback is stored only when
// set (a lambda that captures a pointer or two is stored without an allocation).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenEase.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"
#include "platform/core/Function.h"

namespace td {

class Node;
struct TweenRecord;
enum class TweenKind : uint8_t;

class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The frame's step, in seconds of scaled game time; a negative or non-finite step counts as 0.
  void Advance(double scaledDt);

  // A node's transform. Durations are in seconds; a negative one counts as 0, and a tween of
  // length 0 lands on its end value at the next advance.
  TweenHandle Move(Node* node, Vec3 worldPosition, double duration);
  TweenHandle MoveLocal(Node* node, Vec3 localPosition, double duration);
  // One axis of the local position; the other two stay free for anyone else.
  TweenHandle MoveLocalX(Node* node, float x, double duration);
  TweenHandle MoveLocalY(Node* node, float y, double duration);
  TweenHandle MoveLocalZ(Node* node, float z, double duration);
  // To these Euler angles in degrees, each axis turning the short way (at most half a turn).
  TweenHandle Rotate(Node* node, Vec3 worldEulerDegrees, double duration);
  TweenHandle RotateLocal(Node* node, Vec3 localEulerDegrees, double duration);
  TweenHandle Scale(Node* node, Vec3 localScale, double duration);
  TweenHandle Scale(Node* node, float uniformScale, double duration) {
    return Scale(node, Vec3{uniformScale, uniformScale, uniformScale}, duration);
  }
  // To a world position in jumpCount hops (at least 1): each hop is a parabola whose top, in
  // the middle of the hop, lies jumpPower above the straight line from start to end.
  TweenHandle Jump(Node* node, Vec3 worldPosition, float jumpPower, int jumpCount, double duration);

  // Any value read by get and written by set, such as a camera's field of view or a slider's
  // value. The tweens belong to target (killed with Kill(target), stopped once it is gone), so
  // the lambdas may capture it plainly: they are never called after it is gone.
  TweenHandle TweenFloat(Tracked* target, Function<float()> get, Function<void(float)> set,
                         float to, double duration);
  TweenHandle TweenColor(Tracked* target, Function<Color()> get, Function<void(Color)> set,
                         Color to, double duration);
  // Rounded to the nearest whole number at every step, the way a counting label shows it.
  TweenHandle TweenInt(Tracked* target, Function<int64_t()> get, Function<void(int64_t)> set,
                       int64_t to, double duration);

  // An empty timeline to fill with Append and Join. With an owner, Kill(owner) kills it and it
  // stops silently once the owner is gone, so its callbacks may capture the owner plainly.
  TweenSequence Sequence(Tracked* owner = nullptr);

  // Kills every tween of this target where it stands (a tween in a sequence leaves the sequence
  // running without it) and every sequence it owns. No completion callback runs. Returns how
  // many stopped, the tweens of a killed sequence included. Only tweens made on this very object:
  // a node's tweens, not its components'.
  int Kill(const Tracked* target);
  void KillAll();
  bool IsTweening(const Tracked* target) const;
  // Running tweens, sequences and the tweens in them.
  size_t ActiveCount() const { return live_; }
  // Room for this many tweens at once, so that none of them allocates when it starts.
  void Reserve(size_t count);

 private:
  friend class TweenHandle;
  friend class TweenSequence;
  class Batch;

  TweenRecord& At(uint32_t slot) const;
  // The live record a handle points at, or null.
  TweenRecord* Find(uint32_t slot, uint32_t generation) const;
  bool Alive(uint32_t slot, uint32_t generation) const;
  size_t Capacity() const;
  void Grow();
  uint32_t Allocate();
  uint32_t Begin(TweenKind kind, Tracked* target, double duration, const char* what);
  TweenHandle Launch(uint32_t slot);
  TweenHandle StartVec3(TweenKind kind, Node* node, Vec3 to, double duration, const char* what);
  TweenHandle StartAxis(Node* node, uint8_t axis, float to, double duration, const char* what);

  void Play(uint32_t slot, double time);
  void PlaySequence(uint32_t slot, double time);
  void FireUpdate(uint32_t slot);
  void Finish(uint32_t slot);
  void KillSlot(uint32_t slot);
  void FlushFreed();
  void Free(uint32_t slot);
  void Unlink(uint32_t parent, uint32_t parentGeneration, uint32_t child);

  // For the handles.
  void KillHandle(uint32_t slot, uint32_t generation);
  void SetDelay(uint32_t slot, uint32_t generation, double seconds);
  void LengthChanged(uint32_t slot);
  bool Adopt(TweenHandle sequence, TweenHandle child, double at, bool setsJoinPoint);
  void AppendCallback(TweenHandle sequence, Function<void()> callback);
  void AppendInterval(TweenHandle sequence, double seconds);

  // Slots live in fixed chunks that never move, so a callback that starts tweens while one of
  // them runs cannot pull the running slot from under it.
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;  // dead slots, given back once no callback is on the stack
  std::vector<uint32_t> order_;        // live and dead slots, oldest first
  size_t live_ = 0;
  int depth_ = 0;        // calls in progress that may run callbacks
  bool advancing_ = false;
  bool closing_ = false;
};

}  // namespace td
