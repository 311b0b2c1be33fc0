#pragma once
// A canvas to build small UI trees on: portrait reference size, screen of the same size.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace td::uitest {

struct UiTestScene {
  Engine engine;
  Node* canvasNode = engine.Root()->AddChild("Canvas");
  Canvas* canvas = canvasNode->AddComponent<Canvas>();

  // A node with a rectangle of size at pos, anchors and pivot in the middle of its parent.
  Node* Rect(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
    Node* n = parent->AddChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return n;
  }
  Node* Rect(const std::string& name, Vec2 size, Vec2 pos = {}) { return Rect(canvasNode, name, size, pos); }

  // Where a canvas point lands on the screen.
  Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
  void TapCanvas(Vec2 canvasPoint) {
    engine.GetInput().Tap(Screen(canvasPoint));
    engine.RunFrame(1.0 / 60);
  }
};

}  // namespace td::uitest
