/*
 * Gathers keys and events in any order into a draft clip, which Build copies, sorts and gives its
 * final length. Bad input never stops the chain of calls: it is dropped or corrected, and a line
 * is added to the clip's problems. Single-key methods do the checking, and the list and
 * typed-event methods go through them.
 */
#include "platform/anim/AnimationClipBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DecimalText.h"
#include "platform/core/StableSortShort.h"

namespace td {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
  // Sampling does a binary search by time and reads the first and last keys as the ends, so it
  // needs this order.
  StableSortShort(keys.begin(), keys.end(), [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

template <class T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
  // Correct only after SortKeys, since it takes the last element as the latest. An empty channel
  // gives 0, which cannot lengthen the clip.
  return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

AnimationClipBuilder::AnimationClipBuilder(std::string name) { clip_.name_ = std::move(name); }

// Zero is accepted and counts as set, so Build will not replace it with the last key's time. A
// rejected value leaves an earlier valid duration in force.
AnimationClipBuilder& AnimationClipBuilder::Duration(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": duration " + FixedText(seconds, 6) +
                              " is not a length of time; the clip's keys decide it");
    return *this;
  }
  clip_.duration_ = seconds;
  durationSet_ = true;
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Looping(bool loop) {
  clip_.looping_ = loop;
  return *this;
}

// Corrects time in place: -0.5 becomes 0 and the key is kept, while NaN or infinity returns false
// and the caller must drop the item.
bool AnimationClipBuilder::CheckTime(float& time, std::string_view what) {
  if (!std::isfinite(time)) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": " + std::string(what) + " at a time that is not a number, dropped");
    return false;
  }
  if (time < 0) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": " + std::string(what) + " at negative time " +
                              FixedText(time, 6) + ", moved to 0");
    time = 0;
  }
  return true;
}

// Finds the node's track or adds an empty one. The reference points into a vector, so use it
// before another track is added.
TransformTrack& AnimationClipBuilder::Track(std::string_view node) {
  for (TransformTrack& t : clip_.tracks_)
    if (t.node == node) return t;
  clip_.tracks_.push_back(TransformTrack{std::string(node), {}, {}, {}});
  return clip_.tracks_.back();
}

AnimationClipBuilder& AnimationClipBuilder::Position(std::string_view node, float time, Vec3 value) {
  if (!CheckTime(time, "a position key of \"" + std::string(node) + "\"")) return *this;
  // Both checks come before Track, so a dropped key does not leave an empty track behind.
  if (!Finite(value)) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": a position key of \"" + std::string(node) + "\" is not finite, dropped");
    return *this;
  }
  Track(node).position.push_back({time, value});
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Rotation(std::string_view node, float time, Quat value) {
  if (!CheckTime(time, "a rotation key of \"" + std::string(node) + "\"")) return *this;
  if (!Finite(value)) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": a rotation key of \"" + std::string(node) + "\" is not finite, dropped");
    return *this;
  }
  // Unit length matters later: PrepareRotations takes the dot product of neighbouring keys as the
  // cosine of the angle between them.
  Track(node).rotation.push_back({time, value.Normalized()});
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Euler(std::string_view node, float time, Vec3 degrees) {
  // Checked before the conversion to a quaternion; Rotation checks the time.
  if (!Finite(degrees)) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": a rotation key of \"" + std::string(node) + "\" is not finite, dropped");
    return *this;
  }
  return Rotation(node, time, Quat::Euler(degrees));
}

AnimationClipBuilder& AnimationClipBuilder::Scale(std::string_view node, float time, Vec3 value) {
  if (!CheckTime(time, "a scale key of \"" + std::string(node) + "\"")) return *this;
  if (!Finite(value)) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": a scale key of \"" + std::string(node) + "\" is not finite, dropped");
    return *this;
  }
  Track(node).scale.push_back({time, value});
  return *this;
}

// Each key is checked on its own, so one bad key is dropped without losing the rest of the list.
AnimationClipBuilder& AnimationClipBuilder::Positions(std::string_view node, std::initializer_list<Keyframe<Vec3>> keys) {
  for (const auto& k : keys) Position(node, k.time, k.value);
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Rotations(std::string_view node, std::initializer_list<Keyframe<Quat>> keys) {
  for (const auto& k : keys) Rotation(node, k.time, k.value);
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Eulers(std::string_view node, std::initializer_list<Keyframe<Vec3>> keys) {
  for (const auto& k : keys) Euler(node, k.time, k.value);
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Scales(std::string_view node, std::initializer_list<Keyframe<Vec3>> keys) {
  for (const auto& k : keys) Scale(node, k.time, k.value);
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::AddEvent(AnimationEvent event) {
  if (event.name.empty()) {
    clip_.problems_.push_back("clip \"" + clip_.name_ + "\": an event without a name, dropped");
    return *this;
  }
  // The event was taken by value, so a negative time is corrected in this copy before it is
  // stored.
  if (!CheckTime(event.time, "event \"" + event.name + "\"")) return *this;
  clip_.events_.push_back(std::move(event));
  return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Event(float time, std::string name) {
  // The initialiser is positional: name, time, then the int, float and string arguments. The typed
  // variants below fill one argument and leave the others at zero or empty.
  return AddEvent(AnimationEvent{std::move(name), time, 0, 0, {}});
}

AnimationClipBuilder& AnimationClipBuilder::EventInt(float time, std::string name, int argument) {
  return AddEvent(AnimationEvent{std::move(name), time, argument, 0, {}});
}

AnimationClipBuilder& AnimationClipBuilder::EventFloat(float time, std::string name, float argument) {
  return AddEvent(AnimationEvent{std::move(name), time, 0, argument, {}});
}

AnimationClipBuilder& AnimationClipBuilder::EventString(float time, std::string name, std::string argument) {
  return AddEvent(AnimationEvent{std::move(name), time, 0, 0, std::move(argument)});
}

std::shared_ptr<const AnimationClip> AnimationClipBuilder::Build() const {
  // Working on a copy leaves the draft unsorted and unchanged, so the builder can take more keys
  // and build again without touching clips already handed out.
  auto clip = std::make_shared<AnimationClip>(clip_);
  float last = 0;
  for (TransformTrack& t : clip->tracks_) {
    SortKeys(t.position);
    SortKeys(t.rotation);
    // Must follow the rotation sort: it flips signs and computes arcs between neighbours, and
    // sorting afterwards would pair arcs with the wrong keys.
    t.PrepareRotations();
    SortKeys(t.scale);
    last = std::max({last, LastTime(t.position), LastTime(t.rotation), LastTime(t.scale)});
  }
  StableSortShort(clip->events_.begin(), clip->events_.end(),
                  [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (const AnimationEvent& e : clip->events_) last = std::max(last, e.time);
  // Without a set duration the latest key or event decides. Keys up to 1.0 and an event at 1.5
  // give 1.5.
  if (!durationSet_) clip->duration_ = last;
  for (AnimationEvent& e : clip->events_) {
    // Can happen only when a duration was set: with 1.0, an event at 1.5 moves to 1.0. The order
    // stays sorted, because the events after it are past the end too and move to the same time.
    // Keys past the end are left alone, since ClipTime does not go beyond the duration.
    if (e.time > clip->duration_) {
      clip->problems_.push_back("clip \"" + clip->name_ + "\": event \"" + e.name + "\" at " + FixedText(e.time, 6) +
                                " lies past the clip's end, moved to its end");
      e.time = clip->duration_;
    }
  }
  return clip;
}

}  // namespace td
