#pragma once
// What every front end sets up the same way: the engine with its facilities, the game's scene,
// and the driver protocol.
#include <memory>
#include <string>

#include "app/common/CommandLine.h"
#include "app/common/Driver.h"
#include "platform/Engine.h"

namespace td {

class Host {
 public:
  // Reads the options' files; on a problem returns null and sets error to one line.
  static std::unique_ptr<Host> Create(const Options& options, std::string& error);

  Engine& GetEngine() { return engine_; }
  Driver& GetDriver() { return driver_; }

 private:
  Host() = default;
  Engine engine_;
  Driver driver_{engine_};
};

}  // namespace td
