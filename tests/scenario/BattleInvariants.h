/*
 * Listens to the game's channels and keeps two flags, one for an open task and one for an open
 * strike. An event that does not fit its flag's state becomes a fault line, while the counters
 * tally events whether they fit or not. State that no event announces is polled by Check instead.
 * In a run without faults, tasks equals answers plus stoppedTasks, plus one if a task is still
 * open; strikes balance the same way.
 */
#pragma once
// What must hold after every frame of any battle, and what it finds wrong, as lines to report:
// hit points never below 0, round wins never above 2, 0 to 2 rounds behind every round start,
// exactly one answer per task, exactly one end per strike.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "fighters/Fighter.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "ui/battle/UI_BattlePanel.h"

namespace td::scenario {

class BattleInvariants : public Component {
 public:
  // Not owned; must be set before the first Check or round start, as both read through it
  // unchecked.
  DataSO* so = nullptr;
  std::vector<std::string> faults;
  int tasks = 0, answers = 0, strikes = 0, strikeEnds = 0, rounds = 0;
  int stoppedTasks = 0, stoppedStrikes = 0;  // cut short by leaving the battle

  BattleInvariants() {
    Listen(UI_BattlePanel::SetTaskUIAction, &BattleInvariants::TaskSet);
    Listen(GameManager::AnswerGivenAction, &BattleInvariants::AnswerGiven);
    Listen(UI_BattlePanel::ClearTaskUIAction, &BattleInvariants::TaskCleared);
    Listen(UI_BattlePanel::StopAction, &BattleInvariants::HudStopped);
    Listen(Fighter::AttackAction, &BattleInvariants::Attack);
    Listen(GameManager::TurnDoneAction, &BattleInvariants::TurnDone);
    Listen(Fighter::StopAction, &BattleInvariants::FightersStopped);
    Listen(Fighter::BattleSetAction, &BattleInvariants::RoundSet);
  }

  // The state checks; call after every frame.
  void Check(double t) {
    if (so->PlCurrHp() < 0) Fault(t, "player's hit points below 0: " + std::to_string(so->PlCurrHp()));
    if (so->EnCurrHp() < 0) Fault(t, "opponent's hit points below 0: " + std::to_string(so->EnCurrHp()));
    if (so->PlWinCount() > 2 || so->EnWinCount() > 2)
      Fault(t, "round wins above 2: " + std::to_string(so->PlWinCount()) + ":" + std::to_string(so->EnWinCount()));
  }
  bool TaskOpen() const { return taskOpen; }
  bool StrikeOpen() const { return strikeOpen; }

 private:
  void Fault(double t, const std::string& what) {
    // Check repeats a lasting fault each frame, so only the first 20 lines are kept.
    if (faults.size() < 20) faults.push_back("t=" + std::to_string(t) + ": " + what);
  }
  double Now() const { return GetEngine().Clock().time; }
  void TaskSet(bool, bool) {
    ++tasks;
    if (taskOpen) Fault(Now(), "a task was set while the last one had no answer");
    // Set even after a fault, so tracking carries on from the newest task: two tasks and one
    // answer give one fault, not two.
    taskOpen = true;
  }
  void AnswerGiven() {
    ++answers;
    if (!taskOpen) Fault(Now(), "an answer without an open task (a second answer?)");
    taskOpen = false;
  }
  void TaskCleared() {
    // The flag stays set, so a late answer is not reported as a second fault.
    if (taskOpen) Fault(Now(), "a task was cleared before its answer");
  }
  void HudStopped() {
    // Adds 1 only if a task is open, so it must come before the flag is cleared.
    stoppedTasks += taskOpen;
    taskOpen = false;
  }
  void Attack(bool, AnswerType, bool) {
    ++strikes;
    if (strikeOpen) Fault(Now(), "a strike began before the last one ended");
    strikeOpen = true;
  }
  void TurnDone() {
    ++strikeEnds;
    if (!strikeOpen) Fault(Now(), "a strike end without a strike (a second TurnDone?)");
    strikeOpen = false;
  }
  void FightersStopped() {
    stoppedStrikes += strikeOpen;
    strikeOpen = false;
  }
  void RoundSet() {
    ++rounds;
    if (so->RoundCount() < 0 || so->RoundCount() > 2)
      Fault(Now(), "a round starts with RoundCount " + std::to_string(so->RoundCount()));
  }

  bool taskOpen = false;
  bool strikeOpen = false;
};

}  // namespace td::scenario
