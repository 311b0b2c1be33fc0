/*
 * Plays a banner as a function of elapsed time: PlaySelf() resets the clock, Update() advances it,
 * and Show() turns it into a scale and an alpha. The node's scale is always computed from the
 * stored base size, so changes do not build up from frame to frame.
 */
#include "platform/anim/TextBanner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace td {

namespace {

float Length(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

// Out-back ease: reaches 1 at u = 1 after passing above it by an amount set by `overshoot`.
float OutBack(float u, float overshoot) {
  // At u = 0, v is -1 and the terms cancel to 0, so the scale begins exactly at startScale.
  const float v = u - 1;
  return 1 + (overshoot + 1) * v * v * v + overshoot * v * v;
}

}  // namespace

// Playback state is left at its defaults, so a copy starts idle. The base size comes along because
// the node may be copied in mid-animation, with its scale altered.
TextBanner::TextBanner(const TextBanner& other)
    : ComponentOf<TextBanner, PlayableEffect>(other),
      timing_(other.timing_),
      baseScale_(other.baseScale_),
      baseTaken_(other.baseTaken_) {}

void TextBanner::SetTiming(const BannerTiming& t) {
  timing_.scaleIn = Length(t.scaleIn);
  timing_.hold = Length(t.hold);
  timing_.fade = Length(t.fade);
  timing_.overshoot = std::isfinite(t.overshoot) ? std::max(0.0f, t.overshoot) : BannerTiming{}.overshoot;
  timing_.startScale = std::isfinite(t.startScale) ? std::max(0.0f, t.startScale) : 0.0f;
}

float TextBanner::ScaleAt(double seconds) const {
  if (seconds < 0) return timing_.startScale;
  // Also keeps a scaleIn of 0 from reaching the division.
  if (seconds >= timing_.scaleIn) return 1;
  const float u = static_cast<float>(seconds / timing_.scaleIn);
  return Lerp(timing_.startScale, 1.0f, OutBack(u, timing_.overshoot));
}

float TextBanner::AlphaAt(double seconds) const {
  if (seconds < 0) return 0;
  // With the default timing the fade starts at 1.35 s, so alpha at 1.55 s is about 0.5.
  const double fadeFrom = double(timing_.scaleIn) + timing_.hold;
  if (seconds < fadeFrom) return 1;
  if (seconds >= fadeFrom + timing_.fade) return 0;
  return static_cast<float>(1 - (seconds - fadeFrom) / timing_.fade);
}

void TextBanner::Show(double seconds) {
  scale_ = ScaleAt(seconds);
  alpha_ = AlphaAt(seconds);
  if (Node* n = GetNode()) n->SetLocalScale(baseScale_ * scale_);
}

void TextBanner::PlaySelf() {
  // The authored size, taken before the banner first changes it.
  if (!baseTaken_ && GetNode()) {
    baseScale_ = GetNode()->LocalScale();
    baseTaken_ = true;
  }
  playing_ = true;
  elapsed_ = 0;
  Show(0);
}

void TextBanner::StopSelf() {
  if (!playing_) return;
  playing_ = false;
  scale_ = 1;
  alpha_ = 0;
  if (Node* n = GetNode()) n->SetLocalScale(baseScale_);
}

void TextBanner::Update() {
  if (!playing_) return;
  elapsed_ += GetEngine().Clock().deltaTime;
  Show(elapsed_);
  // Tested after Show(), so the last frame leaves full scale and alpha 0.
  if (elapsed_ >= TotalDuration()) playing_ = false;
}

}  // namespace td
