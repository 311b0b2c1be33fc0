#include "scene/GameScene.h"

#include "data/DataSO.h"
#include "platform/Engine.h"

namespace td {

Node* BuildGameScene(Engine& engine, DataSO& /*dataSO*/) { return engine.Root()->AddChild("Game"); }

}  // namespace td
