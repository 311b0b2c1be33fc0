#pragma once
// Makes its node breathe in size for as long as it is active: a call to press the button it sits on.
#include "platform/Component.h"

namespace td {

class DG_Pulsate : public ComponentOf<DG_Pulsate> {
 public:
  // Set by the scene.
  float scale = 1.08f;  // the size at the peak of a pulse, on all three axes
  float freq = 0.6f;    // seconds of one half-pulse, growing or shrinking

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace td
