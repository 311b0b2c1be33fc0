// The battle loop: rounds, turns and their strikes, the finishing move, the result and rewards.
// It only publishes and polls flags; the fighters and the HUD report back through the channels.
#include "core/GameManager.h"
#include "data/DataSO.h"
#include "data/IntMath.h"
#include "fighters/Fighter.h"
#include "services/FirebaseManager.h"
#include "services/GAManager.h"
#include "services/GoogleReviewManager.h"
#include "ui/UICtrl.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/UI_ResultPanel.h"
#include "ui/lobby/UI_TutorPanel.h"

namespace td {

namespace {
bool IsHit(AnswerType t) { return static_cast<int>(t) >= static_cast<int>(AnswerType::X1); }
}  // namespace

Routine GameManager::BattleRoutine() {
  if (!dataSO) co_return;
  DataSO& so = *dataSO;
  so.SetRoundCount(0);
  so.SetPlWinCount(0);
  so.SetEnWinCount(0);

  while (so.PlWinCount() < 2 && so.EnWinCount() < 2) {
    // Round set-up: both fighters restore themselves and report.
    isPlayerReady = false;
    isEnemyReady = false;
    Fighter::BattleSetAction.Publish();
    while (!(isPlayerReady && isEnemyReady)) co_await wf_0p1_s;
    if (!so.Data().IsTutorialDone()) UI_TutorPanel::StartTutorialAction.Publish();
    while (!so.Data().IsTutorialDone()) co_await wf_0p1_s;
    ShowBattleMsgAction.Publish(static_cast<BattleMsgType>(so.RoundCount() + static_cast<int>(BattleMsgType::Round_1)));
    co_await wf_1_s;
    ShowBattleMsgAction.Publish(BattleMsgType::Fight);
    co_await wf_1_s;
    isRoundTimeOut = false;
    UI_BattlePanel::SetRoundTimerAction.Publish(true);

    // Turns, until the clock has run out or a fighter is down; a begun turn always finishes.
    while (!isRoundTimeOut && so.PlCurrHp() >= 1 && so.EnCurrHp() > 0) {
      so.CreateTask();
      so.CreateEnemyAnswer();
      co_await TaskRoutine(true, false);
      co_await TaskRoutine(false, false);
      const AnswerType P = so.PlayerAnswerType();
      const AnswerType E = so.EnemyAnswerType();
      const float p = so.PlayerAnswer_f();
      const float e = so.EnemyAnswer_f();
      if (E == AnswerType::Block && (P == AnswerType::Fail || P == AnswerType::Block)) continue;
      if (E != AnswerType::Block && P == AnswerType::Block) Fighter::PrepareToBlockAction.Publish(true);
      if (E == AnswerType::Block) Fighter::PrepareToBlockAction.Publish(false);
      if (p > e) {
        if (IsHit(P)) co_await StrikeRoutine(true, P, false);
        if (so.EnCurrHp() >= 1 && E != AnswerType::Block) co_await StrikeRoutine(false, E, false);
      } else {
        // A tie gives the opponent the initiative.
        if (E != AnswerType::Block) co_await StrikeRoutine(false, E, false);
        if (so.PlCurrHp() >= 1 && IsHit(P)) co_await StrikeRoutine(true, P, false);
      }
    }

    // Round end.
    UI_BattlePanel::SetRoundTimerAction.Publish(false);
    playerWon = so.PlCurrHp() > so.EnCurrHp();  // a tie goes to the opponent
    if (isRoundTimeOut && so.PlCurrHp() >= 1 && so.EnCurrHp() >= 1) {
      // Decided on points: never a finishing move.
      ShowBattleMsgAction.Publish(BattleMsgType::Timeout);
      co_await wf_1_s;
      co_await wf_1_s;
    } else if (playerWon && so.PlWinCount() >= 1) {
      // The player's finishing move: one more task, no slider and no time limit.
      so.CreateTask();
      co_await TaskRoutine(true, true);
      UICtrl::HideUIPanelAction.Publish(UIPanelType::Battle);
      co_await StrikeRoutine(true, so.PlayerAnswerType(), true);
      co_await wf_1_s;
    } else if (!playerWon && so.EnWinCount() >= 1) {
      co_await wf_1_s;
      UICtrl::HideUIPanelAction.Publish(UIPanelType::Battle);
      co_await StrikeRoutine(false, so.EnemyAnswerType(), true);
      co_await wf_1_s;
    } else {
      co_await wf_1_s;
    }
    ApplyRoundResult(playerWon);
    so.SetRoundCount(SaturatingAdd(so.RoundCount(), 1));
  }

  // Battle end: the winner of the last round has won the battle.
  Fighter::VictoryAction.Publish(playerWon);
  // The result panel shows the rewards of this battle before they are applied.
  UI_ResultPanel::UpdateUIAction.Publish(playerWon);
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Result);
  ApplyRewards();
  GAManager::BattleCompletedAction.Publish();
  so.RequestSave();
  isResultConfirmed = false;
  while (!isResultConfirmed) co_await wf_0p1_s;
  if (!so.Data().WasReviewRequested()) {
    so.Data().SetWasReviewRequested(true);
    so.RequestSave();
    GoogleReviewManager::RequestReviewAction.Publish();
  }
  GoToLobbyAction.Publish();
}

Routine GameManager::TaskRoutine(bool _isPlayer, bool _isFatality) {
  isAnswerGiven = false;
  UI_BattlePanel::SetTaskUIAction.Publish(_isPlayer, _isFatality);
  while (!isAnswerGiven) co_await wf_0p1_s;
  co_await wf_1_s;  // the answer stays on screen
  UI_BattlePanel::ClearTaskUIAction.Publish();
}

Routine GameManager::StrikeRoutine(bool _isPlayer, AnswerType _answerType, bool _isFatality) {
  isTurnDone = false;
  Fighter::AttackAction.Publish(_isPlayer, _answerType, _isFatality);
  while (!isTurnDone) co_await wf_0p1_s;
}

void GameManager::ApplyRoundResult(bool _playerWon) {
  DataSO& so = *dataSO;
  if (_playerWon) {
    so.SetPlWinCount(SaturatingAdd(so.PlWinCount(), 1));
    UI_BattlePanel::AddLoseMarkUIAction.Publish(false);
  } else if (so.PlCurrHp() <= so.EnCurrHp()) {
    so.SetEnWinCount(SaturatingAdd(so.EnWinCount(), 1));
    UI_BattlePanel::AddLoseMarkUIAction.Publish(true);
  }
}

void GameManager::ApplyRewards() {
  DataSO& so = *dataSO;
  so.ChangeDifficulty(playerWon);
  so.AddRankExp(playerWon);
  if (!playerWon) return;
  so.AddSkinExp();
  so.Data().AddCoins(so.CoinsPerWin());
  so.Data().SetTotalWinCount(SaturatingAdd(so.Data().TotalWinCount(), 1));
  FirebaseManager::VictoryAction.Publish(so.Data().TotalWinCount());
}

}  // namespace td
