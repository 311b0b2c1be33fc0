#pragma once
// Everything one frame draws, worked out without GL: the 3D view (sky, meshes, shadows,
// particles) and the UI over it. The GL renderer only turns these into draw calls. The arrays are
// kept from frame to frame, so a steady frame reuses their memory. Two equal lists put the same
// pixels on screen, given the same glyph atlas and pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/PictureRegistry.h"

namespace td {

// A colour channel as the lists' vertices carry it: 0..1 to 0..255, and no number as 0.
inline uint8_t ChannelByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255));
}

// Screen rectangles below are in framebuffer pixels from the top-left corner, y down.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct MeshDraw {
  PrimitiveType primitive;
  bool lit;
  bool mirrored;  // an odd number of negative scales turns its faces inside out
  Mat4 model;
  Mat4 modelViewProjection;
  float normalMatrix[9];  // column-major 3 x 3
  Color color;
  Color rim;  // rgb times strength
  float depth;  // distance along the view, for drawing see-through meshes far to near
  bool operator==(const MeshDraw&) const = default;
};

struct ShadowVertex {
  float x, y, z;
  float u, v;  // -1..1 across the disc
  float alpha;
  bool operator==(const ShadowVertex&) const = default;
};

struct ParticleVertex {
  float x, y, z;
  float u, v;
  uint8_t rgba[4];
  bool operator==(const ParticleVertex&) const = default;
};

struct ParticleBatch {
  bool additive;
  uint32_t firstQuad, quadCount;
  bool operator==(const ParticleBatch&) const = default;
};

struct SceneLight {
  Vec3 towardLight;     // unit vector pointing at the light
  Color light;          // colour times intensity
  Color ambientSky, ambientGround;
  Color fog;
  float fogStart, fogEnd;  // fogEnd <= fogStart: none
  bool operator==(const SceneLight&) const = default;
};

struct SceneDrawList {
  bool hasCamera = false;
  ScreenRect viewport;
  Mat4 view, projection, viewProjection;
  Vec3 eye;
  Color skyTop, skyBottom;
  SceneLight light;
  std::vector<MeshDraw> opaque, transparent;
  std::vector<ShadowVertex> shadows;  // four a disc
  std::vector<ParticleVertex> particles;  // four a particle
  std::vector<ParticleBatch> particleBatches;
  bool operator==(const SceneDrawList&) const = default;

  void Clear() {
    hasCamera = false;
    opaque.clear();
    transparent.clear();
    shadows.clear();
    particles.clear();
    particleBatches.clear();
  }
};

struct UiVertex {
  float x, y;  // framebuffer pixels
  float u, v;  // atlas texels, or 0..1 across a picture
  uint8_t rgba[4];
  // The rounded rectangle the fragment must fall in: its offset from the shape's centre, the
  // shape's half size and corner radius (pixels, y down), and how much of a clockwise sweep from
  // the top shows (negative: all of it).
  float localX, localY;
  float halfWidth, halfHeight, radius, sweep;
  // Glyphs: the distance-field values of the letter's edge and of its outline's outer edge,
  // and half the width of their smoothing; softness 0 marks a shape rather than a glyph. The
  // outline is drawn in its own colour under the letter, in the same quad.
  float fieldEdge, outlineEdge, fieldSoftness;
  uint8_t outlineRgba[4];
  bool operator==(const UiVertex&) const = default;
};

enum class UiTexture : uint8_t { Atlas, Picture };

struct UiBatch {
  UiTexture texture;
  const PictureRegistry::Entry* picture;  // for UiTexture::Picture
  uint32_t firstQuad, quadCount;
  ScreenRect scissor;
  bool operator==(const UiBatch&) const = default;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;  // four a quad
  std::vector<UiBatch> batches;
  bool operator==(const UiDrawList&) const = default;
  void Clear() {
    vertices.clear();
    batches.clear();
  }
  size_t QuadCount() const { return vertices.size() / 4; }
};

struct FrameDrawList {
  int width = 0, height = 0;
  Color clear;
  SceneDrawList scene;
  UiDrawList ui;
  bool operator==(const FrameDrawList&) const = default;
};

}  // namespace td
