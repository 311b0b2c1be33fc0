/*
 * Answers show and hide requests published on three static channels by calling the panels found
 * among this node's direct children. The list is filled on enable; a request then looks up one
 * panel by its type, or walks the whole list to hide everything. Until the list is filled, a
 * request finds no panel and does nothing.
 */
#include "ui/UICtrl.h"

#include "platform/core/Node.h"
#include "ui/IInterfacePanel.h"

namespace td {

UICtrl::UICtrl() {
  Listen(ShowUIPanelAction, &UICtrl::ShowUIPanelReaction);
  Listen(HideUIPanelAction, &UICtrl::HideUIPanelReaction);
  Listen(HideAllUIPanelsAction, &UICtrl::HideAllUIPanelsReaction);
}

void UICtrl::OnEnable() {
  if (interfacePanels.empty()) GetUIPanels();
}

void UICtrl::GetUIPanels() {
  const Node* node = GetNode();
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    const Node* child = node->Child(i);
    for (size_t c = 0; c < child->ComponentCount(); ++c) {
      Component* component = child->ComponentAt(c);
      if (auto* panel = dynamic_cast<IInterfacePanel*>(component)) {
        interfacePanels.push_back({Handle<Component>(component), panel});
        // One panel is taken per child, so a second panel component on the same node would not be
        // reachable.
        break;
      }
    }
  }
}

IInterfacePanel* UICtrl::Find(UIPanelType type) const {
  for (const PanelRef& ref : interfacePanels)
    if (IInterfacePanel* panel = ref.Get(); panel && panel->UIPanelType() == type) return panel;
  return nullptr;
}

void UICtrl::ShowUIPanelReaction(UIPanelType _panel) {
  if (IInterfacePanel* panel = Find(_panel)) panel->Show();
}

void UICtrl::HideUIPanelReaction(UIPanelType _panel) {
  if (IInterfacePanel* panel = Find(_panel)) panel->Hide();
}

void UICtrl::HideAllUIPanelsReaction() {
  for (const PanelRef& ref : interfacePanels)
    if (IInterfacePanel* panel = ref.Get()) panel->Hide();
}

}  // namespace td
