// The one state machine every skin model plays: six idles by "idleId", sixteen attacks by
// "attackId", block, two hurts by "hurtId", knock-out, get-up and stun, all mirrored for the
// opponent by "isMirrored".
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "data/Enums.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "scene/fighters/FighterScene.h"

namespace td {

namespace {

// To the idle that "idleId" names.
void ToIdle(AnimatorControllerBuilder::TransitionBuilder& t) {
  t.ToEach("idleId", {{0, "Idle_Lobby"}, {1, "Idle_Boxing"}, {2, "Idle_Mma"}, {3, "Idle_Stun"}, {4, "Idle_Victory"},
                      {5, "Idle_Victory_1"}});
}

constexpr float kToIdleBlend = 0.15f;

}  // namespace

std::shared_ptr<const AnimatorController> BuildFighterController() {
  const FighterClips clips = BuildFighterClips();
  AnimatorControllerBuilder b("Fighter");
  b.Bool("isMirrored").Int("idleId").Trigger("trg_idle").Trigger("trg_flip");
  b.Int("attackId").Trigger("trg_attack").Bool("isBlocking").Trigger("trg_block");
  b.Int("hurtId").Trigger("trg_hurt").Trigger("trg_knockout").Trigger("trg_stun");

  for (int i = 0; i < EnumCount<IdleType>(); ++i)
    b.State(std::string(EnumName(static_cast<IdleType>(i))), clips.idles[static_cast<size_t>(i)]).MirrorBy("isMirrored");
  for (int i = 0; i < EnumCount<AttackType>(); ++i)
    b.State(std::string(EnumName(static_cast<AttackType>(i))), clips.attacks[static_cast<size_t>(i)]).MirrorBy("isMirrored");
  for (int i = 0; i < EnumCount<HurtType>(); ++i)
    b.State(std::string(EnumName(static_cast<HurtType>(i))), clips.hurts[static_cast<size_t>(i)]).MirrorBy("isMirrored");
  b.State("Block", clips.block).MirrorBy("isMirrored");
  b.State("Knockout", clips.knockout).MirrorBy("isMirrored");
  b.State("Knockout_Down", clips.knockoutDown).MirrorBy("isMirrored");
  b.State("GetUp", clips.getUp).MirrorBy("isMirrored");
  b.Entry("Idle_Lobby");

  // From anywhere, the strongest reason first: falling down beats a hurt beats a block.
  b.FromAny().OnTrigger("trg_knockout").Blend(0.05f).To("Knockout");
  b.FromAny().OnTrigger("trg_hurt").Blend(0.03f).ToEach("hurtId", {{0, "Hurt_High"}, {1, "Hurt_Mid"}});
  b.FromAny().OnTrigger("trg_block").If("isBlocking").Blend(0.06f).To("Block");
  for (int i = 0; i < EnumCount<AttackType>(); ++i)
    b.FromAny().OnTrigger("trg_attack").IfEquals("attackId", i).Blend(0.05f).To(std::string(EnumName(static_cast<AttackType>(i))));
  // The get-up starts from the lying pose, so no blend.
  b.FromAny().OnTrigger("trg_flip").To("GetUp");
  ToIdle(b.FromAny().OnTrigger("trg_idle").Blend(0.2f));

  // A hurt that left the fighter without hit points in the deciding round ends in the stun; only
  // at its end, so that it always plays out and raises its AE_Unhurt.
  b.From({"Hurt_High", "Hurt_Mid"}).OnTrigger("trg_stun").ExitTime(1).Blend(kToIdleBlend).To("Idle_Stun");
  ToIdle(b.From({"Hurt_High", "Hurt_Mid"}).ExitTime(1).Blend(0.1f));
  // A finished fighter stays down; the stun asked at the end of its fall is spent there.
  b.From("Knockout").OnTrigger("trg_stun").To("Knockout_Down");
  b.From("Knockout").ExitTime(1).To("Knockout_Down");
  b.From("Knockout_Down").OnTrigger("trg_stun").To("Knockout_Down");
  ToIdle(b.From("Block").IfNot("isBlocking").Blend(kToIdleBlend));
  ToIdle(b.From("GetUp").ExitTime(1).Blend(kToIdleBlend));
  for (int i = 0; i < EnumCount<AttackType>(); ++i)
    ToIdle(b.From(std::string(EnumName(static_cast<AttackType>(i)))).ExitTime(1).Blend(kToIdleBlend));
  return b.Build();
}

}  // namespace td
