#pragma once
// Describes a clip in readable code:
//   auto jab = AnimationClipBuilder("Jab_R").Duration(0.6f)
//       .Eulers("UpperArm_R", {{0, {0, 0, 0}}, {0.25f, {-80, 0, 0}}, {0.6f, {0, 0, 0}}})
//       .Event(0.15f, "AE_BlockTrigger").Event(0.25f, "AE_Hit").Event(0.45f, "AE_AllowNextAttack")
//       .Build();
// Keys and events may come in any order. Bad values (not finite, negative times) are dropped or
// corrected and listed in Problems(), never fatal.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace td {

class AnimationClipBuilder {
 public:
  explicit AnimationClipBuilder(std::string name);

  // Without one, the clip lasts until its last key or event.
  AnimationClipBuilder& Duration(float seconds);
  AnimationClipBuilder& Looping(bool loop = true);

  AnimationClipBuilder& Position(std::string_view node, float time, Vec3 value);
  AnimationClipBuilder& Rotation(std::string_view node, float time, Quat value);
  AnimationClipBuilder& Euler(std::string_view node, float time, Vec3 degrees);
  AnimationClipBuilder& Scale(std::string_view node, float time, Vec3 value);
  AnimationClipBuilder& Positions(std::string_view node, std::initializer_list<Keyframe<Vec3>> keys);
  AnimationClipBuilder& Rotations(std::string_view node, std::initializer_list<Keyframe<Quat>> keys);
  AnimationClipBuilder& Eulers(std::string_view node, std::initializer_list<Keyframe<Vec3>> degreeKeys);
  AnimationClipBuilder& Scales(std::string_view node, std::initializer_list<Keyframe<Vec3>> keys);

  AnimationClipBuilder& Event(float time, std::string name);
  AnimationClipBuilder& EventInt(float time, std::string name, int argument);
  AnimationClipBuilder& EventFloat(float time, std::string name, float argument);
  AnimationClipBuilder& EventString(float time, std::string name, std::string argument);

  const std::vector<std::string>& Problems() const { return clip_.problems_; }
  // The builder can go on and build more variants after this.
  std::shared_ptr<const AnimationClip> Build() const;

 private:
  TransformTrack& Track(std::string_view node);
  bool CheckTime(float& time, std::string_view what);
  AnimationClipBuilder& AddEvent(AnimationEvent event);

  AnimationClip clip_;
  bool durationSet_ = false;
};

}  // namespace td
