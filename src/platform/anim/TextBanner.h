#pragma once
// An animated banner ("ROUND 1", "K.O."): scales in past its size and settles, holds, then
// fades. It drives its node's local scale and offers the alpha; whatever draws the text reads it.
// Played by itself or through the effect it belongs to (PlayableEffect::Play).
#include "platform/core/Math.h"
#include "platform/anim/PlayableEffect.h"

namespace td {

struct BannerTiming {
  float scaleIn = 0.35f;  // seconds from startScale to full size, overshooting on the way
  float hold = 1.0f;
  float fade = 0.4f;
  float overshoot = 1.70158f;  // 0 arrives without passing full size; the default peaks near 1.1
  float startScale = 0;
};

class TextBanner : public ComponentOf<TextBanner, PlayableEffect> {
 public:
  TextBanner() = default;
  explicit TextBanner(const BannerTiming& timing) { SetTiming(timing); }
  TextBanner(const TextBanner& other);

  const BannerTiming& Timing() const { return timing_; }
  // Lengths below 0 or not numbers count as 0.
  void SetTiming(const BannerTiming& timing);
  double TotalDuration() const { return double(timing_.scaleIn) + timing_.hold + timing_.fade; }

  bool IsPlaying() const override { return playing_; }
  double Elapsed() const { return elapsed_; }
  // What is shown now: a factor on the node's own scale, and the opacity. Before the first play
  // and after the fade the alpha is 0.
  float CurrentScale() const { return scale_; }
  float Alpha() const { return alpha_; }
  // The same at any time since the start.
  float ScaleAt(double seconds) const;
  float AlphaAt(double seconds) const;

  void Update() override;

 protected:
  void PlaySelf() override;
  void StopSelf() override;

 private:
  void Show(double seconds);

  BannerTiming timing_;
  Vec3 baseScale_ = Vec3::One();
  bool baseTaken_ = false;
  bool playing_ = false;
  double elapsed_ = 0;
  float scale_ = 0, alpha_ = 0;
};

}  // namespace td
