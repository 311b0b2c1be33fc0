// The one UI canvas, portrait 1080 x 1920, whose direct children are the full-screen panels that
// UICtrl switches.
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFrame.h"
#include "scene/PanelsKit.h"
#include "scene/SceneParts.h"
#include "ui/battle/UICtrl.h"

namespace td {

void BuildCanvas(SceneParts& parts) {
  Node* node = parts.game->AddChild("Canvas");
  node->AddComponent<Canvas>()->SetReferenceSize(kReferenceCanvasSize);
  parts.engine->GetInput().SetMinimumHitSize({panels::kFingerSize, panels::kFingerSize});
  parts.canvas = node;
  parts.uiCtrl = node->AddComponent<UICtrl>();
}

}  // namespace td
