#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Mix gets the index of the key before t and how far t is towards the next one.
template <class T, class Mix>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t, Mix mix) {
  if (t < keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;  // also where two keys share a time: the later one
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Keyframe<T>& k) { return time < k.time; });
  const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  const Keyframe<T>& a = keys[i];
  const Keyframe<T>& b = *next;
  float span = b.time - a.time;
  return mix(i, span > 0 ? (t - a.time) / span : 1.0f);
}

// A stall of minutes would otherwise replay a short loop's events thousands of times in one go.
constexpr double kMaxLoopPassesPerCall = 1000;

}  // namespace

uint8_t TransformTrack::Channels() const {
  return static_cast<uint8_t>((position.empty() ? 0 : kChannelPosition) | (rotation.empty() ? 0 : kChannelRotation) |
                              (scale.empty() ? 0 : kChannelScale));
}

void TransformTrack::PrepareRotations() {
  rotationArcs.clear();
  if (rotation.size() < 2) return;
  rotationArcs.reserve(rotation.size() - 1);
  for (size_t i = 1; i < rotation.size(); ++i) {
    Quat& b = rotation[i].value;
    const Quat a = rotation[i - 1].value;
    float d = Dot(a, b);
    if (d < 0) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    RotationArc arc;
    arc.held = a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    if (d <= kSlerpLinearCos) {
      arc.cosAngle = d;
      arc.angle = std::acos(d);
      arc.invSin = 1.0f / std::sin(arc.angle);
    }
    rotationArcs.push_back(arc);
  }
}

namespace {

Quat SlerpArc(Quat a, Quat b, const RotationArc& arc, float u) {
  if (arc.held) return a;
  if (arc.invSin == 0) return Quat{Lerp(a.x, b.x, u), Lerp(a.y, b.y, u), Lerp(a.z, b.z, u), Lerp(a.w, b.w, u)}.Normalized();
  // sin((1-u)θ) = sin θ cos uθ − cos θ sin uθ, so one sine and one cosine serve both weights.
  const float wb = std::sin(u * arc.angle) * arc.invSin;
  const float wa = std::cos(u * arc.angle) - arc.cosAngle * wb;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace

void TransformTrack::Sample(float t, LocalTransform& out) const {
  auto lerpOf = [](const std::vector<Keyframe<Vec3>>& keys) {
    return [&keys](size_t i, float u) { return Lerp(keys[i].value, keys[i + 1].value, u); };
  };
  if (!position.empty()) out.position = SampleKeys(position, t, lerpOf(position));
  if (!rotation.empty()) {
    const bool prepared = rotationArcs.size() + 1 == rotation.size();
    out.rotation = SampleKeys(rotation, t, [this, prepared](size_t i, float u) {
      const Quat a = rotation[i].value, b = rotation[i + 1].value;
      return prepared ? SlerpArc(a, b, rotationArcs[i], u) : Slerp(a, b, u);
    });
  }
  if (!scale.empty()) out.scale = SampleKeys(scale, t, lerpOf(scale));
}

float AnimationClip::ClipTime(double stateTime) const {
  if (!(stateTime > 0) || duration_ <= 0) return 0;
  if (Looping()) return static_cast<float>(std::fmod(stateTime, static_cast<double>(duration_)));
  return static_cast<float>(std::min(stateTime, static_cast<double>(duration_)));
}

void AnimationClip::CollectEvents(double from, double to, std::vector<const AnimationEvent*>& out) const {
  if (events_.empty() || !(to > from)) return;
  const double d = duration_;
  if (!Looping()) {
    const double a = std::min(from, d), b = std::min(to, d);
    if (!(b > a)) return;
    for (const AnimationEvent& e : events_) {
      const double t = e.time;
      // The clip's last instant is reached, not passed: the step that arrives there raises it.
      if ((t >= a && t < b) || (t >= d && b >= d)) out.push_back(&e);
    }
    return;
  }
  double firstPass = std::floor(std::max(from, 0.0) / d);
  const double lastPass = std::floor(to / d);
  if (lastPass - firstPass > kMaxLoopPassesPerCall) {
    firstPass = lastPass - kMaxLoopPassesPerCall;
    from = firstPass * d;
  }
  // An event at the very end of a loop belongs to the pass before the one that starts there.
  for (double pass = std::max(0.0, firstPass - 1); pass <= lastPass; ++pass) {
    const double base = pass * d;
    for (const AnimationEvent& e : events_) {
      const double t = base + e.time;
      if (t >= from && t < to) out.push_back(&e);
    }
  }
}

}  // namespace td
