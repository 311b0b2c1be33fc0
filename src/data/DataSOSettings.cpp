// The switches of our own, stored under their own key as a small JSON object ({"reduceMotion":
// true}), so that the save document keeps its layout.
#include <string>

#include "data/DataSO.h"
#include "data/JsonInput.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"

namespace td {

namespace {
constexpr const char* kReduceMotion = "reduceMotion";
}  // namespace

void DataSO::ApplyMotion() { engine.SetParticleShare(motion.Reduced() ? kReducedParticleShare : 1.0f); }

void DataSO::SetSystemReducesMotion(bool on) {
  motion.systemReduces = on;
  ApplyMotion();
}

void DataSO::SetReduceMotionSwitch(bool on) {
  motion.reduceSwitch = on;
  ApplyMotion();
  KeyValueStore& store = engine.Store();
  // Whatever else an older or newer game kept under the key stays as it was.
  nlohmann::ordered_json doc;
  std::string problem;
  if (!store.HasKey(settingsKey) || !JsonInput::Parse(store.GetString(settingsKey), doc, problem) || !doc.is_object())
    doc = nlohmann::ordered_json::object();
  doc[kReduceMotion] = on;
  store.SetString(settingsKey, doc.dump());
  store.SaveSoon();
}

void DataSO::LoadSettings() {
  motion.reduceSwitch = false;
  LoadMotionSwitch();
  ApplyMotion();
}

void DataSO::LoadMotionSwitch() {
  KeyValueStore& store = engine.Store();
  if (!store.HasKey(settingsKey)) return;
  const std::string text = store.GetString(settingsKey);
  nlohmann::ordered_json doc;
  std::string problem;
  if (!JsonInput::Parse(text, doc, problem) || !doc.is_object()) {
    if (problem.empty()) problem = "not an object";
    const std::string aside = KeepAside(settingsKey, text);
    engine.Log().Warning("settings: the stored switches cannot be read (" + problem + "); they are kept under \"" +
                         aside + "\" and the defaults apply");
    return;
  }
  const auto it = doc.find(kReduceMotion);
  if (it == doc.end()) return;
  if (it->is_boolean())
    motion.reduceSwitch = it->get<bool>();
  else
    engine.Log().Warning(std::string("settings: \"") + kReduceMotion + "\" is " + JsonInput::Describe(*it) +
                         ", not true or false; it stays off");
}

}  // namespace td
