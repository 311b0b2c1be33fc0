#pragma once
// One slot of the tween pool: what is tweened, from where to where, and when. The pool keeps
// slots in place, so a callback may start or kill tweens while one of them runs.
#include <cstdint>
#include <functional>
#include <limits>
#include <variant>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenEase.h"
#include "platform/tween/TweenHandle.h"
#include "platform/core/Function.h"

namespace td {

enum class TweenKind : uint8_t {
  Position,       // world position of a node
  LocalPosition,
  LocalAxis,      // one axis of the local position
  Rotation,       // world Euler angles, each axis the short way
  LocalRotation,
  LocalScale,
  Jump,           // world position with hops on top
  Float,          // any value through a getter and a setter
  Color,
  Int,
  Sequence,       // a timeline of other slots
  Callback,       // a point on a sequence's timeline
};

enum class TweenState : uint8_t {
  Free,
  Live,
  Dead,  // finished or killed, its slot not yet given back (a callback may still be on the stack)
};

// A slot keeps its vectors and colours as plain floats.
inline Vec3 LoadVec3(const float* v) { return {v[0], v[1], v[2]}; }
inline void StoreVec3(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Color LoadColor(const float* v) { return {v[0], v[1], v[2], v[3]}; }
inline void StoreColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

struct FloatAccess {
  Function<float()> get;
  Function<void(float)> set;
};
struct ColorAccess {
  Function<Color()> get;
  Function<void(Color)> set;
};
struct IntAccess {
  Function<int64_t()> get;
  Function<void(int64_t)> set;
};

struct TweenRecord {
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  // Sums of 1/60 s steps drift by far less; without it a 0.5 s tween could end a frame late,
  // after a 0.5 s wait on the same clock.
  static constexpr double kTimeTolerance = 1e-6;

  uint32_t generation = 0;
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Float;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  uint8_t axis = 0;
  bool hasTarget = false;
  bool captured = false;  // start value read
  bool stepped = false;   // seen by an advance
  int loops = 1;
  Handle<Tracked> target;

  double duration = 0;  // one loop
  double delay = 0;
  double elapsed = 0;  // since it was made, for a tween on its own

  float from[4] = {};
  float to[4] = {};
  float turn[4] = {};  // rotations: the signed short-way turn per axis
  int64_t fromInt = 0;
  int64_t toInt = 0;
  float jumpPower = 0;
  int jumpCount = 1;
  std::variant<std::monostate, FloatAccess, ColorAccess, IntAccess> access;

  Function<void()> onUpdate;
  Function<void()> onComplete;

  // Sequence links: a child knows its parent and its next sibling, a sequence its children.
  uint32_t parent = kNone;
  uint32_t parentGeneration = 0;
  uint32_t firstChild = kNone;
  uint32_t lastChild = kNone;
  uint32_t nextSibling = kNone;
  double offset = 0;     // start within the parent's timeline
  double span = 0;       // a sequence's length
  double joinPoint = 0;  // where a sequence's next Join starts

  // Delay plus every loop; infinity for an endless one.
  double TotalLength() const;
  // Eased progress at this time after the delay; done once the last loop has ended.
  float EasedAt(double time, bool& done) const;
  // Reads the start value from the target.
  void Capture();
  // Sets the target's value for this eased progress.
  void Apply(float eased);
};

}  // namespace td
