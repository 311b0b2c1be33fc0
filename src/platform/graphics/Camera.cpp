/*
 * Supplies a camera's matrices and finds the main camera of an engine. Enabled cameras stand in
 * one list shared by all engines: OnEnable adds to it, OnDisable removes, and Main filters it by
 * engine and takes the first active one in hierarchy order.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/anim/HierarchyOrder.h"

namespace td {

namespace {

// Live cameras of every engine; each leaves when disabled, which every engine does to all of its
// components before it goes.
std::vector<Camera*>& Live() {
  static std::vector<Camera*> live;
  return live;
}

}  // namespace

void Camera::SetFieldOfView(float degrees) {
  // clamp would let a NaN through, so it is refused first and the old angle stays.
  if (!std::isfinite(degrees)) return;
  fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // The pair is taken or refused as a whole, so one bad value leaves both planes as they were.
  if (!std::isfinite(nearClip) || !std::isfinite(farClip) || nearClip <= 0 || farClip <= nearClip) return;
  near_ = nearClip;
  far_ = farClip;
}

void Camera::SetSkyColors(Color top, Color bottom) {
  skyTop_ = top;
  skyBottom_ = bottom;
}

Mat4 Camera::Projection(float aspect) const {
  if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
  return Mat4::Perspective(fieldOfView_, aspect, near_, far_);
}

Mat4 Camera::View() const {
  const Node* n = GetNode();
  if (!n) return Mat4{};
  const Vec3 eye = n->Position();
  return Mat4::LookAt(eye, eye + n->Forward(), n->Up());
}

void Camera::OnEnable() {
  auto& live = Live();
  // The search keeps a repeated enable from listing the camera twice.
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Camera::OnDisable() { std::erase(Live(), this); }

Camera* Camera::Main(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : Live())
    if (&c->GetEngine() == &engine && c->IsActiveAndEnabled() && (!best || HierarchyBefore(c, best))) best = c;
  return best;
}

Camera* Camera::Main() { return Engine::HasCurrent() ? Main(Engine::Current()) : nullptr; }

}  // namespace td
