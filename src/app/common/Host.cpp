/*
 * Builds a ready game from the options in one pass. The tuning fills the data object first, and a
 * failure there returns null with a one-line error; store, exporter, reports and random seed
 * follow. The scene is then built on these, the parts that need it are attached, and StartScene
 * comes last. The gallery option leaves early with its own scene and no game manager or bot.
 */
#include "app/common/Host.h"

#include <cstdio>
#include <vector>

#include "app/common/Bot.h"
#include "app/common/ConfigFile.h"
#include "app/common/FileExportSetup.h"
#include "app/common/LevelPin.h"
#include "app/common/PracticeReport.h"
#include "app/common/SettingsReport.h"
#include "app/common/ServiceReport.h"
#include "app/common/SoundReport.h"
#include "core/GameManager.h"
#include "data/EmbeddedAssets.h"
#include "data/SaveDocument.h"
#include "data/TuningFile.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/time/WallClock.h"
#include "app/gallery/Gallery.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"

namespace td {

namespace {
// Being nonzero, it makes the bot's seed differ from the game's whatever the seed is.
constexpr uint64_t kBotSeedSalt = 0xB07B07B07B07B07Bull;
}  // namespace

std::unique_ptr<Host> Host::Create(const Options& options, std::string& error, const StoreFactory& makeStore,
                                   ConfigReader readConfig) {
  // The constructor is private, so make_unique could not call it.
  std::unique_ptr<Host> host(new Host());
  Engine& e = host->engine_;
  RegisterEmbeddedAssets();
  std::string tuningName = "config.json";
  std::string tuning;
  if (!options.configFile.empty()) {
    std::string problem;
    if (!readConfig(options.configFile, tuning, problem)) {
      error = "timesduel: the tuning file " + options.configFile + " " + problem;
      return nullptr;
    }
    tuningName = options.configFile;
  } else {
    tuning = TuningFile::BuiltInText().value_or("");
  }
  host->dataSO_ = std::make_unique<DataSO>(e);
  std::vector<std::string> warnings;
  std::string problem;
  if (!TuningFile::Apply(tuning, *host->dataSO_, problem, warnings)) {
    error = "timesduel: " + tuningName + ": " + problem;
    return nullptr;
  }
  // The front ends echo the log only once the host exists; these come before.
  e.Log().SetEcho([](const std::string& line) { std::fputs((line + '\n').c_str(), stderr); });
  for (const std::string& w : warnings) e.Log().Warning(tuningName + ": " + w);
  if (makeStore) e.SetStore(makeStore(e.Log()));
  // Must follow SetStore: the native version takes its folder from the engine's store.
  InstallFileExport(e);
  // The raw pointer stays valid because the host owns both objects and dataSO_, declared before
  // the driver, is destroyed after it.
  host->driver_.SetSection("data", [dataSO = host->dataSO_.get()] { return SaveDocument::ToJson(dataSO->Data()); });
  InstallPracticeReport(host->driver_, *host->dataSO_);
  InstallSettingsReport(host->driver_, *host->dataSO_);
  // Without a given seed the current time is used, so runs differ; a given one makes the draws
  // repeatable.
  const uint64_t seed = options.seedGiven ? options.seed : static_cast<uint64_t>(e.Wall().UtcNow().ticks);
  e.Rng().Seed(seed);
  if (options.gallery) {
    BuildGalleryScene(e);
    e.StartScene();
    return host;
  }
  // The driver stays off the sound device unless asked: tests and CI machines have none.
  if ((!options.headless || options.sound) && !options.soundLater) e.Sound().OpenDevice(e.Log());
  SceneParts parts;
  // Fills parts, which the reports and the game manager handle below depend on.
  BuildGameScene(e, *host->dataSO_, &parts);
  InstallSoundReport(e, host->driver_);
  host->gameManager_ = parts.gameManager;
  host->report_ = std::make_unique<StateReport>(e, *host->dataSO_, parts);
  host->report_->Install(host->driver_);
  InstallServiceReport(e, parts, host->driver_);
  InstallLevelPin(e, *host->dataSO_, options.level);
  if (options.botGiven) {
    // Its own random stream: the game's draws are the same with or without it.
    const BotSettings settings{options.botAccuracy, options.botReaction_s};
    host->bot_ = e.Root()->AddChild("Bot")->AddComponent<Bot>(*host->dataSO_, settings, seed ^ kBotSeedSalt);
  }
  e.StartScene();
  return host;
}

}  // namespace td
