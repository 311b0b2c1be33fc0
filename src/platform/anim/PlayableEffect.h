#pragma once
// An effect that plays on demand: particles, an animated banner. Playing one plays, by default,
// every effect on its node and below it too, so that one Play() on an effect's root starts all
// its parts (sparks and the banner they surround, say).
#include "platform/core/Component.h"

namespace td {

class PlayableEffect : public Component {
 public:
  PlayableEffect() = default;
  // A copy has not been played yet.
  PlayableEffect(const PlayableEffect& other) : Component(other) {}

  // Starts over from the beginning, also when already playing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  virtual bool IsPlaying() const = 0;
  // How many times this effect was started, for tests and the driver.
  int PlayCount() const { return playCount_; }

 protected:
  virtual void PlaySelf() = 0;
  virtual void StopSelf() = 0;

 private:
  int playCount_ = 0;
};

}  // namespace td
