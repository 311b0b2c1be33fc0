#pragma once
// A clip: keyframed local transforms of named nodes, and named events at times. Immutable once
// built (AnimationClipBuilder), so one clip is shared by every model that plays it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/anim/AnimationEvent.h"

namespace td {

template <class T>
struct Keyframe {
  float time = 0;
  T value{};
};

struct LocalTransform {
  Vec3 position{};
  Quat rotation{};
  Vec3 scale = Vec3::One();
};

// Which parts of a LocalTransform a track drives, as bits.
enum TransformChannel : uint8_t { kChannelPosition = 1, kChannelRotation = 2, kChannelScale = 4 };

// The slerp between two neighbouring rotation keys, worked out once so that sampling needs no
// inverse cosine: the angle between them and its cosine and reciprocal sine.
struct RotationArc {
  float angle = 0;
  float cosAngle = 1;
  float invSin = 0;  // 0 where the keys are so close that a normalised lerp is exact enough
  bool held = false;  // the two keys are the same rotation: nothing to interpolate
};

struct TransformTrack {
  std::string node;  // a name under the animator's node, or a path of child names "Hips/Spine"
  std::vector<Keyframe<Vec3>> position;
  std::vector<Keyframe<Quat>> rotation;
  std::vector<Keyframe<Vec3>> scale;
  std::vector<RotationArc> rotationArcs;  // one per pair of rotation keys, after PrepareRotations
  uint8_t Channels() const;
  // Turns each rotation key to the hemisphere of the one before (the same rotation, the short way
  // round) and fills rotationArcs. The clip builder calls it once the keys are sorted.
  void PrepareRotations();
  // Writes the channels this track has, at clipTime, leaving the others as they are. Between keys
  // values move linearly (rotations by slerp); outside the keys they hold the nearest one.
  void Sample(float clipTime, LocalTransform& out) const;
};

class AnimationClip {
 public:
  const std::string& Name() const { return name_; }
  float Duration() const { return duration_; }
  bool Looping() const { return looping_ && duration_ > 0; }
  const std::vector<TransformTrack>& Tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }  // by time
  // What the builder had to drop or correct, for the animator to report.
  const std::vector<std::string>& Problems() const { return problems_; }

  // The time within the clip for a state that has played for stateTime: wrapped for a loop,
  // held at the end otherwise.
  float ClipTime(double stateTime) const;
  // Appends the events whose time falls in [from, to) of the state's own time, in time order;
  // a loop raises its events again on every pass, a clip that does not loop raises the ones at
  // its very end when the state reaches it.
  void CollectEvents(double from, double to, std::vector<const AnimationEvent*>& out) const;

 private:
  friend class AnimationClipBuilder;
  std::string name_;
  float duration_ = 0;
  bool looping_ = false;
  std::vector<TransformTrack> tracks_;
  std::vector<AnimationEvent> events_;
  std::vector<std::string> problems_;
};

}  // namespace td
