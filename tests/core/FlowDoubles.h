/*
 * Lets the game flow run without its real partners: the fakes hear the flow's requests on static
 * channels, wait in routines for adjustable times, write results to the shared DataSO and publish
 * the answers the flow waits for. A battle turn passes from FakeHud, which stores an answer and
 * reports it, to FakeFighters, which turns a strike into lost hit points and a finished turn.
 * FakeWorld and FakePanels cover loading, menus and results. The Recorder turns the publications
 * it listens to into text with a time, which tests search and compare. Fakes with a so pointer
 * need it set before the flow reaches them.
 */
#pragma once
// Stand-ins that answer the game manager's channels the way the world, the fighters, the HUD and
// the panels do, with timings a test can set, and a recorder of every publication the flow makes
// or hears. Each subscribes while active, like the real components.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "fighters/CamCtrl.h"
#include "fighters/Fighter.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "services/FirebaseManager.h"
#include "services/GAManager.h"
#include "services/GoogleReviewManager.h"
#include "services/UI_LogPanel.h"
#include "ui/UICtrl.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/UI_LobbyPanel.h"
#include "ui/lobby/UI_ResultPanel.h"
#include "ui/lobby/UI_SettingsPanel.h"
#include "ui/lobby/UI_TutorPanel.h"
#include "world/World.h"

namespace td::flowtest {

// The Text overloads turn one payload value into text for Describe. A text payload has to arrive
// as std::string: a bare const char* would pick this bool overload, because pointer to bool is a
// standard conversion and ranks above building a string.
inline std::string Text(bool b) { return b ? "true" : "false"; }
inline std::string Text(int i) { return std::to_string(i); }
inline std::string Text(Node* n) { return n ? n->Name() : "none"; }
inline std::string Text(const std::string& s) { return s; }
// A plain function wins over the enum template below on an equal match, so LogType gets its name
// from LogTypeName and not from EnumName.
inline std::string Text(LogType t) { return LogTypeName(t); }
template <class E>
  requires std::is_enum_v<E>
std::string Text(E e) {
  return std::string(EnumName(e));
}

// Joins a name and its payload into the text that events are compared by, for example
// "UI_BattlePanel.SetTaskUI(true, false)". Without a payload the brackets are left out too, so the
// text equals the bare name constant.
template <class... A>
std::string Describe(const char* name, const A&... a) {
  std::string s = name;
  if constexpr (sizeof...(A) > 0) {
    s += '(';
    // The fold below runs from left to right and clears first after each value, so the separator
    // stands only between values.
    bool first = true;
    ((s += (first ? "" : ", ") + Text(a), first = false), ...);
    s += ')';
  }
  return s;
}

struct Event {
  double t;
  std::string what;
};

// Notes every publication of the channels around the flow, with the game time, in order.
class Recorder : public Component {
 public:
  std::vector<Event> events;
  // The random source as it was when the last battle sequence was asked for, before its draws.
  Random rngAtGoToBattle;
  // Called from within the publication, after its event has been stored, so searches made in the
  // callback already find it.
  std::function<void(const std::string&)> onEvent;

  // Only channels named here leave events. Others, such as Fighter::TryToBlockAction or
  // CamCtrl::LookAtPointAction, do not show up in a compared sequence.
  Recorder() {
    Note<kDataLoaded>(GameManager::DataLoadedAction);
    Note<kWorldLoaded>(GameManager::WorldLoadedAction);
    Note<kGoToLobby>(GameManager::GoToLobbyAction);
    // Has its own handler because the random source must be copied at this moment; the event it
    // adds looks like any other without a payload.
    Listen(GameManager::GoToBattleAction, &Recorder::OnGoToBattle);
    Note<kRetreat>(GameManager::RetreatAction);
    Note<kAnswerGiven>(GameManager::AnswerGivenAction);
    Note<kRoundTimeOut>(GameManager::RoundTimeOutAction);
    Note<kFighterReady>(GameManager::FighterReadyAction);
    Note<kTurnDone>(GameManager::TurnDoneAction);
    Note<kSetPause>(GameManager::SetPauseAction);
    Note<kResultConfirmed>(GameManager::ResultConfirmedAction);
    Note<kShowBattleMsg>(GameManager::ShowBattleMsgAction);
    Note<kSparks>(GameManager::ShowFatalitySparksAction);
    Note<kSelectionDone>(GameManager::SelectionDoneAction);
    Note<kFighterInit>(Fighter::InitAction);
    Note<kFighterLobby>(Fighter::GoToLobbyAction);
    Note<kFighterBattle>(Fighter::GoToBattleAction);
    Note<kBattleSet>(Fighter::BattleSetAction);
    Note<kAttack>(Fighter::AttackAction);
    Note<kPrepareToBlock>(Fighter::PrepareToBlockAction);
    Note<kHurt>(Fighter::HurtAction);
    Note<kFighterStop>(Fighter::StopAction);
    Note<kVictory>(Fighter::VictoryAction);
    Note<kHudInit>(UI_BattlePanel::InitUIAction);
    Note<kSetTask>(UI_BattlePanel::SetTaskUIAction);
    Note<kClearTask>(UI_BattlePanel::ClearTaskUIAction);
    Note<kRoundTimer>(UI_BattlePanel::SetRoundTimerAction);
    Note<kLoseMark>(UI_BattlePanel::AddLoseMarkUIAction);
    Note<kHudStop>(UI_BattlePanel::StopAction);
    Note<kShow>(UICtrl::ShowUIPanelAction);
    Note<kHide>(UICtrl::HideUIPanelAction);
    Note<kHideAll>(UICtrl::HideAllUIPanelsAction);
    Note<kLobbyInit>(UI_LobbyPanel::InitUIAction);
    Note<kResultUpdate>(UI_ResultPanel::UpdateUIAction);
    Note<kSettingsUpdate>(UI_SettingsPanel::UpdateUIAction);
    Note<kStartTutorial>(UI_TutorPanel::StartTutorialAction);
    Note<kLogPanel>(UI_LogPanel::UpdateUIAction);
    Note<kCamPoint>(CamCtrl::SetToPointAction);
    Note<kInitWorld>(World::InitWorldAction);
    Note<kShowLevel>(World::ShowLevelAction);
    Note<kGaInit>(GAManager::InitAction);
    Note<kGameOpened>(GAManager::GameOpenedAction);
    Note<kBattleStarted>(GAManager::BattleStartedAction);
    Note<kBattleCompleted>(GAManager::BattleCompletedAction);
    Note<kVictoryEvent>(FirebaseManager::VictoryAction);
    Note<kReview>(GoogleReviewManager::RequestReviewAction);
  }

  // Matches the whole text including the payload, so a channel with parameters is counted for one
  // exact set of values. CountPrefix counts it whatever the values.
  size_t Count(const std::string& what) const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.what == what; }));
  }
  // rfind with position 0 can match only at the start, which makes it a begins-with test. Mind
  // names that begin alike: "UICtrl.Hide" also counts "UICtrl.HideAll", while "UICtrl.Hide(" does
  // not.
  size_t CountPrefix(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                             [&](const Event& e) { return e.what.rfind(prefix, 0) == 0; }));
  }
  // Index of the nth (from 0) event named so, at or after from; events.size() when there is none.
  size_t Find(const std::string& what, size_t nth = 0, size_t from = 0) const {
    // nth goes down only on a match, since the name is tested first. With nth = 1 the first match
    // lowers it to 0 and the second is returned.
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].what == what && nth-- == 0) return i;
    return events.size();
  }
  size_t FindPrefix(const std::string& prefix, size_t nth = 0, size_t from = 0) const {
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].what.rfind(prefix, 0) == 0 && nth-- == 0) return i;
    return events.size();
  }
  // The name of the first event whose name begins so; empty when there is none.
  std::string FirstWithPrefix(const std::string& prefix) const {
    size_t i = FindPrefix(prefix);
    return i < events.size() ? events[i].what : std::string();
  }
  double TimeOfPrefix(const std::string& prefix) const {
    size_t i = FindPrefix(prefix);
    return i < events.size() ? events[i].t : -1;
  }
  bool Has(const std::string& what) const { return Find(what) < events.size(); }
  // Gives -1 when there is no such event. That is below any time counted from 0, so a check that
  // one event came before another should also make sure that both exist.
  double TimeOf(const std::string& what, size_t nth = 0) const {
    size_t i = Find(what, nth);
    return i < events.size() ? events[i].t : -1;
  }
  // The names of the events from..to (excluded), for comparing a stretch of the sequence.
  std::vector<std::string> Names(size_t from, size_t to) const {
    std::vector<std::string> out;
    // Both bounds are tested, so the events.size() that Find returns for a missing event can be
    // passed as either end; as from it gives an empty list.
    for (size_t i = from; i < to && i < events.size(); ++i) out.push_back(events[i].what);
    return out;
  }
  std::vector<std::string> NamesWithPrefix(const std::string& prefix, size_t from = 0) const {
    std::vector<std::string> out;
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].what.rfind(prefix, 0) == 0) out.push_back(events[i].what);
    return out;
  }
  // Drops the events only; onEvent and rngAtGoToBattle stay. Indexes found earlier no longer
  // apply.
  void Clear() { events.clear(); }

  // The names are static arrays and not literals in the constructor because Note and Heard take
  // them as template arguments, and a string literal cannot be one.
  static constexpr char kDataLoaded[] = "GameManager.DataLoaded";
  static constexpr char kWorldLoaded[] = "GameManager.WorldLoaded";
  static constexpr char kGoToLobby[] = "GameManager.GoToLobby";
  static constexpr char kGoToBattle[] = "GameManager.GoToBattle";
  static constexpr char kRetreat[] = "GameManager.Retreat";
  static constexpr char kAnswerGiven[] = "GameManager.AnswerGiven";
  static constexpr char kRoundTimeOut[] = "GameManager.RoundTimeOut";
  static constexpr char kFighterReady[] = "GameManager.FighterReady";
  static constexpr char kTurnDone[] = "GameManager.TurnDone";
  static constexpr char kSetPause[] = "GameManager.SetPause";
  static constexpr char kResultConfirmed[] = "GameManager.ResultConfirmed";
  static constexpr char kShowBattleMsg[] = "GameManager.ShowBattleMsg";
  static constexpr char kSparks[] = "GameManager.ShowFatalitySparks";
  static constexpr char kSelectionDone[] = "GameManager.SelectionDone";
  static constexpr char kFighterInit[] = "Fighter.Init";
  static constexpr char kFighterLobby[] = "Fighter.GoToLobby";
  static constexpr char kFighterBattle[] = "Fighter.GoToBattle";
  static constexpr char kBattleSet[] = "Fighter.BattleSet";
  static constexpr char kAttack[] = "Fighter.Attack";
  static constexpr char kPrepareToBlock[] = "Fighter.PrepareToBlock";
  static constexpr char kHurt[] = "Fighter.Hurt";
  static constexpr char kFighterStop[] = "Fighter.Stop";
  static constexpr char kVictory[] = "Fighter.Victory";
  static constexpr char kHudInit[] = "UI_BattlePanel.InitUI";
  static constexpr char kSetTask[] = "UI_BattlePanel.SetTaskUI";
  static constexpr char kClearTask[] = "UI_BattlePanel.ClearTaskUI";
  static constexpr char kRoundTimer[] = "UI_BattlePanel.SetRoundTimer";
  static constexpr char kLoseMark[] = "UI_BattlePanel.AddLoseMarkUI";
  static constexpr char kHudStop[] = "UI_BattlePanel.Stop";
  static constexpr char kShow[] = "UICtrl.Show";
  static constexpr char kHide[] = "UICtrl.Hide";
  static constexpr char kHideAll[] = "UICtrl.HideAll";
  static constexpr char kLobbyInit[] = "UI_LobbyPanel.InitUI";
  static constexpr char kResultUpdate[] = "UI_ResultPanel.UpdateUI";
  static constexpr char kSettingsUpdate[] = "UI_SettingsPanel.UpdateUI";
  static constexpr char kStartTutorial[] = "UI_TutorPanel.StartTutorial";
  static constexpr char kLogPanel[] = "UI_LogPanel.UpdateUI";
  static constexpr char kCamPoint[] = "CamCtrl.SetToPoint";
  static constexpr char kInitWorld[] = "World.InitWorld";
  static constexpr char kShowLevel[] = "World.ShowLevel";
  static constexpr char kGaInit[] = "GAManager.Init";
  static constexpr char kGameOpened[] = "GAManager.GameOpened";
  static constexpr char kBattleStarted[] = "GAManager.BattleStarted";
  static constexpr char kBattleCompleted[] = "GAManager.BattleCompleted";
  static constexpr char kVictoryEvent[] = "FirebaseManager.Victory";
  static constexpr char kReview[] = "GoogleReviewManager.RequestReview";

 private:
  // A handler receives only the payload, not the channel it came from. With the name as a template
  // argument each channel gets its own handler that knows its name. The payload becomes text at
  // once, so no Node pointer or string reference is kept.
  template <const char* Name, class... A>
  void Heard(A... a) {
    Add(Describe(Name, a...));
  }
  template <const char* Name, class... A>
  void Note(Channel<A...>& channel) {
    Listen(channel, &Recorder::Heard<Name, A...>);
  }
  void OnGoToBattle() {
    // Takes a copy, so drawing from it later in a test does not move the engine's own source.
    rngAtGoToBattle = GetEngine().Rng();
    Add(kGoToBattle);
  }
  void Add(std::string what) {
    events.push_back({GetEngine().Clock().time, what});
    if (onEvent) onEvent(events.back().what);
  }
};

// The recorder's lines for the moments the flow tests look for most.
inline std::string Show(UIPanelType p) { return Describe(Recorder::kShow, p); }
// Built with the same Describe as the recorded events, so the text matches them exactly, payload
// included.
inline std::string Hide(UIPanelType p) { return Describe(Recorder::kHide, p); }
inline std::string Msg(BattleMsgType m) { return Describe(Recorder::kShowBattleMsg, m); }

// The world: builds itself at once when asked, and remembers the level shown.
class FakeWorld : public Component {
 public:
  // When false, the request is heard but not answered, which shows how the flow behaves while the
  // world is not loaded.
  bool answerInit = true;
  std::optional<LevelType> shown;
  FakeWorld() {
    Listen(World::InitWorldAction, &FakeWorld::InitWorld);
    Listen(World::ShowLevelAction, &FakeWorld::ShowLevel);
  }

 private:
  void InitWorld() {
    // Answers inside the handler with no wait, so whoever asks has to be listening for
    // WorldLoadedAction before publishing the request.
    if (answerInit) GameManager::WorldLoadedAction.Publish();
  }
  void ShowLevel(LevelType level) { shown = level; }
};

// Both fighters: round set-up, attacks of one blow per grade step and blocks, as the real ones
// time them roughly. Hit points are written to DataSO as the real fighters do.
class FakeFighters : public Component {
 public:
  DataSO* so = nullptr;
  std::optional<int> plHp, enHp;      // round start values; the booster and EnMaxHp otherwise
  std::optional<int> plDmg, enDmg;    // per blow; the booster and EnDmg otherwise
  // A strike lasts blows * blow_s + afterLast_s: with the defaults an X3 takes 3 * 0.4 + 0.5 = 1.7
  // seconds and an X5 takes 2.5.
  double blow_s = 0.4;                // between blows
  double afterLast_s = 0.5;           // from the last blow to the end of the strike
  bool reportTurnDone = true;
  bool answerBattleSet = true;

  FakeFighters() {
    Listen(Fighter::BattleSetAction, &FakeFighters::BattleSet);
    Listen(Fighter::GoToBattleAction, &FakeFighters::GoToBattle);
    Listen(Fighter::AttackAction, &FakeFighters::Attack);
    Listen(Fighter::PrepareToBlockAction, &FakeFighters::PrepareToBlock);
    Listen(Fighter::StopAction, &FakeFighters::Stop);
  }

  // A fatality is one blow whatever the grade, and a grade not listed, such as Fail, also counts
  // as one.
  static int Blows(AnswerType t, bool fatality) {
    if (fatality) return 1;
    switch (t) {
      case AnswerType::X1: return 1;
      case AnswerType::X2: return 2;
      case AnswerType::X3: return 3;
      case AnswerType::X5: return 5;
      default: return 1;
    }
  }
  bool attacking = false;

 private:
  // Marks both sides as down, so the first round of a battle uses the longer set-up time for both.
  void GoToBattle() { knockedOut[0] = knockedOut[1] = true; }
  void BattleSet() {
    if (!answerBattleSet) return;
    StartRoutine(SetRoutine(true));
    StartRoutine(SetRoutine(false));
  }
  Routine SetRoutine(bool isPlayer) {
    // The hit points are written before the wait, so they are in place by the time the fighter
    // reports ready.
    if (isPlayer)
      so->SetPlCurrHp(plHp.value_or(so->GetBoosterValue(BoosterType::Health)));
    else
      so->SetEnCurrHp(enHp.value_or(so->EnMaxHp()));
    prepared[isPlayer] = false;
    // Read before the flag is cleared, because it picks the wait below. After a knockout the loser
    // needs 2 seconds and the winner 1, so their ready reports come a second apart.
    const bool wasDown = knockedOut[isPlayer];
    knockedOut[isPlayer] = false;
    co_await WaitForSeconds{wasDown ? 2.0 : 1.0};
    GameManager::FighterReadyAction.Publish(isPlayer);
  }
  void PrepareToBlock(bool isPlayer) { prepared[isPlayer] = true; }
  void Attack(bool isPlayer, AnswerType type, bool fatality) { StartRoutine(AttackRoutine(isPlayer, type, fatality)); }
  Routine AttackRoutine(bool isPlayer, AnswerType type, bool fatality) {
    attacking = true;
    const bool defender = !isPlayer;
    const int blows = Blows(type, fatality);
    const int dmg = isPlayer ? plDmg.value_or(so->GetBoosterValue(BoosterType::Damage)) : enDmg.value_or(so->EnDmg());
    // Read once before the first wait, so the block has to be prepared before the strike starts;
    // preparing it later does not affect the blows of this strike.
    const bool blocked = prepared[defender];
    for (int i = 0; i < blows; ++i) {
      co_await WaitForSeconds{blow_s};
      // A blocked blow still takes its time, so a blocked strike lasts as long as one that lands.
      if (blocked) continue;
      // Hit points stop at 0: with 10 left and 4 per blow, an X3 leaves 6, 2 and then 0.
      if (defender)
        so->SetPlCurrHp(std::max(0, so->PlCurrHp() - dmg));
      else
        so->SetEnCurrHp(std::max(0, so->EnCurrHp() - dmg));
    }
    // One block covers the whole strike and is then used up, with one message however many blows
    // it stopped.
    if (blocked) {
      prepared[defender] = false;
      GameManager::ShowBattleMsgAction.Publish(defender ? BattleMsgType::Pl_Block : BattleMsgType::En_Block);
    }
    // Remembered for the next round's set-up, where the beaten side takes longer.
    if ((defender ? so->PlCurrHp() : so->EnCurrHp()) <= 0) knockedOut[defender] = true;
    co_await WaitForSeconds{afterLast_s};
    // Cleared before the report, so a listener that looks at attacking during TurnDoneAction sees
    // the strike as over.
    attacking = false;
    if (reportTurnDone) GameManager::TurnDoneAction.Publish();
  }
  // Ends set-ups and strikes alike, so a ready or turn report still waiting is not sent. attacking
  // is cleared here because the stopped routine will not reach its own last lines.
  void Stop() {
    StopAllRoutines();
    attacking = false;
  }

  // In both arrays index 1 (true) is the player and index 0 the opponent.
  bool prepared[2] = {false, false};
  bool knockedOut[2] = {true, true};
};

// What the player (or the opponent's slider) answers in one task.
struct Answer {
  AnswerType type = AnswerType::X5;
  float value = 1.0f;    // the hit slider's value for a right answer
  double after_s = 0.2;  // from the buttons becoming pressable
  bool timeOut = false;  // let the answer clock run out
};
struct Turn {
  Answer player;
  std::optional<std::pair<AnswerType, float>> enemy;  // replaces the drawn answer
};

// The HUD's task display, answer clock and round clock.
class FakeHud : public Component {
 public:
  DataSO* so = nullptr;
  // Turn n (from 0) of the battle; the default answers every task right at once.
  std::function<Turn(int)> script;
  // Only its type and after_s count: PlayerTask ignores timeOut for a finishing task and gives 1
  // as the value of a right answer.
  Answer fatality;  // the finishing task's answer
  double presentation_s = 2.7;
  // When false, the opponent's task is opened but stays unanswered, so the flow gets no
  // AnswerGivenAction for it.
  bool answerEnemy = true;
  // Counts the player's ordinary tasks only; finishing tasks and the opponent's tasks leave it
  // alone, and InitUIAction sets it back to 0.
  int turn = 0;
  // Stop does not lower it, so a task cut off there still counts as unanswered although taskOpen
  // is false.
  int openTasks = 0;  // tasks set and not yet answered
  bool taskOpen = false;

  FakeHud() {
    Listen(UI_BattlePanel::InitUIAction, &FakeHud::InitUI);
    Listen(UI_BattlePanel::SetTaskUIAction, &FakeHud::SetTask);
    Listen(UI_BattlePanel::ClearTaskUIAction, &FakeHud::ClearTask);
    Listen(UI_BattlePanel::SetRoundTimerAction, &FakeHud::SetRoundTimer);
    Listen(UI_BattlePanel::StopAction, &FakeHud::Stop);
  }

 private:
  void InitUI() { turn = 0; }
  void SetTask(bool isPlayer, bool isFatality) {
    ++openTasks;
    taskOpen = true;
    if (isPlayer) {
      // The script is called here and again on the next line for the same turn, so it should give
      // the same result for the same number and not depend on how often it is called.
      Answer a = isFatality ? fatality : (script ? script(turn).player : Answer{});
      // Kept for the opponent's task, which comes as a separate publication and takes its answer
      // from the same Turn. A finishing task resets it, so no scripted opponent answer is left
      // over.
      current = isFatality ? Turn{} : (script ? script(turn) : Turn{});
      if (!isFatality) ++turn;
      tasks.push_back(StartRoutine(PlayerTask(a, isFatality)));
    } else if (answerEnemy) {
      tasks.push_back(StartRoutine(EnemyMove()));
    }
  }
  // With the defaults a right answer comes 2.7 + 0.2 = 2.9 seconds after the task is set. A
  // timed-out one comes as Fail after 2.7 seconds plus the full answer time.
  Routine PlayerTask(Answer a, bool isFatality) {
    co_await WaitForSeconds{presentation_s};
    if (a.timeOut && !isFatality) {
      co_await WaitForSeconds{double(so->AnswerTime_s())};
      Give(AnswerType::Fail, 0);
      co_return;
    }
    co_await WaitForSeconds{a.after_s};
    if (a.type == AnswerType::Fail)
      Give(AnswerType::Fail, 0);
    else
      Give(a.type, isFatality ? 1.0f : a.value);
  }
  Routine EnemyMove() {
    // Written before the wait, so the replacement is in DataSO when the answer is reported.
    // Without one, whatever answer DataSO already holds stands.
    if (current.enemy) {
      so->SetEnemyAnswerType(current.enemy->first);
      so->SetEnemyAnswer_f(current.enemy->second);
    }
    co_await WaitForSeconds{0.5};
    --openTasks;
    taskOpen = false;
    GameManager::AnswerGivenAction.Publish();
  }
  // The answer and both task marks are settled before publishing. A listener may read the answer
  // or open the next task during the publication, and clearing taskOpen afterwards would wipe out
  // that new task's mark.
  void Give(AnswerType t, float v) {
    so->SetPlayerAnswerType(t);
    so->SetPlayerAnswer_f(v);
    --openTasks;
    taskOpen = false;
    GameManager::AnswerGivenAction.Publish();
  }
  // Nothing to do: taskOpen and openTasks follow the answers, not the clearing of the display.
  void ClearTask() {}
  void SetRoundTimer(bool set) {
    // A running clock is stopped first, so setting the timer again starts a full round and two
    // clocks never run side by side.
    if (clock.Valid()) StopRoutine(clock);
    clock = {};
    if (set) clock = StartRoutine(RoundClock());
  }
  Routine RoundClock() {
    // Runs out one second after the round time: a round of 60 seconds is reported at 61.
    co_await WaitForSeconds{double(so->RoundTime_s()) + 1};
    // Dropped before publishing because a listener may set the timer again from within;
    // SetRoundTimer must not try to stop this routine, and a later reset would lose the new
    // clock's handle.
    clock = {};
    GameManager::RoundTimeOutAction.Publish();
  }
  void Stop() {
    StopAllRoutines();
    clock = {};
    taskOpen = false;
  }

  Turn current;
  RoutineHandle clock;
  std::vector<RoutineHandle> tasks;
};

// The panel switcher with the settings, selection, tutorial and result panels behind it.
class FakePanels : public Component {
 public:
  DataSO* so = nullptr;
  std::set<UIPanelType> shown;
  double selection_s = 2.0;  // below 0: never reports
  double tutorial_s = 3.0;   // below 0: never done
  double confirm_s = 1.0;    // below 0: never confirmed
  // Coins and the win total as they were when the result panel was filled.
  std::optional<int> coinsWhenFilled, winsWhenFilled;
  // Empty until a result panel is filled, so it also tells whether the flow got that far.
  std::optional<bool> resultWin;

  FakePanels() {
    Listen(UICtrl::ShowUIPanelAction, &FakePanels::Show);
    Listen(UICtrl::HideUIPanelAction, &FakePanels::Hide);
    Listen(UICtrl::HideAllUIPanelsAction, &FakePanels::HideAll);
    Listen(UI_TutorPanel::StartTutorialAction, &FakePanels::StartTutorial);
    Listen(UI_ResultPanel::UpdateUIAction, &FakePanels::FillResult);
  }
  bool Shown(UIPanelType p) const { return shown.count(p) != 0; }

 private:
  void Show(UIPanelType p) {
    // Opening the settings pauses only in battle mode, and the pause goes out before the panel
    // counts as shown.
    if (p == UIPanelType::Settings && so->BattleMode()) GameManager::SetPauseAction.Publish(true);
    shown.insert(p);
    if (p == UIPanelType::Selection && selection_s >= 0) StartRoutine(After(selection_s, [] { GameManager::SelectionDoneAction.Publish(); }));
    if (p == UIPanelType::Result && confirm_s >= 0) StartRoutine(After(confirm_s, [] { GameManager::ResultConfirmedAction.Publish(); }));
  }
  void Hide(UIPanelType p) {
    // Does not check whether the settings were shown, so in battle mode hiding them sends an
    // unpause even when they were closed already.
    if (p == UIPanelType::Settings && so->BattleMode()) GameManager::SetPauseAction.Publish(false);
    shown.erase(p);
  }
  void HideAll() {
    // Goes through Hide for each panel, so hiding everything in battle mode also sends
    // SetPause(false). No HideUIPanelAction is published, and the recorder notes just the one
    // HideAll.
    for (int i = 0; i < EnumCount<UIPanelType>(); ++i) Hide(static_cast<UIPanelType>(i));
  }
  void StartTutorial() {
    if (tutorial_s < 0) return;
    StartRoutine(After(tutorial_s, [this] {
      // Marked done before the battle panel is asked for, so listeners to that request already see
      // the tutorial as finished. The request goes through the channel so that the recorder hears
      // it too.
      so->Data().SetIsTutorialDone(true);
      UICtrl::ShowUIPanelAction.Publish(UIPanelType::Battle);
    }));
  }
  void FillResult(bool win) {
    resultWin = win;
    // Copied at this moment, so a test can tell whether the reward and the win were booked before
    // the panel was filled or only later.
    coinsWhenFilled = so->Data().Coins();
    winsWhenFilled = so->Data().TotalWinCount();
  }
  // Both parameters are taken by value so that they live in the routine itself; a reference to the
  // caller's temporary lambda would be dead when the wait ends.
  Routine After(double seconds, std::function<void()> then) {
    co_await WaitForSeconds{seconds};
    then();
  }
};

}  // namespace td::flowtest
