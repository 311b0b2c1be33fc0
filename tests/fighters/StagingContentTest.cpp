// The authored staging: the controller and its clips' events, the skin models and their
// spawners, the stand points, and that the striking limb is the one its spawner stands for.
#include <gtest/gtest.h>

#include <set>

#include "fighters/AnimCtrl.h"
#include "fighters/FighterTestSupport.h"
#include "fighters/HitVfxCtrl.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/anim/AnimatorController.h"
#include "scene/fighters/FighterScene.h"

namespace td::testing {
namespace {

// Checks the built content that the fight depends on. ControllerTest examines the animator
// controller alone, without a scene, while StagingModelTest examines the models and stand points
// of the full staging. The three helpers lead from a state name to its clip and to the names and
// times of that clip's events. The last test joins both halves: it poses a fighter at a clip's hit
// time and measures where the limbs are. Loops cast indices to the enums and some checks compare
// AttackType by order, so the order of the enum values matters throughout.
const AnimationClip& ClipOf(const AnimatorController& c, std::string_view state) {
  const int i = c.FindState(state);
  // A failed expectation does not stop the function, so a missing state is reported here and the
  // lookup below falls back to state 0 to keep the index valid. Results that follow such a failure
  // describe the wrong clip.
  EXPECT_GE(i, 0) << state;
  return *c.States()[static_cast<size_t>(std::max(i, 0))].clip;
}

// Keeps the clip's own event order, so comparing the result with a list checks order, gaps and
// extras at once.
std::vector<std::string> Names(const AnimationClip& clip) {
  std::vector<std::string> out;
  for (const AnimationEvent& e : clip.Events()) out.push_back(e.name);
  return out;
}

// Gives the time of the first event with that name, or -1 when the clip has none.
float TimeOf(const AnimationClip& clip, const char* name) {
  for (const AnimationEvent& e : clip.Events())
    if (e.name == name) return e.time;
  return -1;
}

class ControllerTest : public ::testing::Test {
 protected:
  std::shared_ptr<const AnimatorController> c = BuildFighterController();
};

TEST_F(ControllerTest, HasEveryParameterAndStateTheFighterUses) {
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(c->Problems().empty()) << c->Problems().front();
  // Parameters are looked up by text, so a misspelt name shows up as a negative index; the type is
  // compared as well because a trigger and a bool are set differently.
  const struct {
    const char* name;
    AnimatorParameterType type;
  } params[] = {{"isMirrored", AnimatorParameterType::Bool}, {"idleId", AnimatorParameterType::Int},
                {"trg_idle", AnimatorParameterType::Trigger}, {"trg_flip", AnimatorParameterType::Trigger},
                {"attackId", AnimatorParameterType::Int},     {"trg_attack", AnimatorParameterType::Trigger},
                {"isBlocking", AnimatorParameterType::Bool},  {"trg_block", AnimatorParameterType::Trigger},
                {"hurtId", AnimatorParameterType::Int},       {"trg_hurt", AnimatorParameterType::Trigger},
                {"trg_knockout", AnimatorParameterType::Trigger}, {"trg_stun", AnimatorParameterType::Trigger}};
  for (const auto& p : params) {
    const int i = c->FindParameter(p.name);
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c->Parameters()[static_cast<size_t>(i)].type, p.type) << p.name;
  }
  // States carry the enum names, so a new IdleType or AttackType value needs a state of the same
  // name.
  for (int i = 0; i < EnumCount<IdleType>(); ++i) EXPECT_GE(c->FindState(EnumName(static_cast<IdleType>(i))), 0);
  for (int i = 0; i < EnumCount<AttackType>(); ++i) EXPECT_GE(c->FindState(EnumName(static_cast<AttackType>(i))), 0);
  for (const char* s : {"Hurt_High", "Hurt_Mid", "Block", "Knockout", "GetUp"}) EXPECT_GE(c->FindState(s), 0) << s;
  // The field is an index into the parameters, and a negative one means the state has no mirror
  // switch.
  for (const AnimatorState& s : c->States()) EXPECT_GE(s.mirrorParameter, 0) << s.name << " mirrors for the opponent";
  for (int i = 0; i < EnumCount<IdleType>(); ++i)
    EXPECT_TRUE(ClipOf(*c, EnumName(static_cast<IdleType>(i))).Looping()) << "idles loop";
}

// Within each attack: the block trigger, the blow less than 0.5 s later, then the next-blow
// mark. The next attack's blow must land after a block of this one is over, or a blocked first
// blow would end the turn twice.
TEST_F(ControllerTest, AttackEventsComeInOrderAndLeaveTheBlockItsHalfSecond) {
  for (int i = 0; i < EnumCount<AttackType>(); ++i) {
    const AnimationClip& a = ClipOf(*c, EnumName(static_cast<AttackType>(i)));
    SCOPED_TRACE(a.Name());
    EXPECT_EQ(Names(a), (std::vector<std::string>{"AE_BlockTrigger", "AE_Hit", "AE_AllowNextAttack"}));
    const float trigger = TimeOf(a, "AE_BlockTrigger"), hit = TimeOf(a, "AE_Hit"), next = TimeOf(a, "AE_AllowNextAttack");
    EXPECT_LT(hit - trigger, 0.5f);
    EXPECT_GT(hit - trigger, 0.0f);
    EXPECT_LT(next, a.Duration()) << "the next blow starts before the recovery's end";
    // R_Mid_Kick is the last ordinary attack in the enum; the fatalities come after it and may
    // take longer to land.
    if (i <= static_cast<int>(AttackType::R_Mid_Kick)) {
      EXPECT_LE(hit, 0.3f) << "ordinary blows are snappy";
    }
    for (int j = 0; j <= static_cast<int>(AttackType::R_Mid_Kick); ++j) {
      const AnimationClip& b = ClipOf(*c, EnumName(static_cast<AttackType>(j)));
      // Measures from this attack's block trigger to the next attack's hit, with the next clip
      // starting at the AE_AllowNextAttack mark. For example, a trigger at 0.1, a mark at 0.5 and
      // a following hit at 0.25 give 0.65 s, which passes; a mark at 0.35 would give 0.5 s and
      // fail. The limit leaves 0.05 s beyond the half-second block.
      EXPECT_GT(next - trigger + TimeOf(b, "AE_Hit"), 0.55f) << "then " << b.Name();
    }
  }
}

TEST_F(ControllerTest, HurtsAndTheKnockOutEndWithUnhurt) {
  for (const char* s : {"Hurt_High", "Hurt_Mid", "Knockout"}) {
    const AnimationClip& clip = ClipOf(*c, s);
    EXPECT_EQ(Names(clip), std::vector<std::string>{"AE_Unhurt"}) << s;
    // The event sits exactly on the clip's last moment, so the fighter counts as hurt for the
    // whole clip. Changing the clip's length means moving the event with it.
    EXPECT_FLOAT_EQ(TimeOf(clip, "AE_Unhurt"), clip.Duration()) << s;
    EXPECT_FALSE(clip.Looping()) << s;
  }
  // These clips must send the fighter nothing, however long or often they play.
  for (const char* s : {"Idle_Lobby", "Idle_Mma", "Idle_Stun", "Block", "GetUp", "Knockout_Down"})
    EXPECT_TRUE(ClipOf(*c, s).Events().empty()) << s;
  EXPECT_NEAR(ClipOf(*c, "GetUp").Duration(), Fighter::kJump_s, 0.05) << "the get-up matches the jump up";
}

using StagingModelTest = StagingTest;

TEST_F(StagingModelTest, EveryFighterHasAModelForEverySkinWithFourSpawners) {
  const std::set<std::string> bones(std::begin(rig::kBones), std::end(rig::kBones));
  for (Fighter* f : {pl, en}) {
    // The size is asserted first because the loop below indexes the list by skin number.
    ASSERT_EQ(f->meshes.size(), static_cast<size_t>(EnumCount<SkinType>()));
    for (int i = 0; i < EnumCount<SkinType>(); ++i) {
      MeshCtrl* m = f->meshes[static_cast<size_t>(i)].Get();
      const SkinType skin = static_cast<SkinType>(i);
      SCOPED_TRACE(EnumName(skin));
      ASSERT_NE(m, nullptr);
      // The position in the list is the skin's enum value, so models stored in another order would
      // fail here.
      EXPECT_EQ(m->SkinType(), skin);
      ASSERT_NE(m->Anim(), nullptr);
      // The animator and its event relay both have to sit on the model's own node.
      EXPECT_EQ(m->Anim()->GetNode(), m->GetNode());
      EXPECT_NE(m->GetNode()->GetComponent<AnimCtrl>(), nullptr);
      for (const std::string& b : bones) EXPECT_NE(m->GetNode()->FindDescendant(b), nullptr) << b;
      std::set<AttackCategoryType> limbs;
      for (HitVfxCtrl* s : m->GetNode()->GetComponentsInChildren<HitVfxCtrl>()) {
        limbs.insert(s->AuthoredAttackCategoryType());
        // The set drops duplicates, so a size of 3 means three different grades, and a doubled
        // grade cannot hide a missing one.
        std::set<HitVfxType> grades;
        for (const HitVfxData& d : s->hitVfxs) {
          grades.insert(d.HitVfxType);
          EXPECT_TRUE(d.HitVfxTemplate);
          EXPECT_GT(d.lifeTime_s, 0);
        }
        EXPECT_EQ(grades.size(), 3u);
      }
      EXPECT_EQ(limbs, (std::set<AttackCategoryType>{AttackCategoryType::Lh, AttackCategoryType::Rh, AttackCategoryType::Ll,
                                                     AttackCategoryType::Rl}));
      // Shadowed skins are silhouettes with a rim; plain ones are painted.
      const bool shadowed = i >= kPlainSkinCount;
      for (MeshRenderer* r : m->GetNode()->GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_EQ(r->rimLight > 0, shadowed) << r->GetNode()->Name();
        if (shadowed) {
          // The three channels are added, so the limit is an average below 0.1 for each.
          EXPECT_LT(r->color.r + r->color.g + r->color.b, 0.3f);
        }
      }
    }
  }
}

// The ten looks differ: each its own accessory parts and its own shirt colour.
TEST_F(StagingModelTest, TenLooksAreTellApart) {
  std::set<std::string> accessorySets;
  std::set<std::tuple<float, float, float>> shirts;
  for (int i = 0; i < kPlainSkinCount; ++i) {
    Node* model = pl->meshes[static_cast<size_t>(i)]->GetNode();
    // Joins the accessory names in traversal order into one text, which stands for the look in the
    // set. The comma keeps neighbouring names from running together.
    std::string parts;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
      const std::string& n = r->GetNode()->Name();
      // Leaves out what every figure may share: body parts, whose names contain "_Mesh", and eyes,
      // whose names begin with "Eye_". Spine_Mesh therefore adds nothing to the text, but the next
      // line takes its colour as the shirt.
      if (n.find("_Mesh") == std::string::npos && n.rfind("Eye_", 0) != 0) parts += n + ",";
      if (n == "Spine_Mesh") shirts.insert({r->color.r, r->color.g, r->color.b});
    }
    EXPECT_FALSE(parts.empty()) << EnumName(static_cast<SkinType>(i)) << " has an accessory";
    accessorySets.insert(parts);
  }
  // Each skin adds one entry and equal entries merge, so ten entries mean that no two looks match.
  EXPECT_EQ(accessorySets.size(), 10u);
  EXPECT_EQ(shirts.size(), 10u);
}

TEST_F(StagingModelTest, FiguresStandAboutOnePointEightTall) {
  // The player has to be standing at the lobby point before the height of the head means anything.
  EnterLobby();
  for (int i = 0; i < EnumCount<SkinType>(); ++i) {
    Fighter::SetSkinAction(true, static_cast<SkinType>(i));
    Node* head = pl->ShownMesh()->GetNode()->FindDescendant("Head_Mesh");
    // Takes the head as centred on its node, so half its height is added: a centre at 1.65 with a
    // scale of 0.3 gives a top of 1.8.
    const float top = head->Position().y + head->LocalScale().y * 0.5f;
    EXPECT_GT(top, 1.7f) << EnumName(static_cast<SkinType>(i));
    EXPECT_LT(top, 1.95f) << EnumName(static_cast<SkinType>(i));
  }
}

TEST_F(StagingModelTest, StandPointsFaceEachOther) {
  for (Node* n : {parts.lobbyPt, parts.plBattlePt, parts.plBattleKoPt, parts.enBattlePt, parts.enBattleKoPt}) ASSERT_NE(n, nullptr);
  EXPECT_LT(parts.plBattlePt->Position().x, 0) << "the player on the left";
  EXPECT_GT(parts.enBattlePt->Position().x, 0);
  // A positive dot product means the forward direction is less than 90 degrees off the line to the
  // other fighter; it does not demand exact aim.
  EXPECT_GT(Dot(parts.plBattlePt->Forward(), parts.enBattlePt->Position() - parts.plBattlePt->Position()), 0);
  EXPECT_GT(Dot(parts.enBattlePt->Forward(), parts.plBattlePt->Position() - parts.enBattlePt->Position()), 0);
  // Absolute values let the comparison work on the player's negative side: further back means
  // further from the centre.
  EXPECT_GT(std::abs(parts.plBattleKoPt->Position().x), std::abs(parts.plBattlePt->Position().x)) << "knocked back";
  EXPECT_LT(Dot(parts.lobbyPt->Forward(), Vec3::Forward()), 0) << "facing the camera";
}

// Building and showing every model reports no missing bone or controller problem.
TEST_F(StagingModelTest, ShowingEveryModelLogsNoProblem) {
  std::vector<std::string> problems;
  engine().Log().Subscribe([&](const std::string& m, const std::string&, LogType t) {
    // Warnings, errors and every other kind except plain Log count as problems.
    if (t != LogType::Log) problems.push_back(m);
  });
  EnterBattle();
  for (int i = 0; i < EnumCount<SkinType>(); ++i) {
    Fighter::SetSkinAction(true, static_cast<SkinType>(i));
    Fighter::SetSkinAction(false, static_cast<SkinType>(i));
    // A frame between changes lets the animators of the newly shown models run, so problems that
    // appear on update are caught too.
    engine().RunFrame(kFrame);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// At the blow, the limb that strikes is the one whose spawner the fight asks for: the one that
// reaches furthest towards the target, and it reaches the target's body. For the player as made,
// and for the opponent mirrored.
TEST_F(StagingModelTest, TheStrikingLimbIsTheSpawnersLimbAndReachesTheTarget) {
  EnterBattle(SkinType::Viking);
  // Needed for the distances below: until the set-up is over, the fighters lie at their knock-out
  // points instead of facing each other at striking range.
  SetUpRound();
  for (Fighter* f : {pl, en}) {
    Fighter* target = f == pl ? en : pl;
    // Can be read once for all attacks, because no frame runs inside the loop and neither holder
    // moves.
    const Vec3 body = target->meshHolder->Position();
    for (int i = 0; i < EnumCount<AttackType>(); ++i) {
      const AttackType a = static_cast<AttackType>(i);
      SCOPED_TRACE(std::string(f == pl ? "player " : "opponent ") + std::string(EnumName(a)));
      const AnimationClip& clip = ClipOf(*f->Anim()->Controller(), EnumName(a));
      // Play takes the start as a fraction of the clip, so the hit time is divided by the
      // duration: a hit at 0.25 s in a 0.5 s clip starts at 0.5. The limbs are then read in that
      // pose without running a frame.
      f->Anim()->Play(EnumName(a), TimeOf(clip, "AE_Hit") / clip.Duration());
      // Each step takes the attacks up to its last enum value, so the order of AttackType decides
      // the limb. R_Mid_Hook, for instance, fails the first comparison, passes the second and
      // gives Rh. The two final branches handle the fatalities.
      const AttackCategoryType limb = a <= AttackType::L_High_Jab                  ? AttackCategoryType::Lh
                                      : a <= AttackType::R_Mid_Hook                ? AttackCategoryType::Rh
                                      : a <= AttackType::L_Mid_Kick                ? AttackCategoryType::Ll
                                      : a <= AttackType::R_Mid_Kick                ? AttackCategoryType::Rl
                                      : a == AttackType::Fatality_Mid_UpwardThrust ? AttackCategoryType::Rh
                                                                                   : AttackCategoryType::Rl;
      HitVfxCtrl* striking = nullptr;
      HitVfxCtrl* furthest = nullptr;
      float reach = -1e9f;
      for (HitVfxCtrl* s : f->HitVfxCtrls()) {
        // Uses the spawner's current category, not the authored one: on the mirrored opponent the
        // spawner authored as Lh answers to Rh.
        if (s->AttackCategoryType() == limb) striking = s;
        // Projects the limb's offset from the holder onto the facing direction, so height and
        // sideways distance do not count as reach.
        const float forward = Dot(s->GetNode()->Position() - f->meshHolder->Position(), f->meshHolder->Forward());
        if (forward > reach) {
          reach = forward;
          furthest = s;
        }
      }
      ASSERT_NE(striking, nullptr);
      EXPECT_EQ(furthest, striking) << "the furthest is " << furthest->GetNode()->Name();
      const Vec3 at = striking->GetNode()->Position();
      // Height is set to 0 on both sides because the body point is the holder's position; the two
      // checks below limit the height separately.
      EXPECT_LT(Distance(Vec3{at.x, 0, at.z}, Vec3{body.x, 0, body.z}), 0.3f) << "lands on the body";
      EXPECT_GT(at.y, 0.25f);
      EXPECT_LT(at.y, 1.9f);
    }
  }
}

}  // namespace
}  // namespace td::testing
