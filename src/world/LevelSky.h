#pragma once
// The sky the camera clears to while its level is shown: a vertical gradient per level.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

class LevelSky : public Component {
 public:
  // Set by the scene.
  Color top = Color::Hex(0x6FA8DC);
  Color bottom = Color::Hex(0xDCE9F5);

  void OnEnable() override { Apply(); }
  // Again on the first frame: at scene start the camera may wake after the level.
  void Start() override { Apply(); }

 private:
  void Apply();
};

}  // namespace td
