#pragma once
// The camera's points of view.
#include "data/Enums.h"
#include "platform/Channel.h"
#include "platform/Component.h"

namespace td {

class CamCtrl : public Component {
 public:
  static inline Channel<PovType> SetToPointAction;   // _povType: jump there
  static inline Channel<PovType> LookAtPointAction;  // _povType: turn there
};

}  // namespace td
