/*
 * Applies the locked and selected looks, which are set apart from each other, and publishes
 * tabType on a press. Locking also switches the button off, so a locked tab publishes nothing.
 */
#include "ui/lobby/TabBtn.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/lobby/UI_LobbyPanel.h"

namespace td {

void TabBtn::SetLocked(bool locked) {
  if (Button* b = btn.Get()) b->interactable = !locked;
  if (Node* n = contentImgObj.Get()) n->SetActive(!locked);
  if (Node* n = lockImgObj.Get()) n->SetActive(locked);
}

void TabBtn::SetSelected(bool selected) {
  if (LayoutElement* l = le.Get()) l->minWidth = selected ? kSelectedMinWidth : 0;
  // Only the top offset moves; the right one is kept as it was.
  if (RectTransform* rt = iconRt.Get()) rt->SetOffsetMax({rt->OffsetMax().x, selected ? kSelectedIconRise : 0});
}

void TabBtn::Awake() {
  if (Button* b = btn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &TabBtn::OnClick);
  }
}

void TabBtn::OnClick() { UI_LobbyPanel::TabSelectedAction.Publish(tabType); }

}  // namespace td
