// The fighters' motion: idles, attacks, block, hurts, knock-out, get-up. Every clip keys every
// bone, so no state leaves a limb where the one before put it. Angles are Euler degrees on a
// figure that faces +z: X below 0 swings a limb forward and up, Z below 0 moves a left limb out
// (above 0 a right one), Y turns about the vertical.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "platform/anim/AnimationClipBuilder.h"
#include "scene/fighters/FighterScene.h"

namespace td {

namespace {

using namespace rig;

// One bone's turn, in Euler degrees. A plain aggregate, so that the lists of them below are
// constant data rather than code that builds each pair.
struct Turn {
  // Must match one of kBones' names by text; IndexOf aborts on any other.
  const char* bone;
  Vec3 degrees;
};

// Every bone's turn, in kBones' order: a few plain numbers, copied freely as poses are derived
// from one another.
struct Pose {
  // A fresh pose stands at the rig's own pelvis height with every bone at zero, so a stance built
  // from Pose() lists just the bones that differ.
  Vec3 pelvis{0, kPelvisHeight, 0};
  std::array<Vec3, std::size(kBones)> euler{};

  // A linear search by text rather than by pointer. The index it returns is shared by euler and
  // kBones, which lets Clip look up a bone's name and its angles with the same number.
  static size_t IndexOf(const char* bone) {
    for (size_t i = 0; i < std::size(kBones); ++i)
      if (std::strcmp(kBones[i], bone) == 0) return i;
    std::abort();  // a bone the rig does not have is a fault of this file
  }
  Vec3 Euler(const char* bone) const { return euler[IndexOf(bone)]; }
  // Returns a changed copy and leaves this pose as it was. Each entry replaces all three angles of
  // its bone: {kSpine, {8, -28, 0}} also drops whatever X and Z the spine had. Bones not listed
  // keep their angles, and if a bone is listed twice the later entry wins.
  Pose With(std::initializer_list<Turn> changes) const {
    Pose p = *this;
    for (const auto& [bone, degrees] : changes) p.euler[IndexOf(bone)] = degrees;
    return p;
  }
  // The position is absolute, not an offset, so At on a guard also replaces the guard's height.
  // Callers that want to move from where the pose stands add to p.pelvis themselves, as Fist and
  // Foot do.
  Pose At(Vec3 pelvisPosition) const {
    Pose p = *this;
    p.pelvis = pelvisPosition;
    return p;
  }
  // Changes y alone and keeps x and z. It does not bend the legs, so a pose that sinks or rises
  // needs its own thigh and shin angles to go with it.
  Pose Height(float pelvisY) const { return At({pelvis.x, pelvisY, pelvis.z}); }
};

// The bones in the order of their names, as the clips have always keyed them.
const std::array<size_t, std::size(kBones)>& BonesByName() {
  // Sorted once, on the first call, and shared by every clip after that. It holds indices into
  // kBones, not names, so poses can stay in rig order while the keys are written in name order.
  static const auto order = [] {
    std::array<size_t, std::size(kBones)> o{};
    for (size_t i = 0; i < o.size(); ++i) o[i] = i;
    std::sort(o.begin(), o.end(), [](size_t a, size_t b) { return std::strcmp(kBones[a], kBones[b]) < 0; });
    return o;
  }();
  return order;
}

struct ClipKey {
  float time;
  Pose pose;
};

struct Mark {
  float time;
  const char* name;
};

// Writes each pose out as one pelvis position and one Euler key per bone at the key's time,
// whether or not the bone moved. Callers give times in seconds, in rising order, with the last key
// at the duration. A looping clip should end on the pose it begins with, or it jumps at the wrap.
std::shared_ptr<const AnimationClip> Clip(const char* name, float duration, bool loop, std::initializer_list<ClipKey> keys,
                                          std::initializer_list<Mark> events = {}) {
  AnimationClipBuilder b(name);
  b.Duration(duration).Looping(loop);
  for (const ClipKey& k : keys) {
    b.Position(kPelvis, k.time, k.pose.pelvis);
    for (size_t i : BonesByName()) b.Euler(kBones[i], k.time, k.pose.euler[i]);
  }
  for (const Mark& e : events) b.Event(e.time, e.name);
  return b.Build();
}

// ---- stances ----

Pose Relaxed() {
  // Only the arms leave zero: 8 degrees out from the body and a slight bend at the elbows. The
  // lobby idle and both victory idles build on it.
  return Pose().With({{kUpperArmL, {0, 0, -8}}, {kUpperArmR, {0, 0, 8}}, {kForearmL, {-10, 0, 0}}, {kForearmR, {-10, 0, 0}}});
}

// The player's guard: side-on, left lead, hands by the chin, knees soft.
Pose MmaGuard() {
  // Attacks, hurts and the get-up end on this exact pose, and the Mma idle begins on it, so
  // changing it shifts them all together. Poses derived from it inherit the 20 degree hip turn
  // unless they set kPelvis, and Fist and Foot count that turn when they aim.
  return Pose()
      .Height(0.9f)
      .With({{kPelvis, {0, 20, 0}},
             {kSpine, {8, -6, 0}},
             {kHead, {6, -12, 0}},
             {kUpperArmL, {-40, 0, -12}},
             {kForearmL, {-105, 0, 0}},
             {kUpperArmR, {-25, 0, 14}},
             {kForearmR, {-125, 0, 0}},
             {kThighL, {-28, 0, -6}},
             {kShinL, {22, 0, 0}},
             {kFootL, {6, 0, 0}},
             {kThighR, {14, 0, 6}},
             {kShinR, {26, 0, 0}},
             {kFootR, {-12, 0, 0}}});
}

// The opponent's guard: taller, tighter, both fists high.
Pose BoxingGuard() {
  // Only the boxing idle uses this stance. The upper arms' Z signs are the reverse of the player's
  // guard, which draws the elbows in instead of letting them flare.
  return Pose()
      .Height(0.92f)
      .With({{kPelvis, {0, 15, 0}},
             {kSpine, {10, -4, 0}},
             {kHead, {10, -10, 0}},
             {kUpperArmL, {-32, 0, 10}},
             {kForearmL, {-130, 0, 0}},
             {kUpperArmR, {-28, 0, -10}},
             {kForearmR, {-135, 0, 0}},
             {kThighL, {-20, 0, -5}},
             {kShinL, {18, 0, 0}},
             {kFootL, {2, 0, 0}},
             {kThighR, {10, 0, 5}},
             {kShinR, {20, 0, 0}},
             {kFootR, {-8, 0, 0}}});
}

// A knocked-out fighter lands turned away from the camera's line, so that lying full length
// behind the knock-out point it stays in the picture.
constexpr float kFallTwist = 65;

// The one lying pose behind three clips: Knockout ends on it, Knockout_Down loops around it and
// GetUp starts from it. The controller joins them without a blend, so they have to share it
// exactly. Pitching the pelvis by -90 lays the whole figure on its back, and y 0.14 keeps it just
// above the floor.
Pose Lying() {
  return Pose()
      .At({0, 0.14f, -0.2f})
      .With({{kPelvis, {-90, kFallTwist, 0}},
             {kHead, {-8, 20, 0}},
             {kUpperArmL, {-20, 0, -75}},
             {kForearmL, {-30, 0, 0}},
             {kUpperArmR, {-30, 0, 70}},
             {kForearmR, {-15, 0, 0}},
             {kThighL, {-8, 0, -10}},
             {kShinL, {12, 0, 0}},
             {kThighR, {-20, 0, 8}},
             {kShinR, {30, 0, 0}},
             {kFootL, {-30, 0, 0}},
             {kFootR, {-25, 0, 0}}});
}

// ---- idles ----

std::shared_ptr<const AnimationClip> IdleLobby() {
  const Pose a = Relaxed();
  // The pelvis sinks as the chest and head turn one way; the next pose returns to full height and
  // turns them the other way, so the loop reads as a shift of weight.
  const Pose b = a.Height(0.94f).With({{kSpine, {2, 4, 0}}, {kHead, {-2, 12, 0}}, {kUpperArmL, {3, 0, -10}}, {kUpperArmR, {3, 0, 10}}});
  const Pose c = a.With({{kSpine, {1, -4, 0}}, {kHead, {0, -10, 0}}});
  return Clip("Idle_Lobby", 2.4f, true, {{0, a}, {0.8f, b}, {1.6f, c}, {2.4f, a}});
}

std::shared_ptr<const AnimationClip> IdleBoxing() {
  const Pose g = BoxingGuard();
  // The bounce lifts the pelvis from 0.92 to 0.96 and straightens the legs to match, the shins
  // going from 18 to 8 and from 20 to 10. Changing the height alone would pull the feet off the
  // floor.
  const Pose up = g.Height(0.96f).With({{kThighL, {-12, 0, -5}}, {kShinL, {8, 0, 0}}, {kThighR, {6, 0, 5}}, {kShinR, {10, 0, 0}}});
  return Clip("Idle_Boxing", 0.7f, true, {{0, g}, {0.35f, up}, {0.7f, g}});
}

std::shared_ptr<const AnimationClip> IdleMma() {
  const Pose g = MmaGuard();
  // The opposite of the boxing bounce: the pelvis drops from 0.9 to 0.88, so both shins bend 6
  // degrees more.
  const Pose sway = g.Height(0.88f).With({{kPelvis, {0, 26, 0}}, {kSpine, {10, -10, 0}}, {kUpperArmL, {-46, 0, -12}},
                                          {kForearmL, {-100, 0, 0}}, {kShinL, {28, 0, 0}}, {kShinR, {32, 0, 0}}});
  return Clip("Idle_Mma", 1.2f, true, {{0, g}, {0.6f, sway}, {1.2f, g}});
}

std::shared_ptr<const AnimationClip> IdleStun() {
  // Built from the bare pose rather than a guard, so the arms hang and the head drops forward.
  const Pose base = Pose().Height(0.86f).With({{kSpine, {22, 0, 0}},
                                               {kHead, {28, 0, 12}},
                                               {kUpperArmL, {-6, 0, -6}},
                                               {kUpperArmR, {-6, 0, 6}},
                                               {kForearmL, {-15, 0, 0}},
                                               {kForearmR, {-15, 0, 0}},
                                               {kThighL, {-18, 0, -4}},
                                               {kShinL, {24, 0, 0}},
                                               {kThighR, {-12, 0, 4}},
                                               {kShinR, {20, 0, 0}}});
  // The hips roll one way and the chest rolls back by nearly as much (-7 against 6), which keeps
  // the figure over its feet while it sways. The right-hand pose mirrors this, and the base pose
  // is keyed between the two so that each sway passes through the middle.
  const Pose left = base.With({{kPelvis, {0, 0, -7}}, {kSpine, {20, 6, 6}}, {kHead, {25, 10, -15}}});
  const Pose right = base.With({{kPelvis, {0, 0, 7}}, {kSpine, {24, -6, -6}}, {kHead, {32, -10, 16}}});
  return Clip("Idle_Stun", 1.6f, true, {{0, base}, {0.4f, left}, {0.8f, base}, {1.2f, right}, {1.6f, base}});
}

// A cheer: both fists pumped high with a hop.
std::shared_ptr<const AnimationClip> IdleVictory() {
  const Pose low = Relaxed().With({{kUpperArmL, {-160, 0, -25}}, {kUpperArmR, {-160, 0, 25}}, {kForearmL, {-60, 0, 0}},
                                   {kForearmR, {-60, 0, 0}}, {kHead, {-12, 0, 0}}, {kThighL, {-15, 0, 0}},
                                   {kShinL, {25, 0, 0}}, {kThighR, {-15, 0, 0}}, {kShinR, {25, 0, 0}}})
                        .Height(0.88f);
  const Pose high = Relaxed().With({{kUpperArmL, {-175, 0, -15}}, {kUpperArmR, {-175, 0, 15}}, {kForearmL, {-10, 0, 0}},
                                    {kForearmR, {-10, 0, 0}}, {kHead, {-20, 0, 0}}, {kSpine, {-6, 0, 0}},
                                    {kFootL, {30, 0, 0}}, {kFootR, {30, 0, 0}}})
                         .Height(1.08f);
  // The low pose is keyed at both 0.55 and 1.0, which makes a rest of 0.45 s on the ground before
  // the next hop.
  return Clip("Idle_Victory", 1.0f, true, {{0, low}, {0.3f, high}, {0.55f, low}, {1.0f, low}});
}

// A taunt: beckoning with the lead hand, the other on the hip, a swagger of the hips.
std::shared_ptr<const AnimationClip> IdleVictory1() {
  const Pose base = Relaxed().With({{kUpperArmL, {-75, 20, 0}},
                                    {kForearmL, {-40, 0, 0}},
                                    {kHandL, {0, 0, -30}},
                                    {kUpperArmR, {10, 0, 40}},
                                    {kForearmR, {-100, 0, 0}},
                                    {kHead, {-8, -10, 0}}});
  const Pose beckon = base.With({{kForearmL, {-110, 0, 0}}, {kHandL, {-40, 0, -30}}, {kPelvis, {0, 10, 4}}, {kHead, {-5, -4, 8}}});
  const Pose sway = base.With({{kPelvis, {0, -8, -4}}, {kHead, {-10, -14, -6}}});
  // Takes the hips and head from sway and the forearm and hand from beckon, so the second beckon
  // falls on the other side of the swagger.
  const Pose beckonSway = sway.With({{kForearmL, {-110, 0, 0}}, {kHandL, {-40, 0, -30}}});
  return Clip("Idle_Victory_1", 1.4f, true, {{0, base}, {0.35f, beckon}, {0.7f, sway}, {1.05f, beckonSway}, {1.4f, base}});
}

// ---- attacks: a 0.1 s wind-up, a fast strike, a recovery ----

struct Strike {
  // Also the clip's name; the wind-up and strike are whole poses, which Punch or Kick place in
  // time.
  const char* name;
  Pose windUp, strike;
};

constexpr float kWindUp = 0.1f;
// Comes just before the wind-up ends, so the other fighter has a moment to raise a block before
// the blow lands: 0.12 s in a punch, 0.16 s in a kick.
constexpr float kBlockTrigger = 0.08f;

std::shared_ptr<const AnimationClip> Punch(const Strike& s) {
  const Pose g = MmaGuard();
  // The strike is keyed twice, at 0.2 and 0.27, so the fist stays out for a moment after AE_Hit.
  // The next attack is allowed at 0.5, just before the guard is back at 0.52. AE_Hit has to stay
  // on the first strike key, or the hit and the picture part.
  return Clip(s.name, 0.6f, false, {{0, g}, {kWindUp, s.windUp}, {0.2f, s.strike}, {0.27f, s.strike}, {0.52f, g}, {0.6f, g}},
              {{kBlockTrigger, "AE_BlockTrigger"}, {0.2f, "AE_Hit"}, {0.5f, "AE_AllowNextAttack"}});
}

std::shared_ptr<const AnimationClip> Kick(const Strike& s) {
  const Pose g = MmaGuard();
  // The same shape as a punch with the strike 0.04 s later, since a leg travels further. The guard
  // is back at 0.58, and the next attack is allowed 0.03 s before that.
  return Clip(s.name, 0.66f, false, {{0, g}, {kWindUp, s.windUp}, {0.24f, s.strike}, {0.31f, s.strike}, {0.58f, g}, {0.66f, g}},
              {{kBlockTrigger, "AE_BlockTrigger"}, {0.24f, "AE_Hit"}, {0.55f, "AE_AllowNextAttack"}});
}

// A fist aimed at the opponent however the hips and chest are turned: the upper arm takes the
// turn back, and leans a touch inward to the target's centre line.
// Every blow steps in by this much, to reach across the gap between the guards.
constexpr float kLunge = 0.12f;

// The pose passed in must already have its final hip and chest turns, because the aim is worked
// out from them; turning either afterwards swings the fist off target. Pitch and elbow go in as
// given, and out is a distance from the body in degrees that means the same for both arms.
Pose Fist(const Pose& p, int side, float pitch, float elbow, float out = 0) {
  // For the left hook the hips turn 35 and the chest 20, so turn is 55 and the upper arm gets Y =
  // -55 + 8 = -47. For the right jab, -15 and -30 give 45 - 8 = 37.
  const float turn = p.Euler(kPelvis).y + p.Euler(kSpine).y;
  // Makes positive out move either arm away from the body: 25 becomes Z -25 on the left and 25 on
  // the right. It also turns the 8 degree lean inward on both sides.
  const float sign = side == 0 ? -1.0f : 1.0f;
  // Adds to the depth already in the pose: a jab set at z 0.06 lands at 0.18. The upper arm and
  // forearm of the striking side are overwritten, so angles given for them earlier are lost, while
  // the hand keeps its own.
  return p.At(p.pelvis + Vec3{0, 0, kLunge}).With({{side == 0 ? kUpperArmL : kUpperArmR, {pitch, -turn - sign * 8, sign * out}},
                 {side == 0 ? kForearmL : kForearmR, {elbow, 0, 0}}});
}

// A foot aimed at the opponent however the hips are turned.
Pose Foot(const Pose& p, int side, float pitch, float knee, float out = 0) {
  // Only the hips count here, since the legs hang from the pelvis and a turn of the chest does not
  // move them. With the hips at -60 a right thigh gets Y = 60 - 4 = 56.
  const float turn = p.Euler(kPelvis).y;
  const float sign = side == 0 ? -1.0f : 1.0f;
  // Sets the thigh, shin and foot of the kicking side and always pulls the toes up by 30, so a
  // caller poses only the standing leg and the upper body.
  return p.At(p.pelvis + Vec3{0, 0, kLunge}).With({{side == 0 ? kThighL : kThighR, {pitch, -turn - sign * 4, sign * out}},
                 {side == 0 ? kShinL : kShinR, {knee, 0, 0}},
                 {side == 0 ? kFootL : kFootR, {-30, 0, 0}}});
}

// The side argument of Fist and Foot; they test for 0 and take any other value as right.
constexpr int L = 0, R = 1;

std::shared_ptr<const AnimationClip> LHighAppercut() {
  const Pose g = MmaGuard();
  // The hips are left at the guard's 20, so with the chest at 10 the arm turns by -30 + 8 = -22.
  // Most of the blow comes from the body: the pelvis climbs from 0.82 in the wind-up to 0.95 and
  // goes forward to 0.3 + 0.12 = 0.42.
  const Pose hit = g.At({0, 0.95f, 0.3f}).With({{kSpine, {-8, 10, 0}}, {kHead, {-4, -6, 0}}, {kThighL, {-10, 0, -6}},
                                                 {kShinL, {10, 0, 0}}, {kShinR, {10, 0, 0}}});
  return Punch({"L_High_Appercut",
                g.Height(0.82f).With({{kSpine, {18, -12, 0}}, {kUpperArmL, {-12, 0, -12}}, {kForearmL, {-95, 0, 0}}}),
                Fist(hit, L, -62, -78)});
}

std::shared_ptr<const AnimationClip> LHighHook() {
  const Pose g = MmaGuard();
  // The chest swings from -28 in the wind-up to 20 here, which carries the arm round; the head
  // turns back by -30 to stay on the opponent.
  const Pose hit = g.At({0, 0.9f, 0.1f}).With({{kPelvis, {0, 35, 0}}, {kSpine, {6, 20, 0}}, {kHead, {6, -30, 0}}});
  return Punch({"L_High_Hook", g.With({{kSpine, {8, -28, 0}}, {kUpperArmL, {-55, 0, -55}}, {kForearmL, {-90, 0, 0}}}),
                Fist(hit, L, -84, -45, 25)});
}

std::shared_ptr<const AnimationClip> LHighJab() {
  const Pose g = MmaGuard();
  // A smaller turn than the hook's, 28 + 16 = 44, with the elbow almost straight, so the fist goes
  // out in a line.
  const Pose hit = g.At({0, 0.9f, 0.06f}).With({{kPelvis, {0, 28, 0}}, {kSpine, {6, 16, 0}}, {kHead, {6, -20, 0}}});
  return Punch({"L_High_Jab", g.With({{kUpperArmL, {-35, 0, -10}}, {kForearmL, {-125, 0, 0}}, {kSpine, {8, -10, 0}}}),
                Fist(hit, L, -90, -6)});
}

std::shared_ptr<const AnimationClip> RHighJab() {
  const Pose g = MmaGuard();
  // The rear hand needs the hips and chest to turn through, from the guard's 20 to -15 and from 14
  // to -30; the rear foot's angle changes with them.
  const Pose hit = g.At({0, 0.9f, 0.02f}).With({{kPelvis, {0, -15, 0}}, {kSpine, {8, -30, 0}}, {kHead, {6, 20, 0}},
                                                {kThighR, {8, 0, 6}}, {kFootR, {-30, 0, 0}}});
  return Punch({"R_High_Jab", g.With({{kSpine, {8, 14, 0}}, {kUpperArmR, {-28, 0, 18}}, {kForearmR, {-130, 0, 0}}}),
                Fist(hit, R, -90, -5)});
}

std::shared_ptr<const AnimationClip> RLowAppercut() {
  const Pose g = MmaGuard();
  // Stays low, rising only from 0.8 to 0.86, with both knees bent to match, so the fist comes up
  // under the body rather than the chin.
  const Pose hit = g.At({0, 0.86f, 0.12f}).With({{kPelvis, {0, -5, 0}}, {kSpine, {14, -20, 0}}, {kShinL, {30, 0, 0}}, {kShinR, {34, 0, 0}}});
  return Punch({"R_Low_Appercut",
                g.Height(0.8f).With({{kSpine, {26, 16, 0}}, {kUpperArmR, {-4, 0, 14}}, {kForearmR, {-90, 0, 0}}}),
                Fist(hit, R, -45, -62)});
}

std::shared_ptr<const AnimationClip> RMidHook() {
  const Pose g = MmaGuard();
  // Turns of -20 and -24 add up to -44, so the arm gets Y = 44 - 8 = 36 and swings 25 degrees
  // wide.
  const Pose hit = g.At({0, 0.86f, 0.1f}).With({{kPelvis, {0, -20, 0}}, {kSpine, {16, -24, 0}}, {kHead, {10, 26, 0}}});
  return Punch({"R_Mid_Hook", g.With({{kSpine, {14, 32, 0}}, {kUpperArmR, {-45, 0, 55}}, {kForearmR, {-90, 0, 0}}}),
                Fist(hit, R, -62, -40, 25)});
}

std::shared_ptr<const AnimationClip> LMidFrontKick() {
  const Pose g = MmaGuard();
  // The thigh is already up at -92 in the wind-up and hardly moves after that; the kick is the
  // knee opening from 105 to 4 while the chest leans back as a counterweight.
  return Kick({"L_Mid_FrontKick",
               g.With({{kThighL, {-92, 0, -4}}, {kShinL, {105, 0, 0}}, {kSpine, {-6, 0, 0}}, {kThighR, {0, 0, 4}}, {kShinR, {12, 0, 0}}}),
               g.At({0, 0.93f, 0.1f}).With({{kPelvis, {0, 10, 0}}, {kThighL, {-95, 0, -2}}, {kShinL, {4, 0, 0}}, {kFootL, {-30, 0, 0}},
                                               {kSpine, {-18, 0, 0}}, {kThighR, {4, 0, 4}}, {kShinR, {6, 0, 0}}})});
}

std::shared_ptr<const AnimationClip> LMidKick() {
  const Pose g = MmaGuard();
  // The leg angles are written out rather than aimed by Foot, so a change to the hip turn here
  // needs a matching change to the thigh. The hips swing from -10 to 45 and the knee opens from 95
  // to 10.
  return Kick({"L_Mid_Kick",
               g.With({{kPelvis, {0, -10, 0}}, {kThighL, {-60, 0, -50}}, {kShinL, {95, 0, 0}}, {kThighR, {0, 0, 4}}, {kShinR, {10, 0, 0}}}),
               g.With({{kPelvis, {0, 45, 0}}, {kSpine, {4, -10, 18}}, {kThighL, {-82, 10, -58}}, {kShinL, {10, 0, 0}},
                       {kFootL, {-25, 0, 0}}, {kThighR, {2, 0, 4}}, {kShinR, {6, 0, 0}}, {kUpperArmL, {-20, 0, -40}}})});
}

std::shared_ptr<const AnimationClip> RHighKick() {
  const Pose g = MmaGuard();
  // The thigh pitch of -122 is what sets this apart from the middle kick's -86; the chest leans
  // away further too, to let the leg rise.
  return Kick({"R_High_Kick",
               g.With({{kPelvis, {0, -15, 0}}, {kThighR, {-100, 0, 38}}, {kShinR, {110, 0, 0}}, {kThighL, {0, 0, -4}}, {kShinL, {10, 0, 0}}}),
               g.With({{kPelvis, {0, -50, 0}}, {kSpine, {-14, 10, -24}}, {kThighR, {-122, -10, 45}}, {kShinR, {4, 0, 0}},
                       {kFootR, {-30, 0, 0}}, {kThighL, {0, 0, -4}}, {kShinL, {6, 0, 0}}, {kUpperArmR, {-20, 0, 45}}})});
}

std::shared_ptr<const AnimationClip> RLowKick() {
  const Pose g = MmaGuard();
  // The only one of the right kicks here with a lowered pelvis (0.86), so the standing knee bends
  // to 30 to match.
  return Kick({"R_Low_Kick", g.With({{kThighR, {-30, 0, 35}}, {kShinR, {65, 0, 0}}}),
               g.At({0, 0.86f, 0.12f}).With({{kPelvis, {0, -35, 0}}, {kSpine, {12, 14, -8}}, {kThighR, {-46, 0, 24}},
                                     {kShinR, {4, 0, 0}}, {kFootR, {-15, 0, 0}}, {kShinL, {30, 0, 0}}})});
}

std::shared_ptr<const AnimationClip> RMidKick() {
  const Pose g = MmaGuard();
  return Kick({"R_Mid_Kick",
               g.With({{kPelvis, {0, -12, 0}}, {kThighR, {-70, 0, 45}}, {kShinR, {100, 0, 0}}, {kThighL, {0, 0, -4}}}),
               g.With({{kPelvis, {0, -52, 0}}, {kSpine, {2, 12, -16}}, {kThighR, {-86, -10, 48}}, {kShinR, {4, 0, 0}},
                       {kFootR, {-25, 0, 0}}, {kThighL, {2, 0, -4}}, {kShinL, {6, 0, 0}}})});
}

// ---- the finishing moves: bigger and slower, but the blow still lands within 0.5 s of its
// block trigger ----

std::shared_ptr<const AnimationClip> Finisher(const char* name, std::initializer_list<ClipKey> keys, float hitAt) {
  // The key list must hold the striking pose at hitAt, because the events are placed by hitAt and
  // not read from the keys. With 0.55 the block trigger falls at 0.3. The next attack opens at
  // 1.1, the moment the callers' keys are back in guard.
  return Clip(name, 1.3f, false, keys,
              {{hitAt - 0.25f, "AE_BlockTrigger"}, {hitAt, "AE_Hit"}, {1.1f, "AE_AllowNextAttack"}});
}

std::shared_ptr<const AnimationClip> CrescentKick() {
  const Pose g = MmaGuard();
  const Pose rise = g.With({{kPelvis, {0, -20, 0}}, {kThighR, {-60, 0, 62}}, {kShinR, {20, 0, 0}}, {kSpine, {-6, 8, -10}},
                            {kUpperArmL, {-30, 0, -50}}, {kUpperArmR, {-20, 0, 55}}});
  const Pose top = Foot(g.At({0, 0.95f, 0.06f}).With({{kPelvis, {0, -30, 0}}, {kSpine, {-24, 4, -12}}, {kUpperArmL, {-30, 0, -70}},
                                                       {kUpperArmR, {-30, 0, 70}}}),
                        R, -122, 0, 8);
  // The leg sweeps inward over the top: the thigh's Z goes from 8 out to -28 across the body. Both
  // the thigh and the hips are set by hand, since the aim Foot gave to top no longer applies once
  // the hips turn.
  const Pose across = top.With({{kThighR, {-110, 30, -28}}, {kPelvis, {0, -10, 0}}});
  return Finisher("Fatality_High_CrescentKick",
                  {{0, g}, {0.15f, g.Height(0.84f)}, {0.35f, rise}, {0.55f, top}, {0.75f, across}, {1.1f, g}, {1.3f, g}}, 0.55f);
}

std::shared_ptr<const AnimationClip> DoubleKick() {
  const Pose g = MmaGuard();
  const Pose crouch = g.Height(0.74f).With({{kThighL, {-60, 0, -6}}, {kShinL, {90, 0, 0}}, {kThighR, {-30, 0, 6}}, {kShinR, {90, 0, 0}}});
  const Pose first = Foot(g.Height(1.2f).With({{kThighR, {-40, 0, 6}}, {kShinR, {110, 0, 0}}, {kSpine, {-16, 0, 0}}}), L, -100, 2);
  // This second kick is the one that counts: it is keyed at 0.55 with AE_Hit, while the first, at
  // 0.38, raises no event. Both are played with the pelvis well above standing height, so the
  // other leg is tucked instead of planted.
  const Pose second = Foot(g.At({0, 1.16f, 0.06f}).With({{kThighL, {-40, 0, -4}}, {kShinL, {110, 0, 0}}, {kSpine, {-22, 0, 0}}}),
                           R, -104, 0);
  const Pose land = g.Height(0.8f).With({{kShinL, {50, 0, 0}}, {kShinR, {50, 0, 0}}});
  return Finisher("Fatality_High_DoubleKick",
                  {{0, g}, {0.2f, crouch}, {0.38f, first}, {0.55f, second}, {0.85f, land}, {1.1f, g}, {1.3f, g}}, 0.55f);
}

// A big turning roundhouse with the rear leg, to the target's left side.
std::shared_ptr<const AnimationClip> LeftPowerKick() {
  const Pose g = MmaGuard();
  const Pose wind = g.With({{kPelvis, {0, 45, 0}}, {kSpine, {6, 20, 0}}, {kThighR, {-20, 0, 20}}, {kShinR, {60, 0, 0}},
                            {kUpperArmR, {-10, 0, 50}}});
  const Pose chamber = g.With({{kPelvis, {0, -10, 0}}, {kSpine, {-4, 0, -10}}, {kThighR, {-80, 0, 60}}, {kShinR, {110, 0, 0}}});
  // The hips turn one way through the whole move, 45, -10, -60 and then -80 in the follow-through,
  // which gives the roundhouse its sweep.
  const Pose hit = Foot(g.At({0, 0.95f, 0.04f}).With({{kPelvis, {0, -60, 0}}, {kSpine, {-12, 14, -22}}, {kUpperArmL, {-30, 0, -60}},
                                                       {kUpperArmR, {-20, 0, 60}}}),
                        R, -108, 0, 6);
  const Pose after = hit.With({{kThighR, {-70, 0, 40}}, {kShinR, {70, 0, 0}}, {kPelvis, {0, -80, 0}}});
  return Finisher("Fatality_High_LeftPowerKick", {{0, g}, {0.15f, wind}, {0.35f, chamber}, {0.55f, hit}, {0.8f, after}, {1.1f, g}, {1.3f, g}},
                  0.55f);
}

std::shared_ptr<const AnimationClip> RightPowerKick() {
  const Pose g = MmaGuard();
  const Pose lean = g.With({{kSpine, {-14, 0, 0}}, {kUpperArmR, {-10, 0, 40}}, {kUpperArmL, {-60, 0, -30}}});
  const Pose chamber = g.With({{kThighR, {-122, 0, 8}}, {kShinR, {130, 0, 0}}, {kSpine, {-22, 0, 0}}, {kShinL, {14, 0, 0}}});
  // The knee opens from 130 to 0 while the thigh stays high, and the chest leans back to -32 to
  // balance it. The pose is keyed at 0.55 and again at 0.75 to hold the leg up after the hit.
  const Pose hit = Foot(g.At({0, 0.95f, 0.1f}).With({{kSpine, {-32, 0, 0}}, {kShinL, {6, 0, 0}}, {kUpperArmL, {-40, 0, -50}}}), R, -116, 0);
  return Finisher("Fatality_High_RightPowerKick",
                  {{0, g}, {0.2f, lean}, {0.38f, chamber}, {0.55f, hit}, {0.75f, hit}, {1.1f, g}, {1.3f, g}}, 0.55f);
}

std::shared_ptr<const AnimationClip> UpwardThrust() {
  const Pose g = MmaGuard();
  const Pose crouch = g.Height(0.7f).With({{kSpine, {32, 10, 0}}, {kUpperArmR, {12, 0, 16}}, {kForearmR, {-60, 0, 0}},
                                           {kThighL, {-62, 0, -8}}, {kShinL, {90, 0, 0}}, {kThighR, {-10, 0, 8}}, {kShinR, {80, 0, 0}}});
  // Springs from a crouch at 0.7 to 1.0 and ends at z 0.38 + 0.12 = 0.5. The guard's hip turn of
  // 20 nearly cancels the chest's -22, so the arm needs only Y = 2 - 8 = -6.
  const Pose up = Fist(g.At({0, 1.0f, 0.38f}).With({{kSpine, {-12, -22, 0}}, {kHandR, {-40, 0, 0}}, {kUpperArmL, {20, 0, -30}},
                                                   {kForearmL, {-40, 0, 0}}, {kThighL, {-10, 0, -4}}, {kShinL, {6, 0, 0}},
                                                   {kThighR, {6, 0, 4}}, {kShinR, {8, 0, 0}}, {kFootR, {30, 0, 0}}}),
                       R, -100, -15);
  return Finisher("Fatality_Mid_UpwardThrust", {{0, g}, {0.3f, crouch}, {0.55f, up}, {0.85f, up}, {1.1f, g}, {1.3f, g}}, 0.55f);
}

// ---- defence and damage ----

std::shared_ptr<const AnimationClip> Block() {
  const Pose guard = MmaGuard().Height(0.86f).With({{kSpine, {14, 0, 0}},
                                                    {kHead, {18, 0, 0}},
                                                    {kUpperArmL, {-72, 0, 18}},
                                                    {kForearmL, {-100, 0, 0}},
                                                    {kUpperArmR, {-68, 0, -18}},
                                                    {kForearmR, {-105, 0, 0}}});
  const Pose shake = guard.At({0, 0.85f, -0.03f});
  // Loops because a block has no length of its own: the controller leaves this state only when
  // isBlocking goes false. The small shake back and down keeps the held guard from looking frozen.
  return Clip("Block", 0.3f, true, {{0, guard}, {0.15f, shake}, {0.3f, guard}});
}

std::shared_ptr<const AnimationClip> HurtHigh() {
  const Pose g = MmaGuard();
  const Pose snap = g.At({0, 0.92f, -0.08f}).With({{kSpine, {-22, 8, 0}}, {kHead, {-34, 14, 0}}, {kUpperArmL, {-15, 0, -35}},
                                                   {kUpperArmR, {-10, 0, 35}}, {kForearmL, {-50, 0, 0}}, {kForearmR, {-45, 0, 0}}});
  // AE_Unhurt sits on the very last moment, and the controller leaves the hurt states only at
  // their end, so the clip's length is also how long the hurt lasts. Change the duration, the last
  // key and the event together.
  return Clip("Hurt_High", 0.4f, false, {{0, g}, {0.06f, snap}, {0.16f, snap}, {0.4f, g}}, {{0.4f, "AE_Unhurt"}});
}

std::shared_ptr<const AnimationClip> HurtMid() {
  const Pose g = MmaGuard();
  // The body folds forward where the high hurt snaps back. The pelvis drops to 0.84, so both knees
  // bend to 36.
  const Pose fold = g.At({0, 0.84f, -0.06f}).With({{kSpine, {34, 0, 0}}, {kHead, {16, 0, 0}}, {kUpperArmL, {-40, 0, 10}},
                                                   {kUpperArmR, {-40, 0, -10}}, {kForearmL, {-80, 0, 0}}, {kForearmR, {-80, 0, 0}},
                                                   {kThighL, {-30, 0, -4}}, {kShinL, {36, 0, 0}}, {kThighR, {-10, 0, 4}}, {kShinR, {36, 0, 0}}});
  return Clip("Hurt_Mid", 0.45f, false, {{0, g}, {0.07f, fold}, {0.2f, fold}, {0.45f, g}}, {{0.45f, "AE_Unhurt"}});
}

// Thrown back, a fall onto the back with a bounce, then still.
std::shared_ptr<const AnimationClip> Knockout() {
  const Pose g = MmaGuard();
  // Half the fall's twist, 32.5 degrees, is done in the air and the rest by the landing, so the
  // body does not spin on the floor.
  const Pose thrown = g.At({0, 1.0f, -0.1f}).With({{kPelvis, {-30, kFallTwist / 2, 0}}, {kSpine, {-28, 0, 0}}, {kHead, {-40, 0, 0}},
                                                   {kUpperArmL, {-150, 0, -40}}, {kUpperArmR, {-150, 0, 40}},
                                                   {kForearmL, {-20, 0, 0}}, {kForearmR, {-20, 0, 0}},
                                                   {kThighL, {-40, 0, -6}}, {kThighR, {-25, 0, 6}}, {kShinL, {40, 0, 0}}});
  const Pose down = Lying();
  const Pose bounce = down.At({0, 0.3f, -0.16f}).With({{kPelvis, {-76, kFallTwist, 0}}, {kThighL, {-36, 0, -10}}, {kThighR, {-44, 0, 8}},
                                                        {kHead, {-20, 20, 0}}, {kUpperArmL, {-50, 0, -70}}, {kUpperArmR, {-55, 0, 66}}});
  const Pose small = down.At({0, 0.18f, -0.19f}).With({{kPelvis, {-86, kFallTwist, 0}}});
  // The pelvis settles in shrinking bounces, 0.14, 0.3, 0.14, 0.18, 0.14, then rests from 0.98. It
  // has to end on the lying pose, as the loop that follows is entered without a blend.
  return Clip("Knockout", 1.1f, false,
              {{0, g}, {0.15f, thrown}, {0.5f, down}, {0.64f, bounce}, {0.78f, down}, {0.88f, small}, {0.98f, down}, {1.1f, down}},
              {{1.1f, "AE_Unhurt"}});
}

std::shared_ptr<const AnimationClip> KnockoutDown() {
  const Pose down = Lying();
  // Only the spine moves, by 3 degrees. That small range matters because the get-up can cut in at
  // any point of the loop with no blend, and a larger motion would show as a jump.
  return Clip("Knockout_Down", 2.0f, true, {{0, down}, {1.0f, down.With({{kSpine, {-3, 0, 0}}})}, {2.0f, down}});
}

// A kip-up from the back, timed to the one-second jump to the battle point: the fighter rolls up
// off the floor at once and is upright, knees tucked, while the jump carries it, so it never
// lies flat in the air.
std::shared_ptr<const AnimationClip> GetUp() {
  const Pose down = Lying();
  // Unwinds half of the twist while the hips rise from 0.14 to 0.45; the tuck then brings the hips
  // to 10, facing the opponent again.
  const Pose sitUp = down.At({0, 0.45f, -0.1f}).With({{kPelvis, {-35, kFallTwist / 2, 0}}, {kSpine, {30, 0, 0}}, {kHead, {10, 0, 0}},
                                                      {kThighL, {-100, 0, -6}}, {kThighR, {-100, 0, 6}}, {kShinL, {120, 0, 0}},
                                                      {kShinR, {120, 0, 0}}, {kUpperArmL, {-60, 0, -20}}, {kUpperArmR, {-60, 0, 20}},
                                                      {kForearmL, {-60, 0, 0}}, {kForearmR, {-60, 0, 0}}});
  const Pose tuck = MmaGuard().Height(0.7f).With({{kPelvis, {0, 10, 0}}, {kSpine, {18, 0, 0}}, {kThighL, {-95, 0, -8}},
                                                   {kThighR, {-85, 0, 8}}, {kShinL, {115, 0, 0}}, {kShinR, {110, 0, 0}},
                                                   {kFootL, {20, 0, 0}}, {kFootR, {20, 0, 0}}});
  const Pose crouch = MmaGuard().Height(0.7f).With({{kThighL, {-60, 0, -6}}, {kShinL, {90, 0, 0}}, {kThighR, {-40, 0, 6}},
                                                    {kShinR, {90, 0, 0}}, {kSpine, {20, 0, 0}}});
  // The tuck is held from 0.3 to 0.7, the middle of the jump, and the legs open into a crouch for
  // the landing. The clip and the jump must keep the same length, or the landing pose comes before
  // or after the ground.
  return Clip("GetUp", 1.0f, false, {{0, down}, {0.14f, sitUp}, {0.3f, tuck}, {0.7f, tuck}, {0.88f, crouch}, {1.0f, MmaGuard()}});
}

}  // namespace

FighterClips BuildFighterClips() {
  FighterClips c;
  // The order is a contract with the controller, which takes element i for the state named after
  // enum value i. A clip in the wrong place still plays, but under another state's name. The same
  // holds for the attacks and the hurts.
  c.idles = {IdleLobby(), IdleBoxing(), IdleMma(), IdleStun(), IdleVictory(), IdleVictory1()};
  // A new attack needs its clip here at the position of its AttackType value, because the
  // controller loops over the whole enum and indexes this list without a check of its own.
  c.attacks = {LHighAppercut(), LHighHook(),     LHighJab(),     RHighJab(),      RLowAppercut(),  RMidHook(),
               LMidFrontKick(), LMidKick(),      RHighKick(),    RLowKick(),      RMidKick(),      CrescentKick(),
               DoubleKick(),    LeftPowerKick(), RightPowerKick(), UpwardThrust()};
  c.hurts = {HurtHigh(), HurtMid()};
  c.block = Block();
  c.knockout = Knockout();
  c.knockoutDown = KnockoutDown();
  c.getUp = GetUp();
  return c;
}

}  // namespace td
