// One skin model: a chunky low-poly figure about 1.8 tall, facing +z. Bones carry no meshes of
// their own; each body part is a child, so the clips turn bones and the parts follow.
#include <string>

#include "fighters/AnimCtrl.h"
#include "fighters/HitVfxCtrl.h"
#include "fighters/MeshCtrl.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/core/Node.h"
#include "scene/fighters/FighterLook.h"
#include "scene/fighters/FighterScene.h"

namespace td {

namespace {

using P = PrimitiveType;

// A shadowed skin is a silhouette: near black, lit only by a faint cool rim.
constexpr Color kSilhouette{0.04f, 0.045f, 0.06f, 1};
// Used only on shadowed figures, where it is what sets the edges of overlapping parts apart.
constexpr Color kRim{0.62f, 0.72f, 0.9f, 1};
constexpr float kRimLight = 0.45f;

// Shoulder and hip are distances from the middle line to the joint, so the joints are twice that
// apart; the others are full widths. SizesOf fills the fields by position, so their order matters.
struct BuildSizes {
  float shoulder, hip, torsoWidth, torsoDepth, limb, head;
};

BuildSizes SizesOf(FigureBuild b) {
  switch (b) {
    case FigureBuild::Slim: return {0.21f, 0.1f, 0.34f, 0.22f, 0.125f, 0.29f};
    case FigureBuild::Regular: return {0.235f, 0.11f, 0.4f, 0.25f, 0.145f, 0.3f};
    case FigureBuild::Broad: return {0.27f, 0.125f, 0.48f, 0.3f, 0.17f, 0.31f};
  }
  // For a value outside the enum: the Regular sizes again, to be kept in step with the case above.
  return {0.235f, 0.11f, 0.4f, 0.25f, 0.145f, 0.3f};
}

// The position is in the parent's space, so a child's offset is also the length of the bone above
// it.
Node* Bone(Node* parent, const char* name, Vec3 position) {
  Node* n = parent->AddChild(name);
  n->SetLocalPosition(position);
  return n;
}

std::string Named(const char* bone, const char* what) { return std::string(bone) + what; }

}  // namespace

// The scale goes on the part's own node and never on a bone, where it would stretch everything
// further down the limb.
Node* AddPart(const Figure& f, Node* parent, const char* name, PrimitiveType type, Vec3 position, Vec3 scale, Color colour,
              Vec3 eulerDegrees) {
  Node* n = parent->AddChild(name);
  n->SetLocalPosition(position);
  n->SetLocalEulerAngles(eulerDegrees);
  n->SetLocalScale(scale);
  // A shadowed figure drops the caller's colour for every part, eyes and accessories included, so
  // callers need no case of their own.
  MeshRenderer* mesh = n->AddComponent<MeshRenderer>(type, f.shadowed ? kSilhouette : colour);
  if (f.shadowed) {
    mesh->rimLight = kRimLight;
    mesh->rimColor = kRim;
  }
  return n;
}

// Works in a fixed order: sizes, bones, body, accessory, hit effect spawners, then the components
// on the root. Each step reads what the earlier ones put in the figure.
Node* BuildFighterModel(Node* parent, SkinType skin, const std::shared_ptr<const AnimatorController>& controller,
                        const std::vector<HitVfxData>& effects) {
  using namespace rig;
  const FighterLook look = LookOf(skin);
  const BuildSizes z = SizesOf(look.build);

  Figure f;
  // Has to be set before the first AddPart, which reads it at once; parts already made would keep
  // their colours.
  f.shadowed = static_cast<int>(skin) >= kPlainSkinCount;
  f.torsoWidth = z.torsoWidth;
  f.torsoDepth = z.torsoDepth;
  f.limb = z.limb;
  f.headSize = z.head;
  f.shoulder = z.shoulder;
  f.root = parent->AddChild("Model_" + std::string(EnumName(skin)));

  // Skeleton.
  f.pelvis = Bone(f.root, kPelvis, {0, kPelvisHeight, 0});
  // Arms and head hang from the spine and legs from the pelvis, so bending the spine moves the
  // upper body and leaves the legs alone.
  f.spine = Bone(f.pelvis, kSpine, {0, 0.08f, 0});
  f.head = Bone(f.spine, kHead, {0, 0.58f, 0});
  const char* upperArm[2] = {kUpperArmL, kUpperArmR};
  const char* forearm[2] = {kForearmL, kForearmR};
  const char* hand[2] = {kHandL, kHandR};
  const char* thigh[2] = {kThighL, kThighR};
  const char* shin[2] = {kShinL, kShinR};
  const char* foot[2] = {kFootL, kFootR};
  // The leg offsets add up to 0.9 from pelvis to ankle, and the foot's box reaches 0.05 lower. A
  // change to any of them must be matched in kPelvisHeight, or the feet float or sink.
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;  // the figure's left is -x
    f.upperArm[s] = Bone(f.spine, upperArm[s], {side * z.shoulder, 0.47f, 0});
    f.forearm[s] = Bone(f.upperArm[s], forearm[s], {0, -0.28f, 0});
    f.hand[s] = Bone(f.forearm[s], hand[s], {0, -0.26f, 0});
    f.thigh[s] = Bone(f.pelvis, thigh[s], {side * z.hip, -0.04f, 0});
    f.shin[s] = Bone(f.thigh[s], shin[s], {0, -0.43f, 0});
    f.foot[s] = Bone(f.shin[s], foot[s], {0, -0.43f, 0});
  }

  // Body: head a sphere, torso and limbs capsules, hands and feet boxes.
  AddPart(f, f.pelvis, "Pelvis_Mesh", P::Capsule, {0, 0, 0}, {0.22f, z.torsoWidth * 0.5f, z.torsoDepth * 0.95f}, look.bottom,
          {0, 0, 90});
  AddPart(f, f.spine, "Spine_Mesh", P::Capsule, {0, 0.27f, 0}, {z.torsoWidth, 0.29f, z.torsoDepth}, look.top);
  AddPart(f, f.head, "Neck_Mesh", P::Capsule, {0, 0.0f, 0}, {0.09f, 0.06f, 0.09f}, look.skin);
  // OnHead uses the same 0.48 of the head size as its centre, so the headgear shifts off the head
  // if only one of them changes.
  AddPart(f, f.head, "Head_Mesh", P::Sphere, {0, z.head * 0.48f, 0}, {z.head, z.head * 1.05f, z.head}, look.skin);
  AddPart(f, f.head, "Mouth", P::Box, {0, z.head * 0.3f, z.head * 0.44f}, {0.07f, 0.016f, 0.03f}, Color::Hex(0x6E2E2A));
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    // A face that reads at a glance: white eyes with dark pupils, brows set in a frown.
    AddPart(f, f.head, s == 0 ? "EyeWhite_L" : "EyeWhite_R", P::Sphere, {side * 0.052f, z.head * 0.56f, z.head * 0.41f},
            {0.062f, 0.07f, 0.035f}, Color::Hex(0xF7F4EE));
    // Placed further forward than the white, or it would be hidden inside: on a head of 0.3 the
    // pupil reaches 0.151 and the white about 0.141.
    AddPart(f, f.head, s == 0 ? "Eye_L" : "Eye_R", P::Sphere, {side * 0.048f, z.head * 0.555f, z.head * 0.47f}, {0.032f, 0.04f, 0.02f},
            Color::Hex(0x1A1A22));
    // Turning by side * 14 lowers the inner end of each brow, which makes the frown; the opposite
    // sign would look worried.
    AddPart(f, f.head, s == 0 ? "Brow_L" : "Brow_R", P::Box, {side * 0.055f, z.head * 0.7f, z.head * 0.44f}, {0.075f, 0.02f, 0.03f},
            Shade(look.hair, 0.55f), {-8, 0, side * 14});
    // A fist: the hand's block, a row of knuckles at its end and the thumb folded over the front.
    AddPart(f, f.hand[s], Named(hand[s], "_Knuckles").c_str(), P::Box, {0, -0.1f, 0.0f}, {z.limb * 1.3f, 0.045f, z.limb * 1.32f},
            Shade(look.skin, 0.9f));
    // The minus sign puts each thumb on the side of the hand nearer the body.
    AddPart(f, f.hand[s], Named(hand[s], "_Thumb").c_str(), P::Box, {-side * z.limb * 0.35f, -0.05f, z.limb * 0.6f},
            {z.limb * 0.45f, 0.05f, z.limb * 0.3f}, Shade(look.skin, 0.85f));
    // Limb meshes are centred halfway down their bone, 0.14 for an upper arm of 0.28, so both ends
    // stay at the joints as it turns.
    AddPart(f, f.upperArm[s], Named(upperArm[s], "_Mesh").c_str(), P::Capsule, {0, -0.14f, 0}, {z.limb, 0.16f, z.limb}, look.top);
    AddPart(f, f.forearm[s], Named(forearm[s], "_Mesh").c_str(), P::Capsule, {0, -0.13f, 0}, {z.limb * 0.9f, 0.145f, z.limb * 0.9f},
            look.skin);
    AddPart(f, f.hand[s], Named(hand[s], "_Mesh").c_str(), P::Box, {0, -0.05f, 0}, {z.limb * 1.2f, 0.1f, z.limb * 1.25f}, look.skin);
    AddPart(f, f.thigh[s], Named(thigh[s], "_Mesh").c_str(), P::Capsule, {0, -0.215f, 0}, {z.limb * 1.3f, 0.24f, z.limb * 1.3f},
            look.bottom);
    AddPart(f, f.shin[s], Named(shin[s], "_Mesh").c_str(), P::Capsule, {0, -0.215f, 0}, {z.limb * 1.1f, 0.235f, z.limb * 1.1f},
            look.bottom);
    // Shifted forward so that the toes reach 0.185 ahead of the ankle and the heel 0.065 behind.
    AddPart(f, f.foot[s], Named(foot[s], "_Mesh").c_str(), P::Box, {0, -0.01f, 0.06f}, {z.limb * 1.05f, 0.08f, 0.25f}, look.shoes);
  }
  // Takes the skin as it is, shadowed or not: the shape is folded to the plain skin there, and the
  // flag in f takes care of the colours.
  AddAccessory(skin, f, look);

  // A spawner on each hand and foot, at the fist and at the instep.
  const AttackCategoryType limbs[2][2] = {{AttackCategoryType::Lh, AttackCategoryType::Ll},
                                          {AttackCategoryType::Rh, AttackCategoryType::Rl}};
  for (int s = 0; s < 2; ++s) {
    Node* h = f.hand[s]->AddChild(s == 0 ? "HitVfx_Hand_L" : "HitVfx_Hand_R");
    h->SetLocalPosition({0, -0.05f, 0});
    // The first column of limbs is the hand and the second the foot, so each spawner is told which
    // attack category it stands for; all four are given the same effects.
    h->AddComponent<HitVfxCtrl>(limbs[s][0], effects);
    Node* ft = f.foot[s]->AddChild(s == 0 ? "HitVfx_Foot_L" : "HitVfx_Foot_R");
    ft->SetLocalPosition({0, 0, 0.1f});
    ft->AddComponent<HitVfxCtrl>(limbs[s][1], effects);
  }

  // Added before MeshCtrl, which is handed the pointer.
  Animator* animator = f.root->AddComponent<Animator>(controller);
  f.root->AddComponent<AnimCtrl>();
  f.root->AddComponent<MeshCtrl>(skin, animator);
  BlobShadow* shadow = f.root->AddComponent<BlobShadow>();
  // Scales with the build: 0.442 for Slim and 0.624 for Broad.
  shadow->radius = z.torsoWidth * 1.3f;
  // The pelvis rather than the root, so the shadow can stay under the body when a clip moves the
  // hips away from the root.
  shadow->follow = f.pelvis;
  // Switched off last, once everything is attached; whoever asked for the model has to activate it
  // before it shows.
  f.root->SetActive(false);
  return f.root;
}

}  // namespace td
