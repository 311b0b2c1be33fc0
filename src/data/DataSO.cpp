/*
 * Moves the player's state between memory and the key-value store, and starts a new game when the
 * store holds no readable document. LoadData takes the save slot or builds fresh data, then loads
 * practice and settings, computes the slider edges, publishes the loaded event and rolls an
 * opponent's answer. The tuning values must be applied before it, since fresh boosters and skins
 * are built from their tables. Until it has run, RequestSave does nothing.
 */
#include "data/DataSO.h"

#include "core/GameManager.h"
#include "data/CSVReader.h"
#include "data/SaveDocument.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"

namespace td {

DataSO::DataSO(Engine& engine) : engine(engine) {}

void DataSO::SaveData() {
  KeyValueStore& store = engine.Store();
  store.SetString(saveSlotID, SaveDocument::Write(data));
  // The practice record enters the store before the write, so one Save covers both documents.
  StorePractice();
  store.Save();
}

void DataSO::RequestSave() {
  if (!dataLoaded) return;
  KeyValueStore& store = engine.Store();
  store.SetString(saveSlotID, SaveDocument::Write(data));
  store.SaveSoon();
}

void DataSO::LoadData() {
  KeyValueStore& store = engine.Store();
  LogStream& log = engine.Log();
  const DateTime now = engine.Wall().UtcNow();
  bool fresh = true;
  if (store.HasKey(saveSlotID)) {
    const std::string text = store.GetString(saveSlotID);
    SaveDocument::ReadResult read = SaveDocument::Read(text, *this, now);
    if (read.readable) {
      data = std::move(read.data);
      fresh = false;
      for (const std::string& repair : read.repairs) log.Warning("save data: " + repair);
    } else if (text.empty()) {
      log.Error("save data: the stored document is empty (" + read.problem + "); a new game starts");
    } else {
      // The copy is made first because the new game's next save overwrites the slot.
      const std::string aside = KeepAside(saveSlotID, text);
      log.Error("save data: the stored document cannot be read (" + read.problem + "); it is kept under \"" +
                aside + "\" and a new game starts");
    }
  }
  if (fresh) {
    data = td::Data(now);
    InitBoosters();
    InitSkins();
  }
  LoadPractice();
  LoadSettings();
  // Set before the event is published, so a RequestSave made in response to it is not dropped.
  dataLoaded = true;
  // The edges must exist before CreateEnemyAnswer below draws a slider value between them.
  InitHitValues();
  if (!CSVReader::InitEnemyNames()) log.Error("the opponent names (text resource \"nickname\") are missing");
  GameManager::DataLoadedAction.Publish();
  CreateEnemyAnswer();
}

std::string DataSO::KeepAside(const std::string& key, const std::string& text) {
  KeyValueStore& store = engine.Store();
  // Never over another kept copy: each unreadable document gets its own key.
  std::string aside = key + ".unreadable";
  // Stops at a free key or at one that already holds this text, so loading the same document again
  // adds no second copy. A different text moves on to ".unreadable.2", then ".unreadable.3".
  for (int n = 2; store.HasKey(aside) && store.GetString(aside) != text; ++n)
    aside = key + ".unreadable." + std::to_string(n);
  store.SetString(aside, text);
  return aside;
}

void DataSO::InitBoosters() {
  std::vector<BoosterSave> saves;
  saves.reserve(tuning.boosters.size());
  for (const BoosterData& b : tuning.boosters) saves.push_back({b.BoosterType, 0});
  data.SetBoosterSaves(std::move(saves));
}

void DataSO::InitSkins() {
  // Set before the loop, which compares against it: the current skin starts owned at 100, the
  // others unowned at 0.
  data.SetCurrSkinType(SkinType::Sniper);
  std::vector<SkinSave> saves;
  saves.reserve(tuning.skinSprites.size());
  for (const SkinData& s : tuning.skinSprites) {
    const bool current = s.SkinType == data.CurrSkinType();
    saves.push_back({s.SkinType, current, current ? 100 : 0});
  }
  data.SetSkinSaves(std::move(saves));
}

const BoosterData* DataSO::GetBoosterData(BoosterType t) const {
  for (const BoosterData& b : tuning.boosters)
    if (b.BoosterType == t) return &b;
  return nullptr;
}

const DifficultyData* DataSO::GetDifficultyData(td::DifficultyType d) const {
  for (const DifficultyData& entry : tuning.difficulties)
    if (entry.DifficultyType == d) return &entry;
  return nullptr;
}

}  // namespace td
