#pragma once
// Coins that fly across the lobby as coins change hands: up from a button that pays out to the
// coin counter, and down from the counter to the card that was bought. Look only: the counter
// already shows the new amount when they set off. Each coin is a copy of a hidden template that
// is gone once it lands. While motion is reduced no coin flies.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace td {

class Node;
class DataSO;

class CoinFlight : public Component {
 public:
  static constexpr int kPayoutCoins = 7;
  static constexpr int kPurchaseCoins = 4;
  static constexpr double kBurst_s = 0.16;   // out from the start, in a ring
  static constexpr double kFlight_s = 0.5;   // on to the end, speeding up
  static constexpr double kStagger_s = 0.05;  // between one coin's start and the next
  static constexpr float kBurstReach = 90;   // canvas pixels

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Node> coinTemplate;  // hidden; the coins fly in its parent, drawn over the lobby
  Handle<Node> counterObj;    // the coin counter's icon, which gives a small bump as coins land

  // From the middle of that node's picture to the counter, or from the counter to it.
  void ToCounter(const Node& from);
  void FromCounter(const Node& to);
  // Coins still on their way.
  size_t InFlight() const;

  void OnDisable() override;

 private:
  void Fly(Vec2 fromCanvas, Vec2 toCanvas, int count, bool bumpsCounter);
  void Land(Node* coin, bool bumpsCounter);
  std::vector<Handle<Node>> flying_;
};

}  // namespace td
