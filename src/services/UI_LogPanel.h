#pragma once
// Shows the most recent error caught on the log stream, with the app's version. It stays up
// through the game's panel switches until the player closes it, so a report is never lost to
// the next loading screen. Over a running battle it pauses the game until it is closed: its
// dimming keeps the answer buttons from the player, so the answer clock must not run on.
#include <string>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "ui/IInterfacePanel.h"

namespace td {

class Button;
class DataSO;
class Node;
class Text;

class UI_LogPanel : public Component, public IInterfacePanel {
 public:
  // _condition, _stackTrace, _type
  static inline Channel<const std::string&, const std::string&, LogType> UpdateUIAction;

  // Set by the scene.
  DataSO* dataSO = nullptr;
  td::UIPanelType uiPanelType = td::UIPanelType::Log;
  Handle<Node> container;
  Handle<Text> logTxt;
  Handle<Button> closeBtn;

  td::UIPanelType UIPanelType() const override { return uiPanelType; }
  // Makes the container visible.
  void Show() override;
  // Leaves the container as it is: only Close takes a report down.
  void Hide() override {}
  // The close button's action.
  void Close();

  UI_LogPanel();

  void Awake() override;
  void Update() override;

  // The label's text for one error.
  static std::string Compose(const std::string& _condition, const std::string& _stackTrace, LogType _type);

 private:
  void HoldBattle();
  void UpdateUIReaction(const std::string& _condition, const std::string& _stackTrace, LogType _type);

  bool holdsPause = false;  // the pause of the battle under it is this panel's to lift
};

}  // namespace td
