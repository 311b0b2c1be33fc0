// Any text into either range field of the lobby, typed as a player would or handed over whole:
// afterwards the bounds are at least 1, at most 100, at least five apart with an upper bound of at
// least 10; a refused text clears its field and changes nothing else, an accepted one shows both.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHost.h"
#include "data/DataSO.h"
#include "platform/core/ControlRegistry.h"
#include "platform/ui/InputField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace td;
  using fuzz::FuzzHost;
  if (size == 0) return 0;
  // The first byte picks the field and the way in; the rest is the text.
  const bool isMin = (bytes[0] & 1) != 0;
  const bool typed = (bytes[0] & 2) != 0;
  const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
  Host& host = FuzzHost::Get(FuzzHost::WellPlayedSave());
  Engine& engine = host.GetEngine();
  const char* names[2] = {"UI_LobbyPanel.inputMin", "UI_LobbyPanel.inputMax"};
  auto* field = dynamic_cast<InputField*>(engine.Controls().Find(names[isMin ? 0 : 1]));
  auto* other = dynamic_cast<InputField*>(engine.Controls().Find(names[isMin ? 1 : 0]));
  if (!field || !other) FuzzHost::Broken("the lobby has no range fields");
  const Data& data = host.GetDataSO().Data();
  const int minBefore = data.Min(), maxBefore = data.Max();
  const std::string otherBefore = other->GetText();
  if (typed) {
    if (!field->Focus()) FuzzHost::Broken("the range field cannot be focused");
    field->TypeText(text);
    field->SubmitKey();
  } else {
    field->SetTextWithoutNotify(text);
    field->onSubmit.Invoke(text);
  }
  const int min = data.Min(), max = data.Max();
  const std::string bounds = std::to_string(min) + " to " + std::to_string(max);
  if (min < 1 || max > 100 || max - min < 5 || max < 10) FuzzHost::Broken("the bounds broke the rule: " + bounds);
  if (field->GetText().empty()) {
    // Refused: the field is cleared, nothing else changes.
    if (min != minBefore || max != maxBefore) FuzzHost::Broken("a refused text moved the bounds to " + bounds);
    if (other->GetText() != otherBefore) FuzzHost::Broken("a refused text changed the other field");
    return 0;
  }
  const std::string shownMin = isMin ? field->GetText() : other->GetText();
  const std::string shownMax = isMin ? other->GetText() : field->GetText();
  if (shownMin != std::to_string(min) || shownMax != std::to_string(max))
    FuzzHost::Broken("the fields show " + shownMin + " to " + shownMax + " for " + bounds);
  return 0;
}
