#pragma once
// The one object every component shares: the tuning values, the current player's Data, the state
// of the battle on screen, and the rules that work on them.
#include <optional>
#include <array>
#include <string>
#include <vector>

#include "data/BoosterData.h"
#include "data/Data.h"
#include "data/DifficultyData.h"
#include "data/Enums.h"
#include "data/FlagSprite.h"
#include "data/MotionPreference.h"
#include "data/PracticeRecord.h"
#include "data/SkinData.h"
#include "data/TuningValues.h"

namespace td {

class Engine;
class TuningFile;

class DataSO {
 public:
  // Draws, the wall clock, the store and the log all come from the engine. The tuning values are
  // zero until a TuningFile has been applied.
  explicit DataSO(Engine& engine);
  DataSO(const DataSO&) = delete;
  DataSO& operator=(const DataSO&) = delete;

  // --- The player's data.
  td::Data& Data() { return data; }
  const td::Data& Data() const { return data; }
  void SetData(td::Data value) { data = std::move(value); }
  const std::string& SaveSlotID() const { return saveSlotID; }

  // Writes the current Data to the key-value store and asks the store to write to storage.
  void SaveData();
  // Progress is kept as soon as it is earned: the current Data goes to the store, which writes
  // it at the end of the frame (one write however many changes the frame made). Nothing happens
  // before LoadData, so a fresh Data can never replace a stored one.
  void RequestSave();
  // Makes the current Data from the store, or a fresh one, and prepares the rules that depend on
  // it. A document that cannot be read is kept aside under another key (Error on the log); one
  // with bad fields keeps what is valid (a Warning for each repair).
  void LoadData();

  // --- The practice record: what the player knows, fact by fact, under a store key of its own.
  // It watches the answers and changes no rule; LoadData loads it with the save data.
  const PracticeRecord& Practice() const { return practice; }
  const std::string& PracticeKey() const { return practiceKey; }
  // Counts an answer to the task on screen (the operands of the last CreateTask) on today's
  // local date; seconds is the answer time of a right answer.
  void RecordPracticeAnswer(PracticeOutcome outcome, double seconds);
  // Today as the record counts days: the local date of the engine's wall clock.
  int64_t PracticeToday() const;
  // The one way a change of the record goes to storage: it is written under its key at once and
  // reaches the disk at the end of the frame, as every other progress does (RequestSave).
  void PracticeChanged();

  // --- Switches of our own, apart from the save document under their own store key: reduce
  // motion. LoadData loads them with the save data.
  const MotionPreference& Motion() const { return motion; }
  bool ReduceMotion() const { return motion.Reduced(); }
  const std::string& SettingsKey() const { return settingsKey; }
  // The player's switch: written under its key at once, on disk at the end of the frame.
  void SetReduceMotionSwitch(bool on);
  // The system's preference, as the front end finds it; not stored.
  void SetSystemReducesMotion(bool on);
  // The share of particles effects keep while motion is reduced.
  static constexpr float kReducedParticleShare = 0.25f;

  // --- Tuning values, read only.
  int RoundTime_s() const { return tuning.roundTime_s; }
  int AnswerTime_s() const { return tuning.answerTime_s; }
  int SkinExpPerWin_pct() const { return tuning.skinExpPerWin_pct; }
  int CoinsPerWin() const { return tuning.coinsPerWin; }
  int BoostersMaxLvl() const { return tuning.boostersMaxLvl; }
  int RankExpPerWin() const { return tuning.rankExpPerWin; }
  int RankExpPerLose() const { return tuning.rankExpPerLose; }
  const std::vector<BoosterData>& Boosters() const { return tuning.boosters; }
  const std::vector<DifficultyData>& Difficulties() const { return tuning.difficulties; }
  const std::vector<SkinData>& SkinSprites() const { return tuning.skinSprites; }
  const std::vector<FlagSprite>& FlagSprites() const { return tuning.flagSprites; }
  // The widths of the hit-slider bands in whole percent, Block first.
  std::array<int, 5> BandWidths_pct() const {
    return {tuning.block_pct, tuning.x1_pct, tuning.x2_pct, tuning.x3_pct, tuning.x5_pct};
  }
  // Their upper edges on the slider's 0 to 1 scale, computed by LoadData.
  std::array<float, 5> BandEdges() const { return {block_pct_f, x1_pct_f, x2_pct_f, x3_pct_f, x5_pct_f}; }

  // --- Math tasks.
  void CreateTask();

  // --- Answer grading, the opponent's answers and the difficulty.
  AnswerType GetAnswerTypeByHitSliderValue(float f) const;
  float GetRandomHitSliderValueByAnswerType(AnswerType t);
  void CreateEnemyAnswer();
  void ChangeDifficulty(bool win);

  // --- Progression and economy.
  int GetNextRankExp() const;
  void AddRankExp(bool win);
  int GetEnRank() const;
  // Draw the opponent's hit points and damage for a battle (the setters with a value below only
  // store one).
  void SetEnMaxHp();
  void SetEnDmg();
  int GetBoosterLevel(BoosterType t) const;
  int GetBoosterValue(BoosterType t) const;
  // What the next level would give: nothing for a maxed booster or a table that ends early.
  std::optional<int> GetBoosterNextValue(BoosterType t) const;
  int GetBoosterUpgradeCost(BoosterType t) const;
  bool IsBoosterMaxed(BoosterType t) const;
  void AddSkinExp();
  // Null when every skin is owned.
  const SkinData* GetSkinToUnlockData() const;
  // Null when the skin is not in the collection.
  const SkinData* GetSkinData(SkinType s) const;
  // The flag's picture name; empty when the flag has none.
  const std::string& GetFlagSprite(FlagType f) const;
  int GetOfflineReward() const;

  // --- The battle on screen; not saved.
  bool BattleMode() const { return battleMode; }
  void SetBattleMode(bool v) { battleMode = v; }
  int RoundCount() const { return roundCount; }
  void SetRoundCount(int v) { roundCount = v; }
  int PlWinCount() const { return plWinCount; }
  void SetPlWinCount(int v) { plWinCount = v; }
  int EnWinCount() const { return enWinCount; }
  void SetEnWinCount(int v) { enWinCount = v; }
  int PlCurrHp() const { return plCurrHp; }
  void SetPlCurrHp(int v) { plCurrHp = v; }
  int EnCurrHp() const { return enCurrHp; }
  void SetEnCurrHp(int v) { enCurrHp = v; }
  const std::string& TaskStr() const { return taskStr; }
  void SetTaskStr(std::string v) { taskStr = std::move(v); }
  int RightAnswer() const { return rightAnswer; }
  void SetRightAnswer(int v) { rightAnswer = v; }
  int RightAnswerId() const { return rightAnswerId; }
  void SetRightAnswerId(int v) { rightAnswerId = v; }
  const std::array<int, 4>& Answers() const { return answers; }
  void SetAnswers(const std::array<int, 4>& v) { answers = v; }
  AnswerType PlayerAnswerType() const { return playerAnswerType; }
  void SetPlayerAnswerType(AnswerType v) { playerAnswerType = v; }
  AnswerType EnemyAnswerType() const { return enemyAnswerType; }
  void SetEnemyAnswerType(AnswerType v) { enemyAnswerType = v; }
  float PlayerAnswer_f() const { return playerAnswer_f; }
  void SetPlayerAnswer_f(float v) { playerAnswer_f = v; }
  float EnemyAnswer_f() const { return enemyAnswer_f; }
  void SetEnemyAnswer_f(float v) { enemyAnswer_f = v; }
  SkinType EnemySkinType() const { return enemySkinType; }
  void SetEnemySkinType(SkinType v) { enemySkinType = v; }
  const std::string& EnName() const { return enName; }
  void SetEnName(std::string v) { enName = std::move(v); }
  FlagType EnFlagType() const { return enFlagType; }
  void SetEnFlagType(FlagType v) { enFlagType = v; }
  int EnMaxHp() const { return enMaxHp; }
  void SetEnMaxHp(int v) { enMaxHp = v; }
  int EnDmg() const { return enDmg; }
  void SetEnDmg(int v) { enDmg = v; }
  td::LevelType LevelType() const { return levelType; }
  void SetLevelType(td::LevelType v) { levelType = v; }

  // --- The task generator's working values, for whoever needs to explain a task.
  int FirstOperand() const { return firstOperand; }
  int SecondOperand() const { return secondOperand; }
  int Result() const { return result; }
  bool IsResultKnown() const { return isResultKnown; }
  bool IsFirstOperandKnown() const { return isFirstOperandKnown; }

 private:
  friend class TuningFile;

  void InitBoosters();
  void InitSkins();
  void InitHitValues();
  const BoosterData* GetBoosterData(BoosterType t) const;
  const DifficultyData* GetDifficultyData(td::DifficultyType d) const;
  // Stores an unreadable document of key under a key of its own and returns that key.
  std::string KeepAside(const std::string& key, const std::string& text);
  void LoadPractice();
  void StorePractice();
  void LoadSettings();
  void ApplyMotion();
  void LoadMotionSwitch();

  Engine& engine;

  td::Data data;
  std::string saveSlotID = "saveSlotID";
  bool dataLoaded = false;
  std::string practiceKey = "practice";
  PracticeRecord practice;
  std::string settingsKey = "settings";
  MotionPreference motion;
  TuningValues tuning;
  float block_pct_f = 0.0f;
  float x1_pct_f = 0.0f;
  float x2_pct_f = 0.0f;
  float x3_pct_f = 0.0f;
  float x5_pct_f = 0.0f;

  bool battleMode = false;
  int roundCount = 0;
  int plWinCount = 0;
  int enWinCount = 0;
  int plCurrHp = 0;
  int enCurrHp = 0;
  std::string taskStr;
  int rightAnswer = 0;
  int rightAnswerId = 0;
  std::array<int, 4> answers{};
  AnswerType playerAnswerType = AnswerType::Fail;
  AnswerType enemyAnswerType = AnswerType::Fail;
  float playerAnswer_f = 0.0f;
  float enemyAnswer_f = 0.0f;
  SkinType enemySkinType = SkinType::Sniper;
  std::string enName;
  FlagType enFlagType = FlagType::Australia;
  int enMaxHp = 0;
  int enDmg = 0;
  td::LevelType levelType = td::LevelType::Lobby;

  int firstOperand = 0;
  int secondOperand = 0;
  int result = 0;
  bool isResultKnown = false;
  bool isFirstOperandKnown = false;
  int r = 0;
  int temp = 0;
};

}  // namespace td
