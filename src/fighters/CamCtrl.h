#pragma once
// Moves the scene's camera between the points of view: at once, or over one second.
#include <vector>

#include "data/Enums.h"
#include "platform/core/Channel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace td {

class Camera;
class Node;
class Pov;

class CamCtrl : public Component {
 public:
  static inline Channel<PovType> SetToPointAction;   // _povType: jump there
  static inline Channel<PovType> LookAtPointAction;  // _povType: turn there

  static constexpr double kTravel_s = 1.0;

  // The point of view chosen last, and its node; null before the first.
  Pov* CurrentPov() const { return pov.Get(); }
  Node* PovTr() const { return povTr.Get(); }

  CamCtrl();

  // Editor data.
  Handle<Camera> mainCam;
  std::vector<Handle<Pov>> povs;

 private:
  void SetToPointReaction(PovType _povType);
  void LookAtPointReaction(PovType _povType);
  // Chooses pov and povTr, and stops the camera's running move; false when there is no such point.
  bool Choose(PovType povType);

  Handle<Pov> pov;
  Handle<Node> povTr;
};

}  // namespace td
