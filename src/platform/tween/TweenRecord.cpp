/*
 * Turns a point in time into a value on the tween's target. Capture reads the start value, EasedAt
 * converts the time after the delay into eased progress, and Apply mixes start and end by that
 * progress and writes the result. Capture has to run before the first Apply, which would otherwise
 * mix from zeros or leave a rotation without its turn. Sequence and callback records carry no
 * value, so Capture and Apply pass over them.
 */
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace td {

namespace {


// Exact at both ends, so a finished tween sits precisely on its target.
float Mix(float a, float b, float e) {
  if (e >= 1) return b;
  if (e <= 0) return a;
  return a + (b - a) * e;
}
Vec3 Mix(Vec3 a, Vec3 b, float e) { return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)}; }
Color Mix(Color a, Color b, float e) {
  return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}
// Rounded, the way a counter shows it; computed in double so that large counts stay exact.
int64_t Mix(int64_t a, int64_t b, float e) {
  if (e >= 1) return b;
  if (e <= 0) return a;
  const int64_t lo = std::min(a, b), hi = std::max(a, b);
  const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * e;
  // An end near the int64 limit can round to a double just outside the range, so the ends are
  // returned as integers before llround sees them. In the usual case, 0 to 10 at 0.26 gives 2.6
  // and shows 3.
  if (v >= static_cast<double>(hi)) return hi;
  if (v <= static_cast<double>(lo)) return lo;
  return std::clamp(static_cast<int64_t>(std::llround(v)), lo, hi);
}

float AxisOf(Vec3 v, uint8_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vec3 WithAxis(Vec3 v, uint8_t axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

// The signed turn of at most half a circle that leads from one angle to the other.
float ShortTurn(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

// Relies on the enum's order: a new kind that moves a node must go before Jump, or Capture and
// Apply leave its node pointer null.
bool IsNodeKind(TweenKind kind) { return kind <= TweenKind::Jump; }

}  // namespace

double TweenRecord::TotalLength() const {
  if (kind == TweenKind::Sequence) return delay + span;
  // Tested before the endless case, so a tween of no length has a finite total even when it is set
  // to loop forever.
  if (duration <= 0) return delay;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  // A delay of 1 s and three loops of 0.5 s give 2.5 s.
  return delay + duration * std::max(loops, 1);
}

float TweenRecord::EasedAt(double time, bool& done) const {
  const int count = loops < 0 ? -1 : std::max(loops, 1);
  double loop = 0;
  // Stays 1 on both finishing paths, so the last step is taken from the exact end of a loop,
  // however far the time has overshot.
  double u = 1;
  done = false;
  if (duration <= 0) {
    // A tween of no length cannot loop: it lands where its last loop would end.
    done = true;
    loop = count > 0 ? count - 1 : 0;
  } else if (count > 0 && time >= duration * count - kTimeTolerance) {
    done = true;
    loop = count - 1;
  } else {
    loop = std::floor(time / duration);
    // With a duration of 0.5 s, a time of 1.2 s is loop 2 at u = 0.4. The clamp catches rounding
    // in the subtraction and division.
    u = std::clamp((time - loop * duration) / duration, 0.0, 1.0);
  }
  // This is loop modulo 2, kept in doubles so that a long endless tween cannot overflow an
  // integer. For a yoyo of two 0.5 s loops, 0.7 s is loop 1 at u = 0.4, eased at 0.6; at the end u
  // is 1, eased at 0, which is the start value again.
  const bool backward = loopType == LoopType::Yoyo && loop - 2.0 * std::floor(loop * 0.5) == 1.0;
  return EaseValue(ease, static_cast<float>(backward ? 1.0 - u : u));
}

void TweenRecord::Capture() {
  Node* node = IsNodeKind(kind) ? static_cast<Node*>(target.Get()) : nullptr;
  if (IsNodeKind(kind) && !node) return;
  switch (kind) {
    case TweenKind::Position:
    case TweenKind::Jump: StoreVec3(from, node->Position()); break;
    case TweenKind::LocalPosition: StoreVec3(from, node->LocalPosition()); break;
    case TweenKind::LocalAxis: from[0] = AxisOf(node->LocalPosition(), axis); break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      const Vec3 now = kind == TweenKind::Rotation ? node->EulerAngles() : node->LocalEulerAngles();
      const Vec3 end = LoadVec3(to);
      StoreVec3(from, now);
      // From 350 to 10 degrees the plain difference is -340, which becomes a turn of +20.
      StoreVec3(turn, {ShortTurn(end.x - now.x), ShortTurn(end.y - now.y), ShortTurn(end.z - now.z)});
      break;
    }
    case TweenKind::LocalScale: StoreVec3(from, node->LocalScale()); break;
    // The value kinds do not check the target here, so the caller must do so before Capture or
    // Apply. The alternative held in access has to match the kind, because std::get throws
    // otherwise.
    case TweenKind::Float: from[0] = std::get<FloatAccess>(access).get(); break;
    case TweenKind::Color: StoreColor(from, std::get<ColorAccess>(access).get()); break;
    case TweenKind::Int: fromInt = std::get<IntAccess>(access).get(); break;
    case TweenKind::Sequence:
    case TweenKind::Callback: break;
  }
}

void TweenRecord::Apply(float e) {
  Node* node = IsNodeKind(kind) ? static_cast<Node*>(target.Get()) : nullptr;
  if (IsNodeKind(kind) && !node) return;
  switch (kind) {
    case TweenKind::Position: node->SetPosition(Mix(LoadVec3(from), LoadVec3(to), e)); break;
    case TweenKind::LocalPosition: node->SetLocalPosition(Mix(LoadVec3(from), LoadVec3(to), e)); break;
    case TweenKind::LocalAxis:
      // Only this axis: the others stay free for whoever else moves the node.
      node->SetLocalPosition(WithAxis(node->LocalPosition(), axis, Mix(from[0], to[0], e)));
      break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      // The sum can differ from the requested angles by whole turns: 350 plus a turn of 20 is 370,
      // not 10. The last step therefore writes the end angles themselves.
      const Vec3 angles = e >= 1 ? LoadVec3(to) : LoadVec3(from) + LoadVec3(turn) * e;
      if (kind == TweenKind::Rotation) {
        node->SetEulerAngles(angles);
      } else {
        node->SetLocalEulerAngles(angles);
      }
      break;
    }
    case TweenKind::LocalScale: node->SetLocalScale(Mix(LoadVec3(from), LoadVec3(to), e)); break;
    case TweenKind::Jump: {
      Vec3 p = Mix(LoadVec3(from), LoadVec3(to), e);
      if (e > 0 && e < 1) {
        // Each hop is a parabola over its share of the way, peaking jumpPower above the line.
        const float hops = e * static_cast<float>(jumpCount);
        const float h = hops - std::floor(hops);
        // The factor 4 makes the peak of h * (1 - h), which is 0.25, equal to 1. With two hops, e
        // = 0.25 gives hops = 0.5 and h = 0.5, so the node is a full jumpPower above the line.
        p.y += jumpPower * 4.0f * h * (1.0f - h);
      }
      node->SetPosition(p);
      break;
    }
    case TweenKind::Float: std::get<FloatAccess>(access).set(Mix(from[0], to[0], e)); break;
    case TweenKind::Color: std::get<ColorAccess>(access).set(Mix(LoadColor(from), LoadColor(to), e)); break;
    case TweenKind::Int: std::get<IntAccess>(access).set(Mix(fromInt, toInt, e)); break;
    case TweenKind::Sequence:
    case TweenKind::Callback: break;
  }
}

}  // namespace td
