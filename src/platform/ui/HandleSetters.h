#pragma once
// Panels set texts and switch nodes through handles that do nothing once the control is gone,
// so a scene torn down around a panel never crashes it.
#include <string>
#include <utility>

#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace td {

inline void SetText(const Handle<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

inline void SetActive(const Handle<Node>& node, bool active) {
  if (Node* n = node.Get()) n->SetActive(active);
}

}  // namespace td
