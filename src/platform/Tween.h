#pragma once
// Tweens: values that move over scaled game time.
namespace td {

class TweenSystem {
 public:
  void Advance(double scaledDt);
};

}  // namespace td
