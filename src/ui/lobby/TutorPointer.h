#pragma once
// An arrow on a tutorial page that points at what the page talks about, nudging towards it so
// the eye goes there. It moves only its own picture.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

class TutorPointer : public Component {
 public:
  Vec2 toward{0, -1};  // the direction it points, in canvas pixels
  float reach = 22;    // how far each nudge goes

  void OnEnable() override;
  void Update() override;

 private:
  Vec2 home_{};
  bool homeKnown_ = false;
  double since_ = 0;
};

}  // namespace td
