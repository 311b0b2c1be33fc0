#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

template <class T, class Mix>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t, Mix mix) {
  if (t < keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;  // also where two keys share a time: the later one
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Keyframe<T>& k) { return time < k.time; });
  const Keyframe<T>& a = *(next - 1);
  const Keyframe<T>& b = *next;
  float span = b.time - a.time;
  return mix(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
}

// A stall of minutes would otherwise replay a short loop's events thousands of times in one go.
constexpr double kMaxLoopPassesPerCall = 1000;

}  // namespace

uint8_t TransformTrack::Channels() const {
  return static_cast<uint8_t>((position.empty() ? 0 : kChannelPosition) | (rotation.empty() ? 0 : kChannelRotation) |
                              (scale.empty() ? 0 : kChannelScale));
}

void TransformTrack::Sample(float t, LocalTransform& out) const {
  auto lerp = [](Vec3 a, Vec3 b, float u) { return Lerp(a, b, u); };
  if (!position.empty()) out.position = SampleKeys(position, t, lerp);
  if (!rotation.empty()) out.rotation = SampleKeys(rotation, t, [](Quat a, Quat b, float u) { return Slerp(a, b, u); });
  if (!scale.empty()) out.scale = SampleKeys(scale, t, lerp);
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
