// A save document of any bytes: it is read without a crash, and what it is read as is a valid
// document, which reads back as itself with nothing to repair. The game then loads it as it would
// from the store, with the lobby reacting to whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHost.h"
#include "data/CSVReader.h"
#include "data/SaveDocument.h"
#include "platform/storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace td;
  using fuzz::FuzzHost;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  Host& host = FuzzHost::Get();
  DataSO& rules = host.GetDataSO();
  const DateTime now = host.GetEngine().Wall().UtcNow();

  SaveDocument::ReadResult read = SaveDocument::Read(text, rules, now);
  if (!read.readable) {
    if (read.problem.empty()) FuzzHost::Broken("an unreadable document came without a reason");
  } else {
    const std::string written = SaveDocument::Write(read.data);
    SaveDocument::ReadResult again = SaveDocument::Read(written, rules, now);
    if (!again.readable) FuzzHost::Broken("a repaired document does not read back: " + again.problem);
    if (!again.repairs.empty()) FuzzHost::Broken("a repaired document needs repairs again: " + again.repairs.front());
    if (SaveDocument::Write(again.data) != written) FuzzHost::Broken("a document reads back as another: " + written);
  }

  // Loading costs a lobby refresh; an unreadable document always takes the same path there, so
  // only a few of them are loaded.
  if (!read.readable && size % 16 != 0) return 0;
  KeyValueStore& store = host.GetEngine().Store();
  store.SetString(rules.SaveSlotID(), text);
  CSVReader::EnNames.clear();  // a start fills it once; here every input is a start
  rules.LoadData();
  host.GetDriver().Execute("frames 2");
  // Kept copies of unreadable documents would pile up over a long run.
  for (auto it = store.Values().begin(); it != store.Values().end();) {
    const std::string key = (it++)->first;
    if (key != rules.SaveSlotID()) store.DeleteKey(key);
  }
  return 0;
}
