#pragma once
// The lobby, the screen between battles: coins, gems, rank and its progress, the range of the
// task numbers, the booster cards, the tab row with its panels, a frame-rate readout, and the
// start and settings buttons. Two one-second timers run for the whole game: the readout and the
// refresh of the offline reward.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "ui/IInterfacePanel.h"

namespace td {

class Node;
class Button;
class Text;
class Slider;
class InputField;
class DataSO;
class Booster;
class TabBtn;
class ITabPanel;

class UI_LobbyPanel : public Component, public IInterfacePanel {
 public:
  static inline Channel<> InitUIAction;
  static inline Channel<> UpdateCoinsUIAction;
  static inline Channel<> UpdateGemsUIAction;
  static inline Channel<> UpdateBoostersUIAction;
  static inline Channel<TabType> TabSelectedAction;  // _tabType

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Text> fpsTxt;
  Handle<Node> container;
  Handle<Button> startBtn;
  Handle<Button> settingsBtn;
  Handle<Button> progressBtn;  // opens the practice record's panel
  Handle<Text> coinsTxt;
  Handle<Text> gemsTxt;
  Handle<Slider> rankExpSlider;
  Handle<Text> rankTxt;
  Handle<Text> rankExpTxt;
  Handle<InputField> inputMin;
  Handle<InputField> inputMax;
  // Submits the range field being edited on a touch screen, whose keyboard may have no confirm
  // key of its own; shown beside that field only while it is edited there.
  Handle<Button> confirmBtn;
  std::vector<Handle<Booster>> boosters;
  std::vector<Handle<TabBtn>> tabBtns;
  std::vector<Handle<Node>> tabPanels;  // each carries one tab panel; one of them is the lobby's own

  // One panel of iTabPanels: the component it lives on goes with it.
  struct TabPanelRef {
    Handle<Component> owner;
    ITabPanel* panel = nullptr;
    ITabPanel* Get() const { return owner ? panel : nullptr; }
  };

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  void Show() override;
  void Hide() override;

  UI_LobbyPanel();

  void Start() override;
  void Update() override;

  td::TabType SelectedTab() const { return selectedTab; }
  const std::vector<TabPanelRef>& TabPanels() const { return iTabPanels; }

 private:
  void InitUIReaction();
  void UpdateCoinsUIReaction();
  void UpdateGemsUIReaction();
  void UpdateBoostersUIReaction();
  void TabSelectedReaction(TabType _tabType);

  void CollectTabPanels();
  void InitExp();
  void InitDiffUI();
  void OnDiffChanged(const std::string& text, bool isMin);
  void OnMinSubmitted(const std::string& text);
  void OnMaxSubmitted(const std::string& text);
  void OnMinEditEnded(const std::string& text);
  void OnMaxEditEnded(const std::string& text);
  InputField* EditedRangeField() const;
  void ShowConfirmKey();
  void OnConfirmClicked();
  void InitTabs();
  void CloseTabs();
  void OnSettingsClicked();
  void OnProgressClicked();
  void OnStartClicked();
  Routine FpsRoutine();
  Routine OfflineRewardTimerRoutine();

  td::UIPanelType uiPanelType = td::UIPanelType::Lobby;
  int memoV = 0;
  td::TabType selectedTab = td::TabType::Lobby;
  std::vector<TabPanelRef> iTabPanels;
  bool tabPanelsCollected = false;
  bool submitted = false;  // the edit that is ending was submitted
  bool confirmShown = false;
  WaitForSeconds wf_1_s{1.0};
};

}  // namespace td
