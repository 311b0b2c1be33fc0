// The practice record's side of DataSO: loading it beside the save data, counting each answer,
// and handing every change to the store.
#include <string>

#include "data/DataSO.h"
#include "data/PracticeDocument.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"

namespace td {

namespace {
// A badly damaged record may need thousands of repairs; the log gets the first few and a count.
constexpr size_t kRepairsLogged = 10;
}  // namespace

void DataSO::RecordPracticeAnswer(PracticeOutcome outcome, double seconds) {
  if (practice.Record(firstOperand, secondOperand, outcome, seconds, PracticeToday())) PracticeChanged();
}

int64_t DataSO::PracticeToday() const { return engine.Wall().LocalDayNumber(); }

void DataSO::PracticeChanged() {
  if (!dataLoaded) return;
  StorePractice();
  engine.Store().SaveSoon();
}

void DataSO::StorePractice() { engine.Store().SetString(practiceKey, PracticeDocument::Write(practice)); }

void DataSO::LoadPractice() {
  practice = PracticeRecord();
  KeyValueStore& store = engine.Store();
  if (!store.HasKey(practiceKey)) return;
  LogStream& log = engine.Log();
  const std::string text = store.GetString(practiceKey);
  PracticeDocument::ReadResult read = PracticeDocument::Read(text);
  if (!read.readable) {
    // The game goes on without it: the record only describes the play, it decides nothing.
    const std::string aside = KeepAside(practiceKey, text);
    log.Warning("practice record: the stored record cannot be read (" + read.problem + "); it is kept under \"" +
                aside + "\" and a new record starts");
    return;
  }
  practice = std::move(read.record);
  for (size_t i = 0; i < read.repairs.size() && i < kRepairsLogged; ++i)
    log.Warning("practice record: " + read.repairs[i]);
  if (read.repairs.size() > kRepairsLogged)
    log.Warning("practice record: " + std::to_string(read.repairs.size() - kRepairsLogged) + " more repairs");
}

}  // namespace td
