#pragma once
// One button of the lobby's tab row: its icon, or a padlock while the tab is locked. The open
// tab's button widens in the row and lifts its icon above it.
#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Node;
class Button;
class LayoutElement;
class RectTransform;

class TabBtn : public Component {
 public:
  static constexpr float kSelectedMinWidth = 120;
  static constexpr float kSelectedIconRise = 50;

  // Set by the scene.
  Handle<Button> btn;
  Handle<LayoutElement> le;
  Handle<RectTransform> iconRt;
  Handle<Node> contentImgObj;
  Handle<Node> lockImgObj;
  td::TabType tabType = td::TabType::Store;

  td::TabType TabType() const { return tabType; }
  void SetLocked(bool locked);
  void SetSelected(bool selected);

  // Wires its buttons the moment it first shows, not a frame later: a press on the first frame
  // drawn must reach it.
  void Awake() override;

 private:
  void OnClick();
};

}  // namespace td
