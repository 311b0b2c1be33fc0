#pragma once
// How the particles of the ParticleSystem on the same node are drawn: the shape of each
// camera-facing quad and how it blends. Without one they are soft round dots, alpha blended.
#include "platform/core/Component.h"

namespace td {

enum class ParticleShape {
  SoftDot,  // a round dot fading at its edge
  Star,     // a five-pointed star, for hit bursts
  Spark,    // a streak stretched along the particle's motion
};

class ParticleLook : public ComponentOf<ParticleLook> {
 public:
  ParticleShape shape = ParticleShape::SoftDot;
  // Adds its light to what is behind (sparks, glows) rather than covering it.
  bool additive = false;
};

}  // namespace td
