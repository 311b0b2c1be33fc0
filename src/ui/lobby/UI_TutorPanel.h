#pragma once
// The first-battle tutorial: its pages one after another, each up until the player confirms it.
// Once the last page is confirmed the tutorial is marked done and the battle HUD comes back.
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "ui/IInterfacePanel.h"

namespace td {

class Node;
class DataSO;

class UI_TutorPanel : public Component, public IInterfacePanel {
 public:
  static inline Channel<> StartTutorialAction;
  static inline Channel<> ConfirmAction;

  // Set by the scene. Each page carries one TutorPanel.
  DataSO* dataSO = nullptr;
  Handle<Node> container;
  std::vector<Handle<Node>> panels;

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  void Show() override;
  void Hide() override;

  UI_TutorPanel();

  void Start() override;

  bool IsConfirmed() const { return isConfirmed; }

 private:
  void StartTutorialReaction();
  void ConfirmReaction();
  Routine TutorialRoutine();

  td::UIPanelType uiPanelType = td::UIPanelType::Tutorial;
  bool isConfirmed = false;
  WaitForSeconds wf_0p1_s{0.1};
};

}  // namespace td
