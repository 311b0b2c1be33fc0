/*
 * Hands the level's two sky colours to the main camera, if any.
 */
#include "world/LevelSky.h"

#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"

namespace td {

void LevelSky::Apply() {
  if (Camera* camera = Camera::Main(GetEngine())) camera->SetSkyColors(top, bottom);
}

}  // namespace td
