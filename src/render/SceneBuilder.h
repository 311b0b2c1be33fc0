#pragma once
// Walks the scene once a frame: the main camera's view of every mesh, blob shadow and particle
// on a node active in the hierarchy, and the live canvases for the UI pass. UI subtrees are not
// searched for meshes.
#include <vector>

#include "platform/core/Math.h"
#include "render/DrawList.h"

namespace td {

class Engine;
class Node;
class Canvas;
class Camera;
class ParticleSystem;
class ParticleLook;
class BlobShadow;
class Lighting;
class MeshRenderer;

class SceneBuilder {
 public:
  // The colour of a frame without a camera.
  static constexpr Color kNoCameraColor{0.33f, 0.62f, 0.92f, 1};

  // screen: the framebuffer's size in pixels. Canvases come in hierarchy order.
  void Build(const Engine& engine, Vec2 screen, SceneDrawList& out, std::vector<const Canvas*>& canvases);

  // The view matrix of a camera standing where node is: its right is the screen's right.
  static Mat4 ViewFrom(Vec3 eye, Quat rotation);

 private:
  void Visit(const Node& node, const Mat4& parentWorld);
  void FindCanvases(const Node& node);
  void AddMesh(const MeshRenderer& mesh, const Mat4& world);
  void AddShadow(const BlobShadow& shadow, const Mat4& world);
  void AddParticles(const ParticleSystem& system, const ParticleLook* look, const Mat4& world);
  void UseLighting(const Lighting* lighting);

  struct PendingParticles {
    const ParticleSystem* system;
    const ParticleLook* look;
    Mat4 world;
  };

  SceneDrawList* out_ = nullptr;
  std::vector<const Canvas*>* canvases_ = nullptr;
  const Lighting* lighting_ = nullptr;
  Vec3 right_, up_, forward_;
  std::vector<PendingParticles> particles_;
};

}  // namespace td
