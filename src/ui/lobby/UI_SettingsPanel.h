#pragma once
// Music, sound, vibration and reduce-motion toggles, and leaving a battle. Opened during a battle it pauses the
// game until it is closed.
#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/IInterfacePanel.h"

namespace td {

class Node;
class Button;
class Toggle;
class DataSO;

class UI_SettingsPanel : public Component, public IInterfacePanel {
 public:
  static inline Channel<> UpdateUIAction;

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Node> container;
  Handle<Button> closeBtn;
  Handle<Button> goToLobbyBtn;     // asks first: the battle is left only from the question
  Handle<Node> confirmLeaveObj;    // the question, over the card
  Handle<Button> confirmLeaveBtn;  // leaves
  Handle<Button> stayBtn;          // takes the question back
  Handle<Toggle> bgmToggle;
  Handle<Toggle> sfxToggle;
  Handle<Toggle> vibroToggle;
  Handle<Toggle> motionToggle;  // kept apart from the save document (DataSO::SetReduceMotionSwitch)

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  // Both follow the battle mode at the moment of the call: during a battle every show pauses and
  // every hide resumes, whether or not the panel was up.
  void Show() override;
  void Hide() override;

  UI_SettingsPanel();

  void Start() override;

 private:
  void UpdateUIReaction();
  void OnGoToLobbyClicked();
  void OnConfirmLeaveClicked();
  void OnStayClicked();
  void ShowLeaveQuestion(bool shown);
  void OnBgmChanged(bool v);
  void OnSfxChanged(bool v);
  void OnVibroChanged(bool v);
  void OnMotionChanged(bool v);

  td::UIPanelType uiPanelType = td::UIPanelType::Settings;
};

}  // namespace td
