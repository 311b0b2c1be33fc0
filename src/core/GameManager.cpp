// The game flow: start-up, the lobby and battle sequences, leaving a battle, saving, the log
// capture, the battle messages and the pause.
#include "core/GameManager.h"

#include <algorithm>

#include "data/CSVReader.h"
#include "data/DataSO.h"
#include "fighters/CamCtrl.h"
#include "fighters/Fighter.h"
#include "platform/core/Engine.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/core/Random.h"
#include "platform/time/Scheduler.h"
#include "services/GAManager.h"
#include "services/UI_LogPanel.h"
#include "ui/UICtrl.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/UI_LobbyPanel.h"
#include "ui/lobby/UI_SettingsPanel.h"
#include "world/World.h"

namespace td {

namespace {
// A handle that resolves to null plays nothing, so callers need no check of their own.
void PlayEffect(const Handle<ParticleSystem>& ps) {
  if (ParticleSystem* p = ps.Get()) p->Play();
}

// One of the variants; the draw is made whatever the list holds, so the game's draws stay in order.
void PlayOneOf(const std::vector<Handle<ParticleSystem>>& variants, Random& rng) {
  const int i = rng.Range(0, static_cast<int>(variants.size()));
  // With an empty list no index passes this test, whatever was drawn, and nothing plays.
  if (i >= 0 && static_cast<size_t>(i) < variants.size()) PlayEffect(variants[static_cast<size_t>(i)]);
}
}  // namespace

// Most reactions only set a flag that a running sequence polls; the lobby and battle ones start a
// sequence, and the retreat one ends them all.
GameManager::GameManager() {
  Listen(DataLoadedAction, &GameManager::OnDataLoadedReaction);
  Listen(WorldLoadedAction, &GameManager::OnWorldLoadedReaction);
  Listen(GoToLobbyAction, &GameManager::GoToLobbyReaction);
  Listen(GoToBattleAction, &GameManager::GoToBattleReaction);
  Listen(RetreatAction, &GameManager::RetreatReaction);
  Listen(AnswerGivenAction, &GameManager::AnswerGivenReaction);
  Listen(RoundTimeOutAction, &GameManager::RoundTimeOutReaction);
  Listen(FighterReadyAction, &GameManager::FighterReadyReaction);
  Listen(TurnDoneAction, &GameManager::TurnDoneReaction);
  Listen(SetPauseAction, &GameManager::SetPauseReaction);
  Listen(ResultConfirmedAction, &GameManager::ResultConfirmedReaction);
  Listen(ShowBattleMsgAction, &GameManager::ShowBattleMsgReaction);
  Listen(ShowFatalitySparksAction, &GameManager::ShowFatalitySparksReaction);
  Listen(SelectionDoneAction, &GameManager::SelectionDoneReaction);
}

void GameManager::OnEnable() {
  // The callback captures this, so the subscription is kept for OnDisable to end it before the
  // component goes away.
  logSubscription = GetEngine().Log().Subscribe(
      [this](const std::string& condition, const std::string& stackTrace, LogType type) {
        LogCallback(condition, stackTrace, type);
      });
}

void GameManager::OnDisable() {
  GetEngine().Log().Unsubscribe(logSubscription);
  logSubscription = 0;
}

void GameManager::Start() {
  GAManager::InitAction.Publish();
  Track(StartRoutine(GoToLobbyRoutine()));
  // Last, so that the report stays over the loading panel the lobby sequence has just shown.
  for (const LogStream::Record& r : GetEngine().Log().TakeEarlyEntries()) LogCallback(r.message, r.stackTrace, r.type);
}

// Drops the handles of finished sequences before adding the new one, so the list doesn't grow with
// every lobby visit and battle. An invalid handle is ignored.
void GameManager::Track(RoutineHandle handle) {
  if (!handle.Valid()) return;
  const Scheduler& s = GetEngine().Routines();
  std::erase_if(sequences, [&s](RoutineHandle h) { return !s.IsRunning(h); });
  sequences.push_back(handle);
}

// Without a node the answer is false before the scheduler is asked. Otherwise one tracked sequence
// still running is enough.
bool GameManager::IsBusy() const {
  if (!GetNode()) return false;
  const Scheduler& s = GetEngine().Routines();
  return std::any_of(sequences.begin(), sequences.end(), [&s](RoutineHandle h) { return s.IsRunning(h); });
}

void GameManager::GoToLobbyReaction() { Track(StartRoutine(GoToLobbyRoutine())); }

void GameManager::GoToBattleReaction() { Track(StartRoutine(GoToBattleRoutine())); }

// BattleRoutine clears both flags, publishes BattleSetAction and holds the round back until each
// side has reported here.
void GameManager::FighterReadyReaction(bool _isPlayer) {
  if (_isPlayer)
    isPlayerReady = true;
  else
    isEnemyReady = true;
}

Routine GameManager::GoToLobbyRoutine() {
  UICtrl::HideAllUIPanelsAction.Publish();
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Loading);
  CamCtrl::SetToPointAction.Publish(PovType::Center);
  // Only the first visit loads: isDataLoaded is never cleared, so later visits go straight to the
  // tutorial check.
  if (!isDataLoaded) {
    if (dataSO) dataSO->LoadData();
    while (!isDataLoaded) co_await wf_0p1_s;
    // The order matters: the world is requested once the data is in, and the fighters are set up
    // once the world has reported.
    World::InitWorldAction.Publish();
    while (!isWorldLoaded) co_await wf_0p1_s;
    Fighter::InitAction.Publish(true, lobbyPt.Get(), pl_battle_Pt.Get(), pl_battle_KO_Pt.Get());
    // The opponent is given no lobby point, only its battle and KO points.
    Fighter::InitAction.Publish(false, nullptr, en_battle_Pt.Get(), en_battle_KO_Pt.Get());
    GAManager::GameOpenedAction.Publish();
  }
  // The lobby waits until the tutorial battle has been fought; loading stays up until then.
  if (!dataSO || !dataSO->Data().IsTutorialDone()) {
    // GoToBattleReaction starts the battle as a sequence of its own, so this one can end here.
    // Past this branch dataSO is known to be non-null.
    GoToBattleAction.Publish();
    co_return;
  }
  World::ShowLevelAction.Publish(LevelType::Lobby);
  Fighter::GoToLobbyAction.Publish();
  // Keeps the loading panel up for a second after the level and the fighters have been told to
  // change.
  co_await wf_1_s;
  UICtrl::HideUIPanelAction.Publish(UIPanelType::Loading);
  dataSO->SetBattleMode(false);
  UI_SettingsPanel::UpdateUIAction.Publish();
  UI_LobbyPanel::InitUIAction.Publish();
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Lobby);
}

Routine GameManager::GoToBattleRoutine() {
  UICtrl::HideAllUIPanelsAction.Publish();
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Loading);
  if (!dataSO) co_return;
  Random& rng = GetEngine().Rng();
  // Skin, name, flag and level are drawn from the shared generator in this order; moving or adding
  // a draw changes what a given seed produces.
  dataSO->SetEnemySkinType(static_cast<SkinType>(rng.Range(0, kPlainSkinCount)));
  const std::vector<std::string>& names = CSVReader::EnNames;
  const int nameIndex = rng.Range(0, static_cast<int>(names.size()));
  // With an empty name list no index is valid and the opponent gets an empty name. A negative
  // index would turn into a huge size_t and fail the same test.
  dataSO->SetEnName(static_cast<size_t>(nameIndex) < names.size() ? names[static_cast<size_t>(nameIndex)] : std::string());
  dataSO->SetEnFlagType(static_cast<FlagType>(rng.Range(0, EnumCount<FlagType>())));
  dataSO->SetEnMaxHp();
  dataSO->SetEnDmg();
  // The draw starts at 1, which keeps the level type of value 0 out of battles.
  dataSO->SetLevelType(static_cast<LevelType>(rng.Range(1, EnumCount<LevelType>())));
  World::ShowLevelAction.Publish(dataSO->LevelType());
  co_await wf_1_s;
  UICtrl::HideUIPanelAction.Publish(UIPanelType::Loading);
  // The tutorial battle has no opponent presentation.
  if (dataSO->Data().IsTutorialDone()) {
    UICtrl::ShowUIPanelAction.Publish(UIPanelType::Selection);
    // The flag can still be set from an earlier battle; without this reset the wait below would
    // end at once.
    isSelectionDone = false;
    while (!isSelectionDone) co_await wf_0p1_s;
    co_await wf_1_s;
    UICtrl::HideUIPanelAction.Publish(UIPanelType::Selection);
  }
  Fighter::GoToBattleAction.Publish();
  dataSO->SetBattleMode(true);
  UI_SettingsPanel::UpdateUIAction.Publish();
  UI_BattlePanel::InitUIAction.Publish();
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Battle);
  GAManager::BattleStartedAction.Publish();
  // The battle loop is tracked before this sequence ends, so IsBusy sees no gap between the two.
  Track(StartRoutine(BattleRoutine()));
}

void GameManager::RetreatReaction() {
  // No result, no reward, no event and no save: the next battle resets the battle state.
  StopAllRoutines();
  // The handles refer to routines that have just been stopped.
  sequences.clear();
  Fighter::StopAction.Publish();
  UI_BattlePanel::StopAction.Publish();
  // Comes after StopAllRoutines because the reaction starts a new routine on this component, which
  // that call would otherwise end too.
  GoToLobbyAction.Publish();
}

void GameManager::OnApplicationPause(bool paused) {
  // Saves when the pause begins, not when it ends. Until the data is loaded dataSO may hold only
  // placeholder values, which must not replace the player's save.
  if (paused && isDataLoaded && dataSO) dataSO->SaveData();
}

void GameManager::OnApplicationQuit() {
  if (isDataLoaded && dataSO) dataSO->SaveData();
}

// Serves both the live subscription and the early entries replayed by Start; records other than
// errors and exceptions are dropped.
void GameManager::LogCallback(const std::string& condition, const std::string& stackTrace, LogType type) {
  if (type != LogType::Error && type != LogType::Exception) return;
  UI_LogPanel::UpdateUIAction.Publish(condition, stackTrace, type);
  UICtrl::ShowUIPanelAction.Publish(UIPanelType::Log);
}

// Resuming sets the scale to 1.0 whatever it was before the pause, so another time scale would not
// survive one.
void GameManager::SetPauseReaction(bool _set) { GetEngine().Clock().timeScale = _set ? 0.0 : 1.0; }

void GameManager::ShowBattleMsgReaction(BattleMsgType _battleMsgType) {
  switch (_battleMsgType) {
    case BattleMsgType::Pl_Block: PlayEffect(pl_block_ps); break;
    case BattleMsgType::En_Block: PlayEffect(en_block_ps); break;
    // Yellow and Red each take a draw from the generator that also picks the opponent and level,
    // so an extra message shifts later picks.
    case BattleMsgType::Yellow: PlayOneOf(yellow_ps, GetEngine().Rng()); break;
    case BattleMsgType::Red: PlayOneOf(red_ps, GetEngine().Rng()); break;
    case BattleMsgType::Round_1:
    case BattleMsgType::Round_2:
    case BattleMsgType::Round_3: {
      // Round_2 minus Round_1 is 1 and picks round_ps[1]. The three values must stay consecutive,
      // as BattleRoutine also builds them by adding the round count to Round_1. A round without an
      // effect shows nothing.
      const size_t i = static_cast<size_t>(static_cast<int>(_battleMsgType) - static_cast<int>(BattleMsgType::Round_1));
      if (i < round_ps.size()) PlayEffect(round_ps[i]);
      break;
    }
    case BattleMsgType::Fight: PlayEffect(fight_ps); break;
    case BattleMsgType::KO: PlayEffect(ko_ps); break;
    case BattleMsgType::Timeout: PlayEffect(timeout_ps); break;
  }
}

void GameManager::ShowFatalitySparksReaction() { PlayEffect(fatalitySparksPs); }

}  // namespace td
