#pragma once
// What every lobby tab panel shares: its tab, its container and, for all but the lobby's own
// content, a close button that asks the lobby to close the tab.
#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/ITabPanel.h"

namespace td {

class Node;
class Button;

class TabPanel : public Component, public ITabPanel {
 public:
  // Set by the scene.
  Handle<Node> container;
  Handle<Button> closeBtn;

  td::TabType TabType() const override { return tabType; }
  void UpdateUI() override {}
  void Show() override;
  void Hide() override;
  bool Shown() const;

  // Wires its buttons the moment it first shows, not a frame later: a press on the first frame
  // drawn must reach it.
  void Awake() override;

 protected:
  explicit TabPanel(td::TabType type) : tabType(type) {}

  td::TabType tabType;

 private:
  void OnCloseClicked();
};

}  // namespace td
