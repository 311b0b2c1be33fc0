#pragma once
// How an answer button stands between tasks: with no answer of the player's on it (empty, or
// the opponent's "?") its face folds down into a slim dim bar at the foot of its place, so the
// fight stays in view; when a task puts numbers on it, it unfolds again. Looks only: the rect
// that takes presses, pressability, labels and pictures stay the panel's.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace td {

class AnswerBtn;
class Image;

class AnswerBtnLook : public Component {
 public:
  Handle<AnswerBtn> answer;  // set by the scene
  Handle<Image> folded;      // the bar the face folds into, a child spanning the button (scene)

  static constexpr float kSink = 18;  // canvas pixels
  static constexpr float kFoldedShare = 0.24f;  // of the button's height
  static constexpr float kFoldedLabelScale = 0.6f;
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
