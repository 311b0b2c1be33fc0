#pragma once
// The pieces the staging builder puts together: the fighters' rig, models, clips, controller and
// hit effects. Bone names follow the _L/_R convention, so the animator can mirror every clip.
#include <memory>
#include <vector>

#include "data/Enums.h"
#include "data/HitVfxData.h"

namespace td {

class AnimationClip;
class AnimatorController;
class DataSO;
class Fighter;
class Node;

namespace rig {
inline constexpr const char* kPelvis = "Pelvis";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kUpperArmL = "UpperArm_L";
inline constexpr const char* kUpperArmR = "UpperArm_R";
inline constexpr const char* kForearmL = "Forearm_L";
inline constexpr const char* kForearmR = "Forearm_R";
inline constexpr const char* kHandL = "Hand_L";
inline constexpr const char* kHandR = "Hand_R";
inline constexpr const char* kThighL = "Thigh_L";
inline constexpr const char* kThighR = "Thigh_R";
inline constexpr const char* kShinL = "Shin_L";
inline constexpr const char* kShinR = "Shin_R";
inline constexpr const char* kFootL = "Foot_L";
inline constexpr const char* kFootR = "Foot_R";
inline constexpr const char* kBones[] = {kPelvis, kSpine,   kHead,   kUpperArmL, kUpperArmR,
                                         kForearmL, kForearmR, kHandL, kHandR,     kThighL,
                                         kThighR, kShinL,   kShinR,  kFootL,     kFootR};
// Every build shares the legs, so the clips' pelvis heights fit every skin.
inline constexpr float kPelvisHeight = 0.95f;
}  // namespace rig

// The shared state machine with every clip (scene/fighters/FighterController.cpp).
std::shared_ptr<const AnimatorController> BuildFighterController();

// Named clips of scene/fighters/FighterClips.cpp, for the controller.
struct FighterClips {
  std::vector<std::shared_ptr<const AnimationClip>> idles;    // by IdleType
  std::vector<std::shared_ptr<const AnimationClip>> attacks;  // by AttackType
  std::vector<std::shared_ptr<const AnimationClip>> hurts;    // by HurtType
  std::shared_ptr<const AnimationClip> block, knockout, knockoutDown, getUp;
};
FighterClips BuildFighterClips();

// The three grades of hit effect, as inactive templates under parent, in HitVfxType order
// (scene/fighters/FighterHitVfx.cpp).
std::vector<HitVfxData> BuildHitVfxTemplates(Node* parent);

// One skin model under parent: skeleton, meshes, accessory, animator, relay and the four
// spawners; inactive (scene/fighters/FighterModel.cpp).
Node* BuildFighterModel(Node* parent, SkinType skin, const std::shared_ptr<const AnimatorController>& controller,
                        const std::vector<HitVfxData>& effects);

// A fighter with a model for every skin (scene/fighters/FighterBuild.cpp).
Fighter* BuildFighter(Node* parent, bool isPlayer, DataSO* dataSO,
                      const std::shared_ptr<const AnimatorController>& controller,
                      const std::vector<HitVfxData>& effects);

// Every skin's portrait, owned and locked, under the picture names of the tuning file
// (scene/fighters/FighterPortraits.cpp).
void RegisterSkinPortraits(const DataSO& dataSO);

}  // namespace td
