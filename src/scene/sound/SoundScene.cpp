// The sound's node: after the fighters and the HUD, so it hears each moment once they have acted.
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "scene/SceneParts.h"
#include "scene/sound/SoundBank.h"
#include "services/SoundManager.h"

namespace td {

void BuildSound(SceneParts& parts) {
  if (!parts.game) return;
  auto* sound = parts.game->AddChild("SoundManager")->AddComponent<SoundManager>();
  sound->dataSO = parts.dataSO;
  sound->sounds = BuildGameSounds(parts.engine->Sound());
  parts.soundManager = sound;
}

}  // namespace td
