#include "app/common/Host.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "scene/Gallery.h"
#include "scene/GameScene.h"

namespace td {

std::unique_ptr<Host> Host::Create(const Options& options, std::string& error) {
  std::unique_ptr<Host> host(new Host());
  Engine& e = host->engine_;
  if (!options.configFile.empty()) {
    std::ifstream in(options.configFile, std::ios::binary);
    if (!in) {
      error = "timesduel: cannot read the tuning file " + options.configFile;
      return nullptr;
    }
  }
  e.Rng().Seed(options.seedGiven ? options.seed : static_cast<uint64_t>(e.Wall().UtcNow().ticks));
  options.gallery ? BuildGalleryScene(e) : BuildGameScene(e);
  e.StartScene();
  return host;
}

}  // namespace td
