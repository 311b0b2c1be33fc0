#pragma once
// The game's sound and vibration: plays the effects at the game's own moments (blows, blocks,
// messages, answers, presses, rewards), the lobby's and the battle's music, and the pulses when
// the player's fighter is hit or a fighter goes down, all behind the three switches of the save data. It only listens:
// no rule and no timing of the game depends on it.
#include <cstdint>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "services/GameSounds.h"

namespace td {

class Audio;
class DataSO;

class SoundManager : public Component {
 public:
  static constexpr int kHitPulse_ms = 60;
  static constexpr int kKnockoutPulse_ms = 400;
  static constexpr float kMusicGain = 0.45f;
  // The sounds are made after the first frame, a little each frame: slices of this many samples
  // while the frame's share of time lasts.
  static constexpr long kMakeSlice_samples = 1024;
  static constexpr int kMakeShare_us = 2000;

  // Set by the scene.
  DataSO* dataSO = nullptr;
  GameSounds sounds;  // already added to the engine's Audio

  SoundManager();

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PressedReaction();
  void HurtReaction(bool _isPlayer, AttackType _attackType, int _dmg, bool _lastHit, bool _isFatality);
  void AttackReaction(bool _isPlayer, AnswerType _answerType, bool _isFatality);
  void ShowBattleMsgReaction(BattleMsgType _type);
  void SetTaskUIReaction(bool _isPlayer, bool _isFatality);
  void AnswerGivenReaction();
  void LobbyReaction();
  void BattleReaction();
  void DataLoadedReaction();
  void CoinsReaction();
  void Effect(SoundId id, float gain = 1, float pitch = 1);
  void Vibrate(int ms);
  void SyncSwitches();
  void MakeSomeSounds();
  int OwnedSkins() const;

  Audio* audio = nullptr;
  bool blockPending[2] = {false, false};  // [player, enemy]: a block stands for the next blow
  bool playerTask = false;
  bool taskAnswered = true;
  bool primed = false;  // the save is loaded: changes from here on are the player's doing
  bool firstFrameDone = false;
  int lastCoins = 0;
  int lastGems = 0;
  int lastRank = 0;
  int lastOwnedSkins = 0;
};

}  // namespace td
