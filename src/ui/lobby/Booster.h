#pragma once
// One booster card of the lobby: name and level, current value, the price of the next level or
// the maxed marker, and the upgrade button. The coins card also carries the offline-reward
// button. Every card hears the offline-reward refresh; only the coins card acts on it.
#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace td {

class Node;
class Button;
class Text;
class DataSO;
class CoinFlight;

class Booster : public Component {
 public:
  static inline Channel<> UpdateOfflineRewardUIAction;

  static constexpr Color kAffordableClr{1, 1, 1, 1};
  static constexpr Color kTooDearClr{1, 0, 0, 1};

  // Set by the scene.
  DataSO* dataSO = nullptr;
  td::BoosterType boosterType = td::BoosterType::Health;
  Handle<Button> btn;
  Handle<Text> infoTxt;
  Handle<Text> valueTxt;
  Handle<Text> nextValueTxt;  // what the next level gives, after an arrow; hidden once maxed
  Handle<Node> costObj;
  Handle<Text> upgradeCostTxt;
  Handle<Node> maxedObj;
  Handle<Button> offlineRewardBtn;
  Handle<Text> offlineRewardTxt;
  Handle<CoinFlight> coinFlight;  // shows coins paid out or spent; nothing waits on it

  td::BoosterType BoosterType() const { return boosterType; }
  void UpdateUI();

  Booster();

  // Wires its buttons the moment it first shows, not a frame later: a press on the first frame
  // drawn must reach it.
  void Awake() override;

 private:
  void OnBoosterClick();
  void OnGetOfflineRewardClick();
  void UpdateOfflineRewardUIReaction();
};

}  // namespace td
