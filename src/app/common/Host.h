#pragma once
// What every front end sets up the same way: the engine with its facilities, the game's scene,
// and the driver protocol.
#include <functional>
#include <memory>
#include <string>

#include "app/common/CommandLine.h"
#include "app/common/ConfigFile.h"
#include "app/common/Driver.h"
#include "app/common/StateReport.h"
#include "data/DataSO.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/core/Function.h"

namespace td {

class Bot;
class GameManager;

class Host {
 public:
  // Makes the front end's key-value store; it reports through the engine's log.
  using StoreFactory = Function<std::unique_ptr<KeyValueStore>(LogStream& log)>;

  // Reads the tuning file the options name (--config); the page, which has no files, passes a
  // reader of its own, and so leaves the file calls out of its download.
  using ConfigReader = bool (*)(const std::string& path, std::string& text, std::string& problem);

  // Reads the options' files; on a problem returns null and sets error to one line. Without a
  // store factory the store lives in memory only.
  static std::unique_ptr<Host> Create(const Options& options, std::string& error, const StoreFactory& makeStore = {},
                                      ConfigReader readConfig = ReadConfigFile);

  Engine& GetEngine() { return engine_; }
  Driver& GetDriver() { return driver_; }
  DataSO& GetDataSO() { return *dataSO_; }
  // The game manager and the bot (null without --bot), for tests and tools that drive whole games.
  GameManager* GetGameManager() const { return gameManager_.Get(); }
  Bot* GetBot() const { return bot_.Get(); }

 private:
  Host() = default;
  // Declared first so that it outlives the scene, whose components keep a reference to it.
  std::unique_ptr<DataSO> dataSO_;
  Engine engine_;
  Driver driver_{engine_};
  std::unique_ptr<StateReport> report_;
  Handle<GameManager> gameManager_;
  Handle<Bot> bot_;
};

}  // namespace td
