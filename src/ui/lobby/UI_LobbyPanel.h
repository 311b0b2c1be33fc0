#pragma once
// The lobby: currencies, rank, the task number range, boosters and tabs. For now only its start
// and settings buttons are wired; the channels are its contract with the rest of the game.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "ui/battle/IInterfacePanel.h"

namespace td {

class Node;
class Button;
class DataSO;

class UI_LobbyPanel : public Component, public IInterfacePanel {
 public:
  static inline Channel<> InitUIAction;
  static inline Channel<> UpdateCoinsUIAction;
  static inline Channel<> UpdateGemsUIAction;
  static inline Channel<> UpdateBoostersUIAction;
  static inline Channel<TabType> TabSelectedAction;  // _tabType

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Node> container;
  Handle<Button> startBtn;
  Handle<Button> settingsBtn;

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  void Show() override;
  void Hide() override;

  void Start() override;

 private:
  void OnStartClicked();
  void OnSettingsClicked();

  td::UIPanelType uiPanelType = td::UIPanelType::Lobby;
};

}  // namespace td
