#pragma once
// Drives a run: start-up, the lobby and battle sequences and the battle loop. These are the
// channels of the game flow; other components publish into them to report back.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/time/Routine.h"

namespace td {

class DataSO;
class Node;
class ParticleSystem;

class GameManager : public Component {
 public:
  static inline Channel<> DataLoadedAction;
  static inline Channel<> WorldLoadedAction;
  static inline Channel<> GoToLobbyAction;
  static inline Channel<> GoToBattleAction;
  static inline Channel<> RetreatAction;
  static inline Channel<> AnswerGivenAction;
  static inline Channel<> RoundTimeOutAction;
  static inline Channel<bool> FighterReadyAction;  // _isPlayer
  static inline Channel<> TurnDoneAction;
  static inline Channel<bool> SetPauseAction;  // _set
  static inline Channel<> ResultConfirmedAction;
  static inline Channel<BattleMsgType> ShowBattleMsgAction;
  static inline Channel<> ShowFatalitySparksAction;
  static inline Channel<> SelectionDoneAction;

  // Wired by the scene (scene/GameManagerScene.cpp), as an editor would.
  DataSO* dataSO = nullptr;
  Handle<Node> lobbyPt;
  Handle<Node> pl_battle_Pt, pl_battle_KO_Pt;
  Handle<Node> en_battle_Pt, en_battle_KO_Pt;
  Handle<ParticleSystem> pl_block_ps, en_block_ps;
  std::vector<Handle<ParticleSystem>> yellow_ps, red_ps;
  Handle<ParticleSystem> fatalitySparksPs;
  std::vector<Handle<ParticleSystem>> round_ps;  // round 1, 2, 3
  Handle<ParticleSystem> fight_ps, ko_ps, timeout_ps;

  // Whether a lobby, battle or task sequence, or the battle loop, is still running: once a
  // battle is over and the lobby is shown, none is.
  bool IsBusy() const;

  GameManager();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Reactions.
  void OnDataLoadedReaction() { isDataLoaded = true; }
  void OnWorldLoadedReaction() { isWorldLoaded = true; }
  void GoToLobbyReaction();
  void GoToBattleReaction();
  void RetreatReaction();
  void AnswerGivenReaction() { isAnswerGiven = true; }
  void RoundTimeOutReaction() { isRoundTimeOut = true; }
  void FighterReadyReaction(bool _isPlayer);
  void TurnDoneReaction() { isTurnDone = true; }
  void SetPauseReaction(bool _set);
  void ResultConfirmedReaction() { isResultConfirmed = true; }
  void ShowBattleMsgReaction(BattleMsgType _battleMsgType);
  void ShowFatalitySparksReaction();
  void SelectionDoneReaction() { isSelectionDone = true; }

  void LogCallback(const std::string& condition, const std::string& stackTrace, LogType type);

  // Timed sequences: the flow (GameManager.cpp) and the battle loop (GameManagerBattle.cpp).
  Routine GoToLobbyRoutine();
  Routine GoToBattleRoutine();
  Routine BattleRoutine();
  Routine TaskRoutine(bool _isPlayer, bool _isFatality);
  void ApplyRoundResult(bool _playerWon);
  void ApplyRewards();
  // Publishes Fighter.AttackAction for that side and waits for the end of its strike.
  Routine StrikeRoutine(bool _isPlayer, AnswerType _answerType, bool _isFatality);

  void Track(RoutineHandle handle);

  bool isDataLoaded = false;
  bool isWorldLoaded = false;
  bool isAnswerGiven = false;
  bool isRoundTimeOut = false;
  bool isPlayerReady = false;
  bool isEnemyReady = false;
  bool isTurnDone = false;
  bool playerWon = false;
  bool isResultConfirmed = false;
  bool isSelectionDone = false;
  const WaitForSeconds wf_0p1_s{0.1};
  const WaitForSeconds wf_1_s{1.0};

  uint64_t logSubscription = 0;
  std::vector<RoutineHandle> sequences;
};

}  // namespace td
