/*
 * Runs a particle effect from checked settings to a packed array of live particles. SetSettings
 * corrects the values, sizes the array and seeds the random stream; PlaySelf restarts the cycle
 * and emits the first burst; Update hands the frame's time to Simulate, which ages and moves what
 * lives before emitting what fell due. The live particles are the first count_ slots of
 * particles_, which Emit and Simulate must both keep true. Stopping ends emission alone, and
 * Update goes on until the last particle has died.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DecimalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace td {

namespace {

constexpr int kParticleLimit = 100000;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

// Two unit vectors square to axis, to build a cone around it.
void Basis(Vec3 axis, Vec3& u, Vec3& v) {
  // Up crossed with a nearly vertical axis comes close to zero, so Right takes its place from |y|
  // 0.9. v needs no normalizing, being the product of two unit vectors at right angles.
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  u = Cross(helper, axis).Normalized();
  v = Cross(axis, u);
}

}  // namespace

// Seeding the copy draws from other.random_, so copying moves the source's stream on. count_ keeps
// its default of 0 over a full-size array, and problems not yet reported go along.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf<ParticleSystem, PlayableEffect>(other),
      settings_(other.settings_),
      particles_(other.particles_.size()),
      random_(other.random_.Next()),
      problems_(other.problems_) {}

void ParticleSystem::SetSettings(const ParticleSettings& wanted) {
  ParticleSettings s = wanted;
  auto fix = [this](bool bad, std::string text) {
    if (bad) problems_.push_back(std::move(text));
    return bad;
  };
  // The order matters: finite values first, then reversed ends swapped, then the floor. A
  // startSpeed of {3, -1} becomes {-1, 3} and then {0, 3}.
  auto fixRange = [&](FloatRange& r, float floor, const char* name, FloatRange fallback) {
    if (fix(!std::isfinite(r.min) || !std::isfinite(r.max), std::string(name) + " is not a number; using the default")) r = fallback;
    if (r.max < r.min) std::swap(r.min, r.max);
    if (fix(r.min < floor, std::string(name) + " below " + FixedText(floor, 6) + "; raised to it")) {
      r.min = std::max(r.min, floor);
      r.max = std::max(r.max, floor);
    }
  };
  const ParticleSettings defaults;
  if (fix(!std::isfinite(s.duration) || s.duration < 0, "duration must be 0 or more seconds; using 1")) s.duration = 1;
  // Simulate divides by a loop's duration and steps its bursts by it, so zero must not get
  // through.
  if (fix(s.looping && s.duration < 0.01f, "a looping effect needs a duration of at least 0.01 s")) s.duration = 0.01f;
  if (fix(s.maxParticles < 0 || s.maxParticles > kParticleLimit,
          "maxParticles must lie in 0.." + std::to_string(kParticleLimit)))
    s.maxParticles = std::clamp(s.maxParticles, 0, kParticleLimit);
  if (fix(s.burstCount < 0, "burstCount below 0; none")) s.burstCount = 0;
  if (fix(!std::isfinite(s.rateOverTime) || s.rateOverTime < 0, "rateOverTime must be 0 or more; none")) s.rateOverTime = 0;
  fixRange(s.startLifetime, 0.001f, "startLifetime", defaults.startLifetime);
  fixRange(s.startSpeed, 0.0f, "startSpeed", defaults.startSpeed);
  fixRange(s.startSize, 0.0f, "startSize", defaults.startSize);
  if (fix(!Finite(s.startColor) || !Finite(s.colorOverLifeStart) || !Finite(s.colorOverLifeEnd),
          "a colour is not a number; white instead")) {
    if (!Finite(s.startColor)) s.startColor = Color::White();
    if (!Finite(s.colorOverLifeStart)) s.colorOverLifeStart = Color::White();
    if (!Finite(s.colorOverLifeEnd)) s.colorOverLifeEnd = Color::White();
  }
  if (fix(!std::isfinite(s.sizeOverLifeStart) || !std::isfinite(s.sizeOverLifeEnd), "size over life is not a number; 1 instead")) {
    if (!std::isfinite(s.sizeOverLifeStart)) s.sizeOverLifeStart = 1;
    if (!std::isfinite(s.sizeOverLifeEnd)) s.sizeOverLifeEnd = 1;
  }
  if (fix(!Finite(s.gravity), "gravity is not a number; none")) s.gravity = {};
  if (fix(!Finite(s.direction) || s.direction.Length() < 1e-6f, "direction must be a non-zero vector; up instead"))
    s.direction = Vec3::Up();
  if (fix(!std::isfinite(s.spreadAngle), "spreadAngle is not a number; using 25")) s.spreadAngle = 25;
  s.spreadAngle = std::clamp(s.spreadAngle, 0.0f, 180.0f);

  // The first call finds no array yet and so seeds even when the seed equals the default. Later,
  // an unchanged seed lets the stream run on, unless the limit was 0.
  const bool reseed = s.seed != settings_.seed || particles_.empty();
  settings_ = s;
  if (static_cast<size_t>(s.maxParticles) != particles_.size()) {
    particles_.assign(static_cast<size_t>(s.maxParticles), Particle{});
    count_ = 0;
  }
  if (reseed) random_.Seed(s.seed);
  // Without a node, as during construction, the texts wait for OnEnable.
  if (GetNode()) ReportProblems();
}

void ParticleSystem::ReportProblems() {
  if (problems_.empty()) return;
  for (const std::string& p : problems_)
    GetEngine().Log().Warning("ParticleSystem on \"" + GetNode()->Name() + "\": " + p);
  problems_.clear();
}

void ParticleSystem::OnEnable() {
  ReportProblems();
  if (settings_.playOnEnable) Play(false);
}

float ParticleSystem::Share() const { return GetNode() ? GetEngine().ParticleShare() : 1.0f; }

int ParticleSystem::BurstCount() const {
  const int full = std::min(settings_.burstCount, settings_.maxParticles);
  if (full <= 0) return 0;
  // A burst of 4 at a share of 0.1 rounds to 0 and is raised to 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * Share())));
}

void ParticleSystem::PlaySelf() {
  count_ = 0;
  time_ = 0;
  rateCarry_ = 0;
  playing_ = true;
  emitting_ = true;
  const int burst = BurstCount();
  for (int i = 0; i < burst; ++i) Emit(0);
  // The first burst has just gone out, so a loop's next is due one duration later; infinity is a
  // time that a single run never reaches.
  nextBurst_ = settings_.looping ? settings_.duration : HUGE_VAL;
  if (count_ == 0 && !settings_.looping && settings_.duration <= 0) playing_ = emitting_ = false;
}

void ParticleSystem::Update() {
  if (IsAlive()) Simulate(GetEngine().Clock().deltaTime);
}

void ParticleSystem::Refresh(Particle& p) const {
  const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  p.size = p.startSize * Lerp(settings_.sizeOverLifeStart, settings_.sizeOverLifeEnd, life);
  p.color = Multiply(p.startColor, Lerp(settings_.colorOverLifeStart, settings_.colorOverLifeEnd, life));
}

void ParticleSystem::Emit(float preAge) {
  if (count_ >= particles_.size()) return;
  const ParticleSettings& s = settings_;
  Particle& p = particles_[count_];
  p.lifetime = random_.Range(s.startLifetime.min, s.startLifetime.max);
  // Dead before the frame ends: count_ has not moved, so the next Emit reuses the slot.
  if (preAge >= p.lifetime) return;
  // Uniform over the cone's cap: cos of the angle off the axis is uniform.
  const float cosMax = std::cos(s.spreadAngle * kDeg2Rad);
  // cosMax is 1 at a spread of 0, straight along the axis, and -1 at 180, the whole sphere.
  const float cosTheta = random_.Range(cosMax, 1.0f);
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = random_.Range(0.0f, 2 * kPi);
  Vec3 axis = s.direction.Normalized();
  Vec3 origin{};
  if (s.worldSpace && GetNode()) {
    axis = GetNode()->Rotation() * axis;
    origin = GetNode()->Position();
  }
  Vec3 u, v;
  Basis(axis, u, v);
  const Vec3 dir = axis * cosTheta + u * (sinTheta * std::cos(phi)) + v * (sinTheta * std::sin(phi));
  p.velocity = dir * random_.Range(s.startSpeed.min, s.startSpeed.max);
  // Emitted partway through the frame: already moved for the rest of it.
  p.position = origin + p.velocity * preAge + s.gravity * (0.5f * preAge * preAge);
  p.velocity += s.gravity * preAge;
  p.age = preAge;
  p.startSize = random_.Range(s.startSize.min, s.startSize.max);
  p.startColor = s.startColor;
  Refresh(p);
  ++count_;
}

void ParticleSystem::Simulate(double dt) {
  if (!(dt > 0)) return;
  const float fdt = static_cast<float>(dt);
  // i moves on only past survivors: a dead particle's slot takes the last live one, which still
  // has to be aged in this step.
  for (size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.age += fdt;
    if (p.age >= p.lifetime) {
      p = particles_[--count_];  // order does not matter to anyone
      continue;
    }
    p.velocity += settings_.gravity * fdt;
    p.position += p.velocity * fdt;
    Refresh(p);
    ++i;
  }
  if (!playing_) return;
  if (emitting_) {
    const double from = time_, to = time_ + dt;
    const double d = settings_.duration;
    const double end = settings_.looping ? to : std::min(to, d);
    // Whatever was born longer ago than the longest life is gone by now: a long stall emits only
    // what can still be seen.
    const double oldest = to - settings_.startLifetime.max;
    // The rate, spread evenly across the part of the frame the cycle covers.
    const double start = std::max(from, oldest);
    if (end > start && settings_.rateOverTime > 0) {
      // At a rate of 10 and full share, 0.25 s owes 2.5: two particles now, and 0.5 carried into
      // the next step.
      const double owed = rateCarry_ + settings_.rateOverTime * Share() * (end - start);
      const double whole = std::floor(owed);
      rateCarry_ = owed - whole;
      const int n = static_cast<int>(std::min(whole, static_cast<double>(settings_.maxParticles)));
      // Births fall mid-slot: two over 0.25 s come at 0.0625 and 0.1875, entering with ages 0.1875
      // and 0.0625 when the interval ends with the frame.
      for (int k = 0; k < n; ++k) Emit(static_cast<float>(to - (start + (end - start) * (k + 0.5) / n)));
    }
    // Each new cycle of a loop opens with its burst.
    if (nextBurst_ < oldest) nextBurst_ += std::floor((oldest - nextBurst_) / d) * d;
    // The skip above goes by whole cycles to keep the beat: with d 1, a burst due at 1 and oldest
    // at 5.5, it lands on 5. Emit drops that one as too old, and 6 comes next.
    while (nextBurst_ <= to) {
      const int burst = BurstCount();
      for (int k = 0; k < burst; ++k) Emit(static_cast<float>(to - nextBurst_));
      nextBurst_ += d;
    }
    time_ = to;
    if (settings_.looping) {
      // Both times move back by the same whole cycles, leaving the wait for the next burst
      // unchanged: with d 1, 2.25 and 3 become 0.25 and 1.
      const double passes = std::floor(time_ / d);
      time_ -= passes * d;
      nextBurst_ -= passes * d;
    } else if (time_ >= d) {
      emitting_ = false;
    }
  }
  if (!emitting_ && count_ == 0) playing_ = false;
}

}  // namespace td
