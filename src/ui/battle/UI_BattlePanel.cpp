/*
 * Drives the battle HUD from channel messages. The constructor ties the channels to reactions,
 * which write values from dataSO or from the message into labels, sliders and nodes. Start numbers
 * the answer buttons and fills both pools, so a damage number can show only after it has run. The
 * round clock is a coroutine whose handle is shared by the code that starts, stops and queries it,
 * and bars move by tweens that StopReaction can cut short.
 */
#include "ui/battle/UI_BattlePanel.h"

#include <string>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "data/FmtStr.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UICtrl.h"
#include "ui/battle/AnswerBtn.h"

namespace td {

void UI_BattlePanel::Show() {
  if (container) container->SetActive(true);
}

void UI_BattlePanel::Hide() {
  if (container) container->SetActive(false);
}

UI_BattlePanel::UI_BattlePanel() {
  Listen(InitUIAction, &UI_BattlePanel::InitUIReaction);
  Listen(UpdateCoinsUIAction, &UI_BattlePanel::UpdateCoinsUIReaction);
  Listen(UpdateGemsUIAction, &UI_BattlePanel::UpdateGemsUIReaction);
  Listen(SetTaskUIAction, &UI_BattlePanel::SetTaskUIReaction);
  Listen(ClearTaskUIAction, &UI_BattlePanel::ClearTaskUIReaction);
  Listen(SetRoundTimerAction, &UI_BattlePanel::SetRoundTimerReaction);
  Listen(UpdateHpUIAction, &UI_BattlePanel::UpdateHpUIReaction);
  Listen(UpdateHpBackingUIAction, &UI_BattlePanel::UpdateHpBackingUIReaction);
  Listen(AddLoseMarkUIAction, &UI_BattlePanel::AddLoseMarkUIReaction);
  Listen(AnswerBtnClickedAction, &UI_BattlePanel::AnswerBtnClickedReaction);
  Listen(StopAction, &UI_BattlePanel::StopReaction);
  Listen(ShowOutgoingTxtAction, &UI_BattlePanel::ShowOutgoingTxtReaction);
}

void UI_BattlePanel::OnEnable() {
  // BindKeys appends to the list of bindings, so each enable needs its matching disable; otherwise
  // one key would be bound twice.
  BindKeys();
}

void UI_BattlePanel::OnDisable() {
  UnbindKeys();
  // Deactivation stopped the round clock with every other sequence.
  roundTimerRoutine = {};
}

void UI_BattlePanel::Start() {
  // The id is the position in btns, which is also the index that the answer keys use.
  for (size_t i = 0; i < btns.size(); ++i)
    if (AnswerBtn* b = btns[i].Get()) b->SetId(static_cast<int>(i));

  if (settingsBtn) {
    settingsBtn->onClick.RemoveAllListeners();
    settingsBtn->onClick.AddListener(this, &UI_BattlePanel::OnSettingsBtnClick);
  }

  // The only objects the HUD makes while the game runs: two pools of damage numbers, once.
  Engine& engine = GetEngine();
  for (int i = 0; i < kOutgoingTxtPoolSize && outgoingTxtTemplate; ++i) {
    if (outgoingTxtHolder_l) {
      Node* l = engine.Clone(outgoingTxtTemplate.Get(), outgoingTxtHolder_l.Get());
      outgoingTxtPool_l.emplace_back(l);
      // Inactive means free: ShowOutgoingTxtReaction picks the first inactive node of a pool.
      l->SetActive(false);
    }
    if (outgoingTxtHolder_r) {
      Node* r = engine.Clone(outgoingTxtTemplate.Get(), outgoingTxtHolder_r.Get());
      outgoingTxtPool_r.emplace_back(r);
      r->SetActive(false);
    }
  }
}

void UI_BattlePanel::OnSettingsBtnClick() { UICtrl::ShowUIPanelAction.Publish(td::UIPanelType::Settings); }

void UI_BattlePanel::InitUIReaction() {
  UpdateCoinsUIReaction();
  UpdateGemsUIReaction();
  if (roundTimerTxt && dataSO) roundTimerTxt->text = std::to_string(dataSO->RoundTime_s());

  // The bars are set to empty directly here; UpdateHpUIReaction and UpdateHpBackingUIReaction
  // later tween them from there to the real share.
  for (Slider* s : {plHpSlider.Get(), plHpBackSlider.Get(), enHpSlider.Get(), enHpBackSlider.Get()})
    if (s) s->SetValue(0);
  if (plHpTxt) plHpTxt->text = "0";
  if (enHpTxt) enHpTxt->text = "0";
  for (auto* marks : {&plLoseMarks, &enLoseMarks})
    for (const Handle<Node>& mark : *marks)
      if (mark) mark->SetActive(false);

  if (dataSO) {
    if (enFlagIcon) enFlagIcon->sprite = dataSO->GetFlagSprite(dataSO->EnFlagType());
    if (enNameTxt) enNameTxt->text = dataSO->EnName();
  }

  if (taskTxt) {
    taskTxt->text.clear();
    taskTxt->color = taskTxt_Default_Clr;
  }
  if (plHitSlider) plHitSlider->SetValue(1);
  if (enHitSlider) enHitSlider->SetValue(1);
  for (const Handle<AnswerBtn>& h : btns) {
    if (AnswerBtn* b = h.Get()) {
      b->SetTxt("");
      b->SetImage(btn_Default);
      b->SetInteractive(false);
    }
  }
  // Closes the keyboard's way in as well, since PressAnswerKey returns at once while this is
  // false.
  answerOpen = false;
}

void UI_BattlePanel::UpdateCoinsUIReaction() {
  if (coinsTxt && dataSO) coinsTxt->text = FmtStr::GetShortNumStr(dataSO->Data().Coins());
}

void UI_BattlePanel::UpdateGemsUIReaction() {
  if (gemsTxt && dataSO) gemsTxt->text = FmtStr::GetShortNumStr(dataSO->Data().Gems());
}

bool UI_BattlePanel::RoundTimerRunning() const {
  return roundTimerRoutine.Valid() && GetNode() && GetEngine().Routines().IsRunning(roundTimerRoutine);
}

void UI_BattlePanel::SetRoundTimerReaction(bool _set) {
  // The old clock is stopped before a new one starts, so two countdowns never write to the same
  // label, and a restart begins from the full round time.
  if (roundTimerRoutine.Valid()) {
    StopRoutine(roundTimerRoutine);
    roundTimerRoutine = {};
  }
  if (_set) roundTimerRoutine = StartRoutine(SetRoundTimerRoutine());
}

// Counts down in whole seconds and shows 0 for a second before reporting the time-out. A round
// time of 3 shows 3, 2, 1 and 0, so the message goes out after four waits. Without dataSO it shows
// 0 and reports after one wait.
Routine UI_BattlePanel::SetRoundTimerRoutine() {
  int t = dataSO ? dataSO->RoundTime_s() : 0;
  if (roundTimerTxt) roundTimerTxt->text = std::to_string(t);
  co_await wf_1_s;
  while (t > 0) {
    --t;
    if (roundTimerTxt) roundTimerTxt->text = std::to_string(t);
    co_await wf_1_s;
  }
  // Cleared before publishing, so a listener that starts or stops the clock finds no running one
  // and does not try to stop the routine it was called from.
  roundTimerRoutine = {};
  GameManager::RoundTimeOutAction.Publish();
}

float UI_BattlePanel::HpFraction(bool _isPlayer) const {
  if (!dataSO) return 0;
  const int current = _isPlayer ? dataSO->PlCurrHp() : dataSO->EnCurrHp();
  const int full = _isPlayer ? dataSO->GetBoosterValue(BoosterType::Health) : dataSO->EnMaxHp();
  if (full <= 0) return 0;
  // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0. The
  // result is not clamped.
  return static_cast<float>(current) / static_cast<float>(full);
}

void UI_BattlePanel::TweenSlider(Slider* slider, float to, double seconds, bool linear) {
  if (!slider) return;
  // The slider is handed over as the tween's target, and StopReaction kills by that same pointer.
  // The starting value is read from the slider, so a new hit continues from where the bar stands.
  TweenHandle t = GetEngine().Tweens().TweenFloat(
      slider, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, to, seconds);
  if (linear) t.SetEase(Ease::Linear);
}

void UI_BattlePanel::UpdateHpUIReaction(bool _isPlayer) {
  // The bar glides for 0.3 seconds while the number beside it changes at once.
  TweenSlider((_isPlayer ? plHpSlider : enHpSlider).Get(), HpFraction(_isPlayer), 0.3, false);
  Text* label = (_isPlayer ? plHpTxt : enHpTxt).Get();
  if (label && dataSO) label->text = FmtStr::GetShortNumStr(_isPlayer ? dataSO->PlCurrHp() : dataSO->EnCurrHp());
}

void UI_BattlePanel::UpdateHpBackingUIReaction(bool _isPlayer) {
  // Same target and duration as the front bar, so the lag between them comes only from this
  // message being published later.
  TweenSlider((_isPlayer ? plHpBackSlider : enHpBackSlider).Get(), HpFraction(_isPlayer), 0.3, false);
}

void UI_BattlePanel::AddLoseMarkUIReaction(bool _isPlayer) {
  for (const Handle<Node>& mark : _isPlayer ? plLoseMarks : enLoseMarks) {
    // Lights the first mark that is still off; once the whole row is lit, a further message
    // changes nothing.
    if (mark && !mark->ActiveSelf()) {
      mark->SetActive(true);
      return;
    }
  }
}

void UI_BattlePanel::ShowOutgoingTxtReaction(bool _isPlayer, int _dmg) {
  Node* number = nullptr;
  for (const Handle<Node>& h : _isPlayer ? outgoingTxtPool_l : outgoingTxtPool_r) {
    if (h && !h->ActiveSelf()) {
      number = h.Get();
      break;
    }
  }
  // With all ten numbers of the side in flight the new one is dropped, and the pool does not grow.
  if (!number) return;
  Text* label = number->GetComponent<Text>();
  if (!label) return;
  label->text = std::to_string(_dmg);
  number->SetActive(true);

  Engine& engine = GetEngine();
  TweenSystem& tweens = engine.Tweens();
  const float x = engine.Rng().Range(-100.0f, 100.0f);
  // Only z is taken from the start position; the flight ends at the random x and at y 500.
  const Vec3 from = number->LocalPosition();
  // The number owns its flight, so a retreat (which kills the HUD's own tweens) lets it finish.
  tweens.Sequence(number)
      .Join(tweens.TweenColor(
          label, [label] { return label->color; }, [label](Color c) { label->color = c; }, Color{0, 0, 0, 0}, 3.0))
      .Join(tweens.MoveLocal(number, Vec3{x, 500, from.z}, 3.0))
      .OnComplete([number, label] {
        // Deactivating hands the node back to the pool. Colour and position must be restored with
        // it, because the flight leaves the label transparent and high up, and the next use starts
        // from whatever it finds.
        number->SetActive(false);
        label->color = Color::White();
        number->SetLocalPosition({0, 0, 0});
      });
}

// Freezes the HUD for a retreat. Routines go first, so none can start another tween after the
// kills; the handle is emptied because the round clock was among them. Bars stay at the value they
// had reached.
void UI_BattlePanel::StopReaction() {
  StopAllRoutines();
  roundTimerRoutine = {};
  TweenSystem& tweens = GetEngine().Tweens();
  for (Slider* s : {plHpSlider.Get(), enHpSlider.Get(), plHpBackSlider.Get(), enHpBackSlider.Get(),
                    plHitSlider.Get(), enHitSlider.Get()})
    if (s) tweens.Kill(s);
  for (const Handle<AnswerBtn>& h : btns) {
    if (AnswerBtn* b = h.Get()) {
      tweens.Kill(b->GetNode());
      // Killing comes before the reset, so a button caught in the middle of a scale tween returns
      // to full size and stays there.
      b->GetNode()->SetLocalScale(Vec3::One());
    }
  }
  // No answer follows a retreat: a button left pressable must not produce one either.
  SetAllInteractive(false);
  answerOpen = false;
}

}  // namespace td
