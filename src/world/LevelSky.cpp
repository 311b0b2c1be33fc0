#include "world/LevelSky.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace td {

void LevelSky::Apply() {
  if (Camera* camera = Camera::Main(GetEngine())) camera->SetSkyColors(top, bottom);
}

}  // namespace td
