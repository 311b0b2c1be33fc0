#include "render/SceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleLook.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Canvas.h"

namespace td {

namespace {

Vec3 Column(const Mat4& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }
Vec3 Translation(const Mat4& m) { return {m.m[12], m.m[13], m.m[14]}; }

// Inverse transpose of the linear part, for normals; false when the part is flat (a zero scale).
bool NormalMatrix(const Mat4& m, float out[9], bool& mirrored) {
  const Vec3 a = Column(m, 0), b = Column(m, 1), c = Column(m, 2);
  const float det = Dot(a, Cross(b, c));
  // Flat next to its size: rounding leaves a zero scale a hair above zero.
  if (!(std::fabs(det) > 1e-5f * a.Length() * b.Length() * c.Length())) return false;
  mirrored = det < 0;
  // The columns of the inverse transpose are the cross products of the other two, over det.
  const Vec3 ca = Cross(b, c) / det, cb = Cross(c, a) / det, cc = Cross(a, b) / det;
  const float values[9] = {ca.x, ca.y, ca.z, cb.x, cb.y, cb.z, cc.x, cc.y, cc.z};
  std::copy(values, values + 9, out);
  return true;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

enum ShapeCell { kDotCell = 0, kStarCell = 1, kSparkCell = 2 };
constexpr float kCells = 3;

}  // namespace

Mat4 SceneBuilder::ViewFrom(Vec3 eye, Quat rotation) {
  const Vec3 r = rotation * Vec3::Right(), u = rotation * Vec3::Up(), f = rotation * Vec3::Forward();
  Mat4 v;
  // Rows: right, up, and back (GL's view looks down its -z).
  v.m[0] = r.x, v.m[4] = r.y, v.m[8] = r.z;
  v.m[1] = u.x, v.m[5] = u.y, v.m[9] = u.z;
  v.m[2] = -f.x, v.m[6] = -f.y, v.m[10] = -f.z;
  v.m[3] = v.m[7] = v.m[11] = 0;
  v.m[12] = -Dot(r, eye);
  v.m[13] = -Dot(u, eye);
  v.m[14] = Dot(f, eye);
  v.m[15] = 1;
  return v;
}

void SceneBuilder::Build(const Engine& engine, Vec2 screen, SceneDrawList& out, std::vector<const Canvas*>& canvases) {
  out.Clear();
  canvases.clear();
  particles_.clear();
  out_ = &out;
  canvases_ = &canvases;
  lighting_ = nullptr;

  // The view is the portrait frame the UI uses. On a screen taller than that (a phone of 9:19.5)
  // it reaches the top and bottom edges, framed as the portrait part would be, with more sky
  // and ground: bars of sky colour under a fight look like a fault. Beside it, on wider
  // screens, bars of sky it is.
  const UiRect area = Canvas::AreaFor(screen, kReferenceCanvasSize);
  const bool taller = area.Height() < screen.y - 0.5f;
  out.viewport.x = static_cast<int>(std::lround(area.xMin));
  out.viewport.y = taller ? 0 : static_cast<int>(std::lround(area.yMin));
  out.viewport.width = static_cast<int>(std::lround(area.xMax)) - out.viewport.x;
  out.viewport.height = taller ? static_cast<int>(screen.y) : static_cast<int>(std::lround(area.yMax)) - out.viewport.y;

  const Camera* camera = Camera::Main(engine);
  if (camera && out.viewport.width > 0 && out.viewport.height > 0) {
    const Node* cn = camera->GetNode();
    const Quat rotation = cn->Rotation();
    out.hasCamera = true;
    right_ = rotation * Vec3::Right();
    up_ = rotation * Vec3::Up();
    forward_ = rotation * Vec3::Forward();
    const Vec2 shake = camera->shake;
    out.eye = cn->Position() + (std::isfinite(shake.x + shake.y) ? right_ * shake.x + up_ * shake.y : Vec3{});
    out.view = ViewFrom(out.eye, rotation);
    out.projection = camera->Projection(area.Width() / area.Height());
    if (taller) {
      const float share = area.Height() / screen.y;
      for (int c = 0; c < 4; ++c) out.projection.m[c * 4 + 1] *= share;
    }
    out.viewProjection = out.projection * out.view;
    out.skyTop = camera->SkyTop();
    out.skyBottom = camera->SkyBottom();
  }

  const Node* root = engine.Root();
  if (root && root->ActiveSelf()) Visit(*root, Mat4{});
  UseLighting(lighting_);

  if (!out.hasCamera) return;
  // Solid meshes near to far spare the fill rate; see-through ones go far to near over them.
  std::sort(out.opaque.begin(), out.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
  std::sort(out.transparent.begin(), out.transparent.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
  for (bool additive : {false, true}) {
    const uint32_t first = static_cast<uint32_t>(out.particles.size() / 4);
    for (const PendingParticles& p : particles_)
      if ((p.look && p.look->additive) == additive) AddParticles(*p.system, p.look, p.world);
    const uint32_t count = static_cast<uint32_t>(out.particles.size() / 4) - first;
    if (count) out.particleBatches.push_back({additive, first, count});
  }
}

void SceneBuilder::Visit(const Node& node, const Mat4& parentWorld) {
  const Mat4 world = parentWorld * Mat4::TRS(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
  for (size_t i = 0, n = node.ComponentCount(); i < n; ++i) {
    const Component* c = node.ComponentAt(i);
    if (!c->Enabled()) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
      if (out_->hasCamera) AddMesh(*mesh, world);
    } else if (const auto* canvas = dynamic_cast<const Canvas*>(c)) {
      // UI lives in its own pass; its subtree holds no meshes, only perhaps more canvases.
      if (canvas->IsActiveAndEnabled()) canvases_->push_back(canvas);
      for (size_t k = 0; k < node.ChildCount(); ++k) FindCanvases(*node.Child(k));
      return;
    } else if (const auto* system = dynamic_cast<const ParticleSystem*>(c)) {
      if (out_->hasCamera && system->ParticleCount() > 0) particles_.push_back({system, node.GetComponent<ParticleLook>(), world});
    } else if (const auto* shadow = dynamic_cast<const BlobShadow*>(c)) {
      if (out_->hasCamera) AddShadow(*shadow, world);
    } else if (const auto* lighting = dynamic_cast<const Lighting*>(c)) {
      if (!lighting_) lighting_ = lighting;
    }
  }
  for (size_t k = 0, n = node.ChildCount(); k < n; ++k) {
    const Node& child = *node.Child(k);
    if (child.ActiveSelf()) Visit(child, world);
  }
}

void SceneBuilder::FindCanvases(const Node& node) {
  if (!node.ActiveSelf()) return;
  for (size_t i = 0, n = node.ComponentCount(); i < n; ++i)
    if (const auto* canvas = dynamic_cast<const Canvas*>(node.ComponentAt(i)); canvas && canvas->IsActiveAndEnabled())
      canvases_->push_back(canvas);
  for (size_t k = 0; k < node.ChildCount(); ++k) FindCanvases(*node.Child(k));
}

void SceneBuilder::AddMesh(const MeshRenderer& mesh, const Mat4& world) {
  if (!(mesh.color.a > 0)) return;
  MeshDraw d;
  if (!NormalMatrix(world, d.normalMatrix, d.mirrored)) return;
  d.primitive = mesh.primitive;
  d.lit = mesh.lit;
  d.model = world;
  d.modelViewProjection = out_->viewProjection * world;
  const float flash = std::isfinite(mesh.flash) ? std::clamp(mesh.flash, 0.0f, 1.0f) : 0.0f;
  d.color = flash > 0 ? Lerp(mesh.color, Color{mesh.flashColor.r, mesh.flashColor.g, mesh.flashColor.b, mesh.color.a}, flash * 0.6f)
                      : mesh.color;
  d.rim = Scaled(mesh.rimColor, std::clamp(mesh.rimLight, 0.0f, 1.0f));
  if (flash > 0) d.rim = {std::max(d.rim.r, mesh.flashColor.r * flash), std::max(d.rim.g, mesh.flashColor.g * flash),
                          std::max(d.rim.b, mesh.flashColor.b * flash), d.rim.a};
  d.depth = Dot(Translation(world) - out_->eye, forward_);
  (mesh.color.a < 1 ? out_->transparent : out_->opaque).push_back(d);
}

void SceneBuilder::AddShadow(const BlobShadow& shadow, const Mat4& world) {
  const Node* follow = shadow.follow.Get();
  const Vec3 at = follow ? follow->Position() : Translation(world);
  const float height = std::max(0.0f, Translation(world).y - shadow.groundHeight);
  const float rise = shadow.fadeHeight > 0 ? std::clamp(height / shadow.fadeHeight, 0.0f, 1.0f) : 0.0f;
  const float alpha = std::clamp(shadow.opacity, 0.0f, 1.0f) * (1 - rise);
  const float r = std::max(0.0f, shadow.radius) * (1 - 0.6f * rise);
  if (!(alpha > 0.001f) || !(r > 0) || !std::isfinite(at.x) || !std::isfinite(at.z)) return;
  // A hair above the ground, and drawn with a depth offset, so it never flickers into it.
  const float y = shadow.groundHeight + 0.005f;
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (auto& c : corners) out_->shadows.push_back({at.x + c[0] * r, y, at.z + c[1] * r, c[0], c[1], alpha});
}

void SceneBuilder::AddParticles(const ParticleSystem& system, const ParticleLook* look, const Mat4& world) {
  const bool local = !system.Settings().worldSpace;
  const ParticleShape shape = look ? look->shape : ParticleShape::SoftDot;
  const int cell = shape == ParticleShape::Star ? kStarCell : shape == ParticleShape::Spark ? kSparkCell : kDotCell;
  const float u0 = cell / kCells, u1 = (cell + 1) / kCells;
  for (const Particle& p : system.Particles()) {
    const Vec3 c = local ? world.MultiplyPoint(p.position) : p.position;
    const float h = p.size * 0.5f;
    if (!(h > 0) || !std::isfinite(c.x + c.y + c.z)) continue;
    Vec3 a = right_ * h, b = up_ * h;
    if (shape == ParticleShape::Spark) {
      // A streak along the motion as the camera sees it.
      Vec3 v = local ? world.MultiplyPoint(p.velocity) - world.MultiplyPoint({}) : p.velocity;
      v = v - forward_ * Dot(v, forward_);
      const Vec3 along = v.Length() > 1e-4f ? v.Normalized() : up_;
      b = along * (h * 3);
      a = Cross(along, forward_).Normalized() * (h * 0.5f);
    }
    ParticleVertex q[4];
    const Vec3 corners[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
    const float uv[4][2] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
    for (int k = 0; k < 4; ++k) {
      q[k] = {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1], {ChannelByte(p.color.r), ChannelByte(p.color.g), ChannelByte(p.color.b), ChannelByte(p.color.a)}};
      out_->particles.push_back(q[k]);
    }
  }
}

void SceneBuilder::UseLighting(const Lighting* lighting) {
  // Made once: a component is not free to make (it carries its life for handles).
  static const Lighting defaults;
  const Lighting& l = lighting ? *lighting : defaults;
  SceneLight& s = out_->light;
  const Vec3 toward = -l.direction;
  s.towardLight = toward.Length() > 1e-6f ? toward.Normalized() : Vec3::Up();
  s.light = Scaled(l.lightColor, std::isfinite(l.intensity) ? std::max(0.0f, l.intensity) : 0.0f);
  s.ambientSky = l.ambientSky;
  s.ambientGround = l.ambientGround;
  s.fog = l.fogFromSky && out_->hasCamera ? out_->skyBottom : l.fogColor;
  s.fogStart = l.fogStart;
  s.fogEnd = l.fogEnd;
}

}  // namespace td
