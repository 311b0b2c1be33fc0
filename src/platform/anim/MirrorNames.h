#pragma once
// Left/right naming of a rig's nodes, for playing a clip mirrored.
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"

namespace td {

// The name of the node on the other side: "Hand_L" <-> "Hand_R", "Arm_L_Upper" <-> "Arm_R_Upper",
// "L_Hand" <-> "R_Hand", "LeftFoot" <-> "RightFoot", "left_eye" <-> "right_eye"; each part of a
// path "Arm_L/Hand_L" on its own. A name without a side comes back as is.
std::string MirrorNodeName(std::string_view name);

// A local transform reflected through the body's YZ plane: x of the position negated, the
// rotation turned the other way about Y and Z.
LocalTransform MirrorTransform(const LocalTransform& t);

}  // namespace td
