#pragma once
// Tells a player who presses a locked tab that it is locked: its padlock shakes and a short label
// shows above the tab for a moment. It lies over the tab and takes presses only while the tab's
// own button cannot, so the tab stays closed and its button sends nothing. The shake stays off
// while motion is reduced; the label shows all the same.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"

namespace td {

class Node;
class Button;
class DataSO;

class LockedTabHint : public ComponentOf<LockedTabHint, Selectable> {
 public:
  static constexpr double kShown_s = 1.2;
  static constexpr double kShakeStep_s = 0.05;
  static constexpr int kShakeSteps = 6;
  static constexpr float kShakeReach = 14;  // canvas pixels to either side

  // Set by the scene.
  DataSO* dataSO = nullptr;
  Handle<Button> tabBtn;   // the tab's own button
  Handle<Node> shakeObj;   // what shakes: the padlock
  Handle<Node> hintObj;    // the label, hidden but for a moment after a press

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerClick() override;

 private:
  void Rest();
  double shownLeft_s_ = 0;
  float homeX_ = 0;  // where the padlock sits when still
  bool homeKnown_ = false;
};

}  // namespace td
