// The one UI canvas, portrait 1080 wide and at least 1920 tall, whose direct children are the full-screen panels that
// UICtrl switches.
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFrame.h"
#include "scene/UiKit.h"
#include "scene/SceneParts.h"
#include "ui/UICtrl.h"

namespace td {

void BuildCanvas(SceneParts& parts) {
  Node* node = parts.game->AddChild("Canvas");
  auto* canvas = node->AddComponent<Canvas>();
  canvas->SetReferenceSize(kReferenceCanvasSize);
  // A tall phone gets a taller canvas, not bars: the panels anchor to its safe edges.
  canvas->SetFollowsScreenShape(true);
  parts.engine->GetInput().SetMinimumHitSize({kit::kFingerSize, kit::kFingerSize});
  parts.canvas = node;
  parts.uiCtrl = node->AddComponent<UICtrl>();
}

}  // namespace td
