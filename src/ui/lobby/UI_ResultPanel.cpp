/*
 * Fills in and animates the end-of-battle screen. A publish on UpdateUIAction stores the outcome,
 * the texts, the pictures and the numbers to count up to; Show then activates the container and
 * runs the tweens towards those numbers, so the publish has to come first. Both steps share win,
 * skinData and the current and new values, and both put the banner and the button back at their
 * starting sides. The button only publishes ResultConfirmedAction.
 */
#include "ui/lobby/UI_ResultPanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/HandleSetters.h"

namespace td {

namespace {
// Local x positions: the banner starts on the positive side, the button on the negative, and both
// glide to x = 0.
constexpr float kBannerStartX = 1500;
constexpr float kButtonStartX = -1500;
constexpr double kSlide_s = 2.0;
constexpr double kReducedSlide_s = 0.25;  // reduced motion: a short glide rather than a long sweep
constexpr double kCount_s = 1.0;
}  // namespace

void UI_ResultPanel::Show() {
  SetActive(container, true);
  ShowResult();
}

void UI_ResultPanel::Hide() { SetActive(container, false); }

UI_ResultPanel::UI_ResultPanel() { Listen(UpdateUIAction, &UI_ResultPanel::UpdateUIReaction); }

void UI_ResultPanel::Start() {
  TakeRects();
  if (Button* b = claimBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_ResultPanel::OnClaimClicked);
  }
}

// A handle that resolves to nothing leaves its cached component as it was, so this can be called
// again later.
void UI_ResultPanel::TakeRects() {
  if (Image* img = resultImg.Get()) resultRt = img->GetNode()->GetComponent<RectTransform>();
  if (Button* b = claimBtn.Get()) {
    claimRt = b->GetNode()->GetComponent<RectTransform>();
    claimImg = b->GetNode()->GetComponent<Image>();
  }
}

void UI_ResultPanel::UpdateUIReaction(bool _win) {
  TweenSystem& tweens = GetEngine().Tweens();
  // A result asked for before the panel's first frame still finds its banner and button.
  if (!resultRt || !claimRt || !claimImg) TakeRects();
  win = _win;

  if (RectTransform* rt = resultRt.Get()) {
    // A slide still running from an earlier result would pull the node away from the start
    // position set below.
    tweens.Kill(rt->GetNode());
    pos = rt->GetNode()->LocalPosition();
    pos.x = kBannerStartX;
    rt->GetNode()->SetLocalPosition(pos);
  }
  if (Image* img = resultImg.Get()) img->color = win ? resultWinClr : resultLoseClr;
  SetText(resultTxt, win ? "VICTORY" : "DEFEAT");

  if (RectTransform* rt = claimRt.Get()) {
    tweens.Kill(rt->GetNode());
    pos = rt->GetNode()->LocalPosition();
    pos.x = kButtonStartX;
    rt->GetNode()->SetLocalPosition(pos);
  }
  if (Image* img = claimImg.Get()) img->sprite = win ? claimWinSprite : claimLoseSprite;
  SetText(claimTxt, win ? "CLAIM" : "EXIT");

  SetActive(rewardObj, win);
  // After a loss the coin and skin fields keep their former values; ShowResult stops at the same
  // test and never animates them.
  if (!win) return;

  SetText(rewardCoinTxt, "0");
  currCoins = 0;
  newCoins = dataSO ? dataSO->CoinsPerWin() : 0;

  skinData = dataSO ? dataSO->GetSkinToUnlockData() : nullptr;
  SetActive(skinRewardObj, skinData != nullptr);
  if (!skinData) return;

  if (Image* img = skinToUnlockImg.Get()) img->sprite = skinData->Sprite_locked;
  if (Slider* s = skinToUnlockExpSlider.Get()) s->SetValue(0);
  SetText(skinToUnlockExpTxt, "0%");
  currPct = 0;

  // Stays 0 when the skin has no save yet. A saved 85 with 20 per win makes 105, which is capped
  // at 100. A non-null skinData came from dataSO, so dataSO needs no test of its own here.
  int exp = 0;
  for (const SkinSave& save : dataSO->Data().SkinSaves()) {
    if (save.SkinType == skinData->SkinType) {
      exp = save.Exp;
      break;
    }
  }
  // In 64 bits: a damaged save may hold an experience near the integer limit.
  newPct = static_cast<int32_t>(std::min<int64_t>(int64_t{exp} + dataSO->SkinExpPerWin_pct(), 100));
}

// Every tween starts now and runs beside the others; a repeated show starts them all over.
void UI_ResultPanel::ShowResult() {
  TweenSystem& tweens = GetEngine().Tweens();
  const double slide_s = dataSO && dataSO->ReduceMotion() ? kReducedSlide_s : kSlide_s;
  auto slideIn = [&tweens, slide_s](const Handle<RectTransform>& rect, float fromX) {
    RectTransform* rt = rect.Get();
    if (!rt) return;
    Node* n = rt->GetNode();
    tweens.Kill(n);
    Vec3 p = n->LocalPosition();
    p.x = fromX;
    n->SetLocalPosition(p);
    tweens.MoveLocalX(n, 0, slide_s);
  };
  slideIn(resultRt, kBannerStartX);
  slideIn(claimRt, kButtonStartX);

  // The counters belong to this panel, the slides to their nodes and the bar to its slider, so
  // each owner needs its own Kill. This one comes before the win test so that a loss also stops
  // counters left from a win.
  tweens.Kill(this);
  if (!win) return;

  currCoins = 0;
  tweens.TweenInt(
            this, [this] { return int64_t{currCoins}; }, [this](int64_t v) { currCoins = static_cast<int32_t>(v); },
            newCoins, kCount_s)
      .OnUpdate([this] { SetText(rewardCoinTxt, std::to_string(currCoins)); });

  if (!skinData) return;
  currPct = 0;
  tweens.TweenInt(
            this, [this] { return int64_t{currPct}; }, [this](int64_t v) { currPct = static_cast<int32_t>(v); }, newPct,
            kCount_s)
      .OnUpdate([this] { SetText(skinToUnlockExpTxt, std::to_string(currPct) + "%"); })
      .OnComplete([this] {
        // The picture changes only at a full 100; at 99 it stays locked. skinData is tested again
        // because another result may have been published while the tween ran.
        if (newPct != 100 || !skinData) return;
        if (Image* img = skinToUnlockImg.Get()) img->sprite = skinData->Sprite_owned;
      });

  if (Slider* s = skinToUnlockExpSlider.Get()) {
    tweens.Kill(s);
    // The bar runs from 0 to 1 while the text counts whole percents: a newPct of 45 moves it to
    // 0.45.
    s->SetValue(0);
    tweens.TweenFloat(
        s, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, static_cast<float>(newPct) / 100.0f, kCount_s);
  }
}

void UI_ResultPanel::OnClaimClicked() { GameManager::ResultConfirmedAction.Publish(); }

}  // namespace td
