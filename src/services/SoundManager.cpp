#include "services/SoundManager.h"

#include <chrono>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "fighters/Fighter.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Selectable.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td {

namespace {
bool IsKick(AttackType t) {
  switch (t) {
    case AttackType::L_Mid_FrontKick:
    case AttackType::L_Mid_Kick:
    case AttackType::R_High_Kick:
    case AttackType::R_Low_Kick:
    case AttackType::R_Mid_Kick:
    case AttackType::Fatality_High_CrescentKick:
    case AttackType::Fatality_High_DoubleKick:
    case AttackType::Fatality_High_LeftPowerKick:
    case AttackType::Fatality_High_RightPowerKick:
      return true;
    default:
      return false;
  }
}

size_t Grade(AnswerType t, bool fatality) {
  if (fatality || t == AnswerType::X5) return 2;
  return t == AnswerType::X3 ? 1 : 0;
}
}  // namespace

void SoundManager::Awake() {
  audio = &GetEngine().Sound();
  SyncSwitches();
}

SoundManager::SoundManager() {
  Listen(Selectable::PressedAction, &SoundManager::PressedReaction);
  Listen(Fighter::HurtAction, &SoundManager::HurtReaction);
  Listen(Fighter::AttackAction, &SoundManager::AttackReaction);
  Listen(Fighter::GoToLobbyAction, &SoundManager::LobbyReaction);
  Listen(Fighter::GoToBattleAction, &SoundManager::BattleReaction);
  Listen(GameManager::ShowBattleMsgAction, &SoundManager::ShowBattleMsgReaction);
  Listen(GameManager::AnswerGivenAction, &SoundManager::AnswerGivenReaction);
  Listen(GameManager::DataLoadedAction, &SoundManager::DataLoadedReaction);
  Listen(UI_BattlePanel::SetTaskUIAction, &SoundManager::SetTaskUIReaction);
  Listen(UI_LobbyPanel::UpdateCoinsUIAction, &SoundManager::CoinsReaction);
  Listen(UI_LobbyPanel::UpdateGemsUIAction, &SoundManager::CoinsReaction);
}

void SoundManager::OnDisable() {
  if (audio) audio->StopMusic();
}

void SoundManager::Update() {
  if (!audio) return;
  SyncSwitches();
  // A paused battle holds its blows and messages where they are, as it holds the fighters.
  audio->SetEffectsPaused(GetEngine().Clock().timeScale == 0);
  if (primed && dataSO) {
    const Data& d = dataSO->Data();
    const int owned = OwnedSkins();
    if (d.Rank() > lastRank || owned > lastOwnedSkins) Effect(sounds.fanfare);
    lastRank = d.Rank();
    lastOwnedSkins = owned;
  }
  audio->Update();
  // The first frame goes out without waiting for any sound.
  if (firstFrameDone) MakeSomeSounds();
  firstFrameDone = true;
}

void SoundManager::MakeSomeSounds() {
  // Without a device nobody would hear them.
  if (audio->ClipsToMake() == 0 || !audio->HasDevice()) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::microseconds(kMakeShare_us);
  // At least one slice a frame, so that a loaded machine still gets through them.
  do {
    audio->MakeClips(kMakeSlice_samples);
  } while (audio->ClipsToMake() > 0 && Clock::now() < until);
}

void SoundManager::SyncSwitches() {
  if (!audio || !dataSO) return;
  const Data& d = dataSO->Data();
  audio->SetEffectsOn(d.IsSfxOn());
  audio->SetMusicOn(d.IsBgmOn());
}

void SoundManager::Effect(SoundId id, float gain, float pitch) {
  if (!audio) return;
  // A switch flipped this frame counts at once, not from the next Update.
  SyncSwitches();
  audio->PlayEffect(id, gain, pitch);
}

void SoundManager::Vibrate(int ms) {
  if (dataSO && dataSO->Data().IsVibroOn()) GetEngine().Vibrator().Pulse(ms);
}

int SoundManager::OwnedSkins() const {
  int n = 0;
  if (dataSO)
    for (const SkinSave& s : dataSO->Data().SkinSaves()) n += s.IsOwned ? 1 : 0;
  return n;
}

void SoundManager::PressedReaction() { Effect(sounds.click, 0.8f); }

void SoundManager::HurtReaction(bool _isPlayer, AttackType _attackType, int /*_dmg*/, bool _lastHit, bool _isFatality) {
  bool& block = blockPending[_isPlayer ? 0 : 1];
  if (block) {
    // The blow lands on the guard: the fighter takes nothing, the player hears metal.
    block = false;
    Effect(sounds.block);
    return;
  }
  const AnswerType grade = dataSO ? (_isPlayer ? dataSO->EnemyAnswerType() : dataSO->PlayerAnswerType()) : AnswerType::X1;
  const size_t g = Grade(grade, _isFatality);
  // A touch of pitch by side, so the two fighters' blows are told apart.
  Effect(IsKick(_attackType) ? sounds.kick[g] : sounds.punch[g], 1.0f, _isPlayer ? 0.94f : 1.04f);
  // The fighters have taken the blow by now (they subscribed first): a last blow to 0 is a knock-out.
  const bool down = _lastHit && dataSO && (_isPlayer ? dataSO->PlCurrHp() : dataSO->EnCurrHp()) <= 0;
  if (down)
    Vibrate(kKnockoutPulse_ms);
  else if (_isPlayer)
    Vibrate(kHitPulse_ms);
}

void SoundManager::AttackReaction(bool /*_isPlayer*/, AnswerType _answerType, bool _isFatality) {
  const bool combo = _answerType == AnswerType::X2 || _answerType == AnswerType::X3 || _answerType == AnswerType::X5;
  if (combo || (_isFatality && _answerType != AnswerType::Fail)) Effect(sounds.whoosh, 0.8f);
}

void SoundManager::ShowBattleMsgReaction(BattleMsgType _type) {
  switch (_type) {
    case BattleMsgType::Pl_Block: blockPending[0] = true; break;
    case BattleMsgType::En_Block: blockPending[1] = true; break;
    case BattleMsgType::Yellow: Effect(sounds.whoosh, 0.9f, 1.15f); break;
    case BattleMsgType::Red: Effect(sounds.whoosh, 1.0f, 0.85f); break;
    case BattleMsgType::Round_1:
    case BattleMsgType::Round_2:
    case BattleMsgType::Round_3:
      blockPending[0] = blockPending[1] = false;
      Effect(sounds.bell);
      break;
    case BattleMsgType::Fight: Effect(sounds.fight); break;
    case BattleMsgType::KO:
      Effect(sounds.gong);
      break;
    case BattleMsgType::Timeout: Effect(sounds.buzzer); break;
  }
}

void SoundManager::SetTaskUIReaction(bool _isPlayer, bool /*_isFatality*/) {
  playerTask = _isPlayer;
  taskAnswered = false;
}

void SoundManager::AnswerGivenReaction() {
  // Only the player's own answer rings; the opponent's grade shows without a sound.
  if (!playerTask || taskAnswered || !dataSO) return;
  taskAnswered = true;
  Effect(dataSO->PlayerAnswerType() == AnswerType::Fail ? sounds.wrong : sounds.chime, 0.9f);
}

void SoundManager::LobbyReaction() {
  if (audio) audio->PlayMusic(sounds.lobbyMusic, kMusicGain);
}

void SoundManager::BattleReaction() {
  if (audio) audio->PlayMusic(sounds.battleMusic, kMusicGain);
}

void SoundManager::DataLoadedReaction() {
  if (!dataSO) return;
  const Data& d = dataSO->Data();
  lastCoins = d.Coins();
  lastGems = d.Gems();
  lastRank = d.Rank();
  lastOwnedSkins = OwnedSkins();
  primed = true;
}

void SoundManager::CoinsReaction() {
  if (!dataSO || !primed) return;
  const Data& d = dataSO->Data();
  // Rewards and claims jingle; a purchase jingles lower.
  if (d.Coins() > lastCoins || d.Gems() > lastGems)
    Effect(sounds.coins);
  else if (d.Coins() < lastCoins || d.Gems() < lastGems)
    Effect(sounds.coins, 0.8f, 0.8f);
  lastCoins = d.Coins();
  lastGems = d.Gems();
}

}  // namespace td
