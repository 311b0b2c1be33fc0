#pragma once
// Shows and hides the full-screen panels by their type. It keeps no current screen: several
// panels may be up at once (settings, result or tutorial over the battle HUD).
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class IInterfacePanel;

class UICtrl : public Component {
 public:
  static inline Channel<UIPanelType> ShowUIPanelAction;  // _panel
  static inline Channel<UIPanelType> HideUIPanelAction;  // _panel
  static inline Channel<> HideAllUIPanelsAction;

  // One panel of the list: the component it lives on goes with it, so a panel that is gone is
  // skipped rather than called.
  struct PanelRef {
    Handle<Component> owner;
    IInterfacePanel* panel = nullptr;
    IInterfacePanel* Get() const { return owner ? panel : nullptr; }
  };

  // The panels in the order of this node's direct children; collected on the first activation.
  const std::vector<PanelRef>& InterfacePanels() const { return interfacePanels; }

  UICtrl();

  void OnEnable() override;

 private:
  void GetUIPanels();
  // The first panel of that type, or null when no child has one.
  IInterfacePanel* Find(UIPanelType type) const;

  void ShowUIPanelReaction(UIPanelType _panel);
  void HideUIPanelReaction(UIPanelType _panel);
  void HideAllUIPanelsReaction();

  std::vector<PanelRef> interfacePanels;
};

}  // namespace td
