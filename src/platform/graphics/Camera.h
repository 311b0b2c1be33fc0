#pragma once
// The scene's camera: where it stands comes from its node; this holds the lens (vertical field
// of view, clip planes) and the sky it clears to, a vertical gradient.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace td {

class Engine;

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr float kMinFieldOfView = 1, kMaxFieldOfView = 179;

  // Vertical, in degrees; kept within [kMinFieldOfView, kMaxFieldOfView], a value that is not a
  // number is ignored. A float tween drives it through these two.
  float GetFieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);

  float NearClip() const { return near_; }
  float FarClip() const { return far_; }
  // Ignored unless 0 < near < far, both finite.
  void SetClipPlanes(float nearClip, float farClip);

  Color SkyTop() const { return skyTop_; }
  Color SkyBottom() const { return skyBottom_; }
  void SetSkyColors(Color top, Color bottom);

  // Moves the picture, not the node: an offset of the eye along the view's right and up, in world
  // units, so a shake leaves the camera where the game put it.
  Vec2 shake{};

  Mat4 Projection(float aspect) const;
  Mat4 View() const;  // from the node's world position and rotation

  // The first live camera of the engine in hierarchy order, or null.
  static Camera* Main(const Engine& engine);
  static Camera* Main();  // of the current engine

  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60;
  float near_ = 0.1f, far_ = 500;
  Color skyTop_ = Color::Hex(0x6FA8DC), skyBottom_ = Color::Hex(0xDCE9F5);
};

}  // namespace td
