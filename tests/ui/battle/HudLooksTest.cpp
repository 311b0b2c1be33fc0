// The HUD's looks around the rules: damage numbers that pop and clear instead of stacking, and
// answer buttons that rest between tasks. Neither may touch what the rules own.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/AnswerBtn.h"
#include "ui/battle/AnswerBtnLook.h"
#include "ui/battle/DamageNumberLook.h"
#include "ui/battle/HudTestScene.h"

namespace td {
namespace {

using hudtest::HudScene;

// The look sits on the pooled node itself, beside the number's own Text, so the pool's handles
// lead straight to it.
DamageNumberLook* LookOf(const Handle<Node>& n) { return n->GetComponent<DamageNumberLook>(); }

TEST(HudLooks, ANewerDamageNumberPushesTheOlderOutSoAComboLeavesNoStackOfFadingCopies) {
  HudScene s;
  const auto& pool = s.panel->OutgoingTxtPool(false);
  // Five equal blows a quarter of a second apart take 1.25 seconds, so none of the flights has
  // ended and only the look can thin them out.
  for (int blow = 0; blow < 5; ++blow) {
    UI_BattlePanel::ShowOutgoingTxtAction.Publish(false, 10);
    s.Seconds(0.25);
    int seen = 0;
    for (const auto& n : pool)
      if (n->ActiveSelf() && LookOf(n)->Opacity() > 0.3f) ++seen;
    // Two may be seen at once: the newest and the one it is pushing out.
    EXPECT_LE(seen, 2) << "after blow " << blow + 1;
  }
  // The rules' flight goes on for three seconds; the drawn copy is long gone by then.
  s.Seconds(DamageNumberLook::kVisible_s);
  int flying = 0;
  for (const auto& n : pool) {
    if (!n->ActiveSelf()) continue;
    ++flying;
    EXPECT_EQ(LookOf(n)->Opacity(), 0.0f);
    EXPECT_EQ(n->GetComponent<Text>()->text, "10") << "the number's own label keeps its text";
  }
  // All five are still in flight by the rules, so the faded copies did not cut any of them short.
  EXPECT_EQ(flying, 5);
}

TEST(HudLooks, ADamageNumberPopsBiggerThanItSettles) {
  HudScene s;
  UI_BattlePanel::ShowOutgoingTxtAction.Publish(true, 37);
  Node* n = s.panel->OutgoingTxtPool(true)[0].Get();
  Text* shown = LookOf(n)->shown.Get();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->GetNode(), n) << "the drawn copy is its own node, clear of the flight's tweens";
  // The largest scale over thirty frames is kept and then compared with the scale at the end, so
  // the pop is measured against the settled size and not against a fixed number.
  float peak = 0;
  for (int f = 0; f < 30; ++f) {
    s.Frames(1);
    peak = std::max(peak, shown->GetNode()->LocalScale().x);
  }
  EXPECT_EQ(shown->text, "37");
  EXPECT_GT(peak, shown->GetNode()->LocalScale().x * 1.2f);
  EXPECT_FALSE(n->GetComponent<Text>()->Enabled()) << "only the copy is drawn";
}

TEST(HudLooks, AnswerButtonsRestWithoutATaskAndStandUpForOneWithoutTouchingTheirState) {
  HudScene s;
  AnswerBtn& b = s.Btn(0);
  auto* look = b.GetNode()->GetComponent<AnswerBtnLook>();
  ASSERT_NE(look, nullptr);
  auto* rect = b.GetNode()->GetComponent<RectTransform>();
  // Lets the look take up its resting pose before the position and size are read as the base for
  // the checks below.
  s.Frames(2);
  const float restingY = rect->AnchoredPosition().y;
  const Vec2 size = rect->SizeDelta();
  EXPECT_EQ(look->Rest(), 1.0f) << "an empty button rests";
  ASSERT_NE(look->folded.Get(), nullptr);
  auto* bar = look->folded->GetNode()->GetComponent<RectTransform>();

  struct Case {
    const char* label;
    float rest;
  };
  // The labels alternate between standing and resting, so each step has to move the button. A
  // number stands it up, while a question mark or an empty label lets it rest.
  for (const Case& c : {Case{"12", 0}, Case{"?", 1}, Case{"7", 0}, Case{"", 1}}) {
    b.SetTxt(c.label);
    // The button stays unpressable in every case, so it can only be the label that makes it stand.
    b.SetInteractive(false);
    // Time for the movement to end, since the rest value is compared exactly.
    s.Seconds(0.5);
    EXPECT_EQ(look->Rest(), c.rest) << "label \"" << c.label << "\"";
    EXPECT_EQ(b.Txt(), c.label) << "the label is the panel's";
    EXPECT_FALSE(b.btn->Enabled()) << "pressability is the panel's";
    // At rest the offset is zero; standing, the button is moved by the whole of kSink.
    EXPECT_NEAR(rect->AnchoredPosition().y, restingY + AnswerBtnLook::kSink * (1 - c.rest), 0.01f);
    EXPECT_EQ(rect->SizeDelta(), size) << "the rect that takes presses keeps its size";
    // Resting, only the slim bar is drawn; standing, only the face with the panel's picture.
    EXPECT_EQ(b.img->color.a, 1 - c.rest);
    EXPECT_EQ(look->folded->color.a > 0, c.rest == 1);
    // The bar's top anchor is at kFoldedShare when folded and at the button's full height when it
    // stands.
    EXPECT_NEAR(bar->AnchorMax().y, c.rest == 1 ? AnswerBtnLook::kFoldedShare : 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace td
