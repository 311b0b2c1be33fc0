#pragma once
// Between the lobby's start button and the first round: the player's card beside the opponent's,
// a 2 s roulette of skin pictures on the opponent's card, then the opponent the game flow has
// already drawn, and a report that the presentation is over.
#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "ui/IInterfacePanel.h"

namespace td {

class Node;
class Image;
class Text;
class DataSO;

class UI_SelectionPanel : public Component, public IInterfacePanel {
 public:
  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Node> container;
  Handle<Text> pl_numRangeTxt;
  Handle<Text> pl_rankTxt;
  Handle<Image> pl_iconImg;
  Handle<Text> en_numRangeTxt;
  Handle<Text> en_rankTxt;
  Handle<Image> en_iconImg;
  Handle<Node> enInfoObj;
  Handle<Image> enFlagIcon;
  Handle<Text> enNameTxt;

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  // Fills the cards and starts the roulette, whose first picture is in place before the panel
  // becomes visible.
  void Show() override;
  // Leaves a running roulette alone.
  void Hide() override;

 private:
  void SetUI();
  Routine EnemySelectionRoutine();

  td::UIPanelType uiPanelType = td::UIPanelType::Selection;
  WaitForSeconds wf_0p2_s{0.2};
};

}  // namespace td
