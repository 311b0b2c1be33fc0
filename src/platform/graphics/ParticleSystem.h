#pragma once
// A particle effect: emits from its node in a cone, moves its particles under gravity on the
// scaled game clock, and fades and sizes them over their lives. The particles live in an array
// made once, so a running effect allocates nothing; the renderer reads them through Particles().
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/anim/PlayableEffect.h"

namespace td {

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleSettings {
  float duration = 1;  // seconds of one emission cycle
  bool looping = false;
  bool playOnEnable = false;  // start by itself whenever it becomes active (for spawned effects)
  int maxParticles = 64;
  int burstCount = 0;       // emitted at once at the start of every cycle
  float rateOverTime = 10;  // per second, through every cycle
  FloatRange startLifetime{1};
  FloatRange startSpeed{1};
  FloatRange startSize{0.1f};
  Color startColor = Color::White();
  // Multipliers from birth to death: two-point gradients.
  Color colorOverLifeStart = Color::White(), colorOverLifeEnd = Color::White();
  float sizeOverLifeStart = 1, sizeOverLifeEnd = 1;
  Vec3 gravity{};               // acceleration, world units per second squared
  Vec3 direction = Vec3::Up();  // emission axis in the node's own frame
  float spreadAngle = 25;       // half-angle of the cone in degrees; 180 throws every way
  bool worldSpace = true;       // particles stay where they were emitted when the node moves
  uint64_t seed = 1;
};

struct Particle {
  Vec3 position;  // world space, or the node's own space without worldSpace
  Vec3 velocity;
  float age = 0, lifetime = 1;
  float startSize = 1, size = 1;
  Color startColor, color;
};

class ParticleSystem : public ComponentOf<ParticleSystem, PlayableEffect> {
 public:
  ParticleSystem() { SetSettings({}); }
  explicit ParticleSystem(const ParticleSettings& settings) { SetSettings(settings); }
  // A copy has the settings but no particles, and a random stream of its own.
  ParticleSystem(const ParticleSystem& other);

  const ParticleSettings& Settings() const { return settings_; }
  // Values that cannot work are corrected and reported on the log. A new particle limit clears
  // the live particles.
  void SetSettings(const ParticleSettings& settings);

  // Play() starts over: live particles go, the cycle restarts and the burst comes at once.
  // Stop() ends the emission; what is alive plays out.
  bool IsPlaying() const override { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  bool IsAlive() const { return playing_ || count_ > 0; }
  void Clear() { count_ = 0; }

  std::span<const Particle> Particles() const { return {particles_.data(), count_}; }
  size_t ParticleCount() const { return count_; }
  double CycleTime() const { return time_; }

  void OnEnable() override;
  void Update() override;

 protected:
  void PlaySelf() override;
  void StopSelf() override { playing_ = false; }
  // The engine's particle share, applied to the burst (at least one) and to the rate.
  float Share() const;
  int BurstCount() const;

 private:
  void Simulate(double dt);
  void Emit(float preAge);
  void Refresh(Particle& p) const;
  void ReportProblems();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  size_t count_ = 0;
  mutable Random random_;
  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0;       // into the current cycle
  double nextBurst_ = 0;  // cycle time of the next burst, past the duration when there is none
  double rateCarry_ = 0;  // fraction of a particle owed by the rate
  std::vector<std::string> problems_;
};

}  // namespace td
