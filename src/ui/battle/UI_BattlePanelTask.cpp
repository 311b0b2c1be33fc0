// The task of each turn: presenting it, the player's answer against the hit slider, and the
// opponent's move on its own slider.
#include <string>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/battle/AnswerBtn.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td {

// Gives null for an id outside the list as well as for an empty handle, so callers test only the
// pointer.
AnswerBtn* UI_BattlePanel::Btn(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= btns.size()) return nullptr;
  return btns[static_cast<size_t>(id)].Get();
}

void UI_BattlePanel::SetAllInteractive(bool _set) {
  for (const Handle<AnswerBtn>& h : btns)
    if (AnswerBtn* b = h.Get()) b->SetInteractive(_set);
}

void UI_BattlePanel::SetGrade(AnswerType type) {
  if (!taskTxt) return;
  switch (type) {
    case AnswerType::Fail: taskTxt->text = "Fail"; return;  // in whatever colour it has
    case AnswerType::Block: taskTxt->text = "Block"; taskTxt->color = taskTxt_Block_Clr; return;
    case AnswerType::X1: taskTxt->text = "X1"; taskTxt->color = taskTxt_X1_Clr; return;
    case AnswerType::X2: taskTxt->text = "X2"; taskTxt->color = taskTxt_X2_Clr; return;
    case AnswerType::X3: taskTxt->text = "X3"; taskTxt->color = taskTxt_X3_Clr; return;
    case AnswerType::X5: taskTxt->text = "X5"; taskTxt->color = taskTxt_X5_Clr; return;
  }
}

// Starts the task of either side. The player's runs as a routine over several waits; the
// opponent's needs only one tween, whose end publishes the answer.
void UI_BattlePanel::SetTaskUIReaction(bool _isPlayer, bool _isFatality) {
  if (_isPlayer) {
    StartRoutine(SetPlayerTaskUIRoutine(_isFatality));
    return;
  }
  if (taskTxt) taskTxt->text = "Opponent's move";
  for (const Handle<AnswerBtn>& h : btns)
    if (AnswerBtn* b = h.Get()) b->SetTxt("?");
  // A fatality, or a missing slider or data, ends the opponent's task here: no grade is shown and
  // this method publishes no answer.
  if (_isFatality || !enHitSlider || !dataSO) return;
  Slider* slider = enHitSlider.Get();
  GetEngine()
      .Tweens()
      .TweenFloat(
          slider, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); },
          dataSO->EnemyAnswer_f(), 0.5)
      .SetEase(Ease::Linear)
      .OnComplete([this] {
        SetGrade(dataSO->EnemyAnswerType());
        GameManager::AnswerGivenAction.Publish();
      });
}

Routine UI_BattlePanel::SetPlayerTaskUIRoutine(bool _isFatality) {
  co_await wfef;

  // Kept for the answer handlers, which run after this routine has opened the buttons and show
  // FATALITY instead of a grade.
  fatalityMode = _isFatality;
  if (plHitSlider) plHitSlider->GetNode()->SetActive(!fatalityMode);
  TweenSystem& tweens = GetEngine().Tweens();
  if (taskTxt) {
    taskTxt->text = dataSO ? dataSO->TaskStr() : std::string();
    Node* t = taskTxt->GetNode();
    tweens.Scale(t, 1.3f, 0.5).OnComplete([t, &tweens] { tweens.Scale(t, 1.0f, 0.5); });
  }
  co_await wf_1_s;

  for (size_t i = 0; i < btns.size(); ++i) {
    if (AnswerBtn* b = btns[i].Get()) {
      Node* n = b->GetNode();
      // Copied into the callback, which runs 0.2 s later. A button beyond the end of the answers,
      // or without data, shows 0.
      const int answer = dataSO && i < dataSO->Answers().size() ? dataSO->Answers()[i] : 0;
      // The tween belongs to the button's node, so the callback never outlives it.
      tweens.Scale(n, 0.0f, 0.2).OnComplete([b, n, answer, &tweens] {
        b->SetTxt(std::to_string(answer));
        tweens.Scale(n, 1.0f, 0.3);
      });
    }
    // Waits for a missing button too, so the others keep their rhythm.
    co_await wf_0p3_s;
  }
  co_await wf_0p5_s;

  // Opened only after the whole reveal loop. From here a press counts, and RecordPractice measures
  // from the time stored below.
  SetAllInteractive(true);
  answerOpen = true;
  answerOpenedAt_s = GetEngine().Clock().time;
  if (fatalityMode || !plHitSlider || !dataSO) co_return;  // the finishing task has no answer clock

  Slider* slider = plHitSlider.Get();
  // The slider is the answer clock: it falls evenly to 0, so its value tells how much time is
  // left. From 1 with 10 s to answer, a press after 4 s reads 0.6. Reaching 0 counts as a timeout.
  tweens
      .TweenFloat(
          slider, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, 0.0f,
          static_cast<double>(dataSO->AnswerTime_s()))
      .SetEase(Ease::Linear)
      .OnComplete([this] { SetTimeOutAnswer(); });
}

void UI_BattlePanel::AnswerBtnClickedReaction(int _id) {
  // Only a task that waits for its answer takes one: one answer per task, whoever publishes.
  if (!answerOpen) return;
  // Stops the clock first, so the slider holds the value to be graded and the timeout cannot
  // follow a given answer.
  if (plHitSlider) GetEngine().Tweens().Kill(plHitSlider.Get());
  if (dataSO && _id == dataSO->RightAnswerId())
    SetCorrectAnswer(_id);
  else
    SetWrongAnswer(_id);
}

// Needs dataSO, which AnswerBtnClickedReaction has checked.
void UI_BattlePanel::SetCorrectAnswer(int _id) {
  SetAllInteractive(false);
  answerOpen = false;
  // Without a slider the answer is graded at the full value, 1.
  const float value = plHitSlider ? plHitSlider->Value() : 1.0f;
  dataSO->SetPlayerAnswerType(dataSO->GetAnswerTypeByHitSliderValue(value));
  dataSO->SetPlayerAnswer_f(value);
  if (fatalityMode) {
    if (taskTxt) taskTxt->text = "FATALITY";
  } else {
    SetGrade(dataSO->PlayerAnswerType());
  }
  if (AnswerBtn* b = Btn(_id)) b->SetImage(btn_Correct);
  RecordPractice(PracticeOutcome::Right);
  // Published last, when the type, value and practice record are already stored for whoever
  // listens.
  GameManager::AnswerGivenAction.Publish();
}

void UI_BattlePanel::SetWrongAnswer(int _id) {
  SetAllInteractive(false);
  answerOpen = false;
  if (dataSO) {
    dataSO->SetPlayerAnswerType(AnswerType::Fail);
    dataSO->SetPlayerAnswer_f(0);
  }
  if (taskTxt) taskTxt->text = fatalityMode ? "FATALITY" : "Fail";
  if (dataSO)
    if (AnswerBtn* b = Btn(dataSO->RightAnswerId())) b->SetImage(btn_Correct);
  if (AnswerBtn* b = Btn(_id)) b->SetImage(btn_Wrong);
  RecordPractice(PracticeOutcome::Wrong);
  GameManager::AnswerGivenAction.Publish();
}

// Reached only when the player's slider tween runs out. That tween starts only with dataSO set and
// outside fatality mode, so neither is checked here.
void UI_BattlePanel::SetTimeOutAnswer() {
  SetAllInteractive(false);
  answerOpen = false;
  dataSO->SetPlayerAnswerType(AnswerType::Fail);
  dataSO->SetPlayerAnswer_f(0);
  if (taskTxt) taskTxt->text = "Fail";
  if (AnswerBtn* b = Btn(dataSO->RightAnswerId())) b->SetImage(btn_Correct);
  RecordPractice(PracticeOutcome::TimedOut);
  GameManager::AnswerGivenAction.Publish();
}

void UI_BattlePanel::RecordPractice(PracticeOutcome outcome) {
  if (dataSO) dataSO->RecordPracticeAnswer(outcome, GetEngine().Clock().time - answerOpenedAt_s);
}

// Both sliders must be back at 1 before the next task, since their tweens start from the value
// they find.
void UI_BattlePanel::ClearTaskUIReaction() {
  if (plHitSlider) plHitSlider->SetValue(1);
  if (enHitSlider) enHitSlider->SetValue(1);
  if (taskTxt) {
    taskTxt->color = taskTxt_Default_Clr;
    taskTxt->text.clear();
  }
  for (const Handle<AnswerBtn>& h : btns) {
    if (AnswerBtn* b = h.Get()) {
      b->SetTxt("");
      b->SetImage(btn_Default);
    }
  }
}

}  // namespace td
