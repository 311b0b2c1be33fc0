#include "scene/GameScene.h"

#include "platform/Engine.h"

namespace td {

Node* BuildGameScene(Engine& engine) { return engine.Root()->AddChild("Game"); }

}  // namespace td
