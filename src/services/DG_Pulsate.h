#pragma once
// Makes its node breathe in size for as long as it is active: a call to press the button it sits on.
// It stays still while motion is reduced, and follows a change of that wish at once.
#include "platform/core/Component.h"

namespace td {

struct MotionPreference;

class DG_Pulsate : public ComponentOf<DG_Pulsate> {
 public:
  // Set by the scene.
  float scale = 1.08f;  // the size at the peak of a pulse, on all three axes
  float freq = 0.6f;    // seconds of one half-pulse, growing or shrinking
  const MotionPreference* motion = nullptr;  // none: it always pulses

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Still() const;
  void Follow();
  bool pulsing_ = false;
};

}  // namespace td
