#pragma once
// How an answer button stands between tasks: with no answer of the player's on it (empty, or
// the opponent's "?") it sinks a little and dims, so the grid reads as resting while the fight
// goes on; when a task puts numbers on it, it comes back up. Looks only: pressability, labels
// and pictures stay the panel's.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace td {

class AnswerBtn;

class AnswerBtnLook : public Component {
 public:
  Handle<AnswerBtn> answer;  // set by the scene

  static constexpr float kSink = 18;  // canvas pixels
  // 0 up and bright, 1 fully receded.
  float Rest() const { return rest_; }
  static bool ShowsATask(const std::string& label) { return !label.empty() && label != "?"; }

  void Start() override;
  void Update() override;

 private:
  void Apply();
  float rest_ = 1;
  Vec2 home_{};
};

}  // namespace td
