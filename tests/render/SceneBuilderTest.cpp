/*
 * Builds small 3D scenes and inspects the draw list a frame makes of them: which meshes are drawn
 * and in what order, their matrices, the viewport, particles, blob shadows and light. Frame starts
 * the scene if needed and builds the list without advancing time, so a test can change nodes or
 * components and call Frame again to see the effect. Matrices are column-major, with the
 * translation in elements 12 to 14.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleLook.h"
#include "platform/graphics/ParticleSystem.h"

namespace td {
namespace {

using rendertest::Scene;

// Multiplies by the matrix and divides by w, which turns clip space into device coordinates, -1 to
// 1 across the view. The point needs a w other than 0, so it must not lie level with the camera.
Vec3 Project(const Mat4& m, Vec3 p) {
  const float x = m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12];
  const float y = m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13];
  const float z = m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14];
  const float w = m.m[3] * p.x + m.m[7] * p.y + m.m[11] * p.z + m.m[15];
  return {x / w, y / w, z / w};
}

MeshRenderer* AddMesh(Node* parent, const char* name, Vec3 position, Color colour = Color::White()) {
  Node* n = parent->AddChild(name);
  n->SetLocalPosition(position);
  return n->AddComponent<MeshRenderer>(PrimitiveType::Box, colour);
}

TEST(SceneBuilderTest, DrawsOnlyMeshesActiveInTheHierarchyAndEnabled) {
  Scene s;
  s.AddCamera({0, 0, -10});
  Node* root = s.engine.Root();
  AddMesh(root, "a", {});
  Node* group = root->AddChild("group");
  MeshRenderer* inGroup = AddMesh(group, "b", {});
  MeshRenderer* off = AddMesh(root, "c", {});
  off->SetEnabled(false);
  // a and b are drawn, c is switched off. A mesh needs its own node, the nodes above it and the
  // component itself to be on.
  EXPECT_EQ(s.Frame().scene.opaque.size(), 2u);
  group->SetActive(false);
  EXPECT_EQ(s.Frame().scene.opaque.size(), 1u);
  group->SetActive(true);
  inGroup->GetNode()->SetActive(false);
  EXPECT_EQ(s.Frame().scene.opaque.size(), 1u);
  inGroup->GetNode()->SetActive(true);
  off->SetEnabled(true);
  EXPECT_EQ(s.Frame().scene.opaque.size(), 3u);
  // Invisible ones cost nothing.
  off->color.a = 0;
  EXPECT_EQ(s.Frame().scene.opaque.size(), 2u);
}

TEST(SceneBuilderTest, MatricesFollowTheHierarchy) {
  Scene s;
  s.AddCamera({0, 1, -10});
  Node* parent = s.engine.Root()->AddChild("parent");
  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalEulerAngles({10, 40, 0});
  parent->SetLocalScale({2, 0.5f, 1});
  MeshRenderer* mesh = AddMesh(parent, "child", {0.5f, 0, 1});
  mesh->GetNode()->SetLocalEulerAngles({0, 0, 30});
  const FrameDrawList& f = s.Frame();
  ASSERT_EQ(f.scene.opaque.size(), 1u);
  const MeshDraw& d = f.scene.opaque[0];
  const Mat4 expected = mesh->GetNode()->LocalToWorld();
  const Mat4 mvp = f.scene.viewProjection * expected;
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(d.model.m[i], expected.m[i], 1e-4f) << i;
    EXPECT_NEAR(d.modelViewProjection.m[i], mvp.m[i], 1e-4f) << i;
  }
  // Normals stay square to the surface under the uneven scale.
  const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 1}}, {{0, 1, 0}, {1, 0, -1}}, {{1, 1, 0}, {1, -1, 0.5f}}};
  // Each pair is perpendicular in the mesh's own space. Under uneven scale the model matrix would
  // tilt a normal off the surface, so normals have a 3 x 3 matrix of their own, also column-major.
  for (const auto& p : pairs) {
    const Vec3 n = p[0], t = p[1];
    ASSERT_NEAR(Dot(n, t), 0, 1e-6f);
    const float* m = d.normalMatrix;
    const Vec3 worldNormal{m[0] * n.x + m[3] * n.y + m[6] * n.z, m[1] * n.x + m[4] * n.y + m[7] * n.z, m[2] * n.x + m[5] * n.y + m[8] * n.z};
    // Subtracting the moved origin cancels the translation, which a direction must not pick up.
    const Vec3 worldTangent = expected.MultiplyPoint(t) - expected.MultiplyPoint({});
    EXPECT_NEAR(Dot(worldNormal.Normalized(), worldTangent.Normalized()), 0, 1e-4f);
  }
  EXPECT_FALSE(d.mirrored);
  // One negative axis makes the determinant negative, -2 x 0.5 x 1 = -1, and so reverses the
  // winding of the triangles.
  parent->SetLocalScale({-2, 0.5f, 1});
  EXPECT_TRUE(s.Frame().scene.opaque[0].mirrored);
  // A zero scale squashes the mesh flat and leaves a matrix with no inverse; no draw is expected
  // for it.
  parent->SetLocalScale({0, 1, 1});
  EXPECT_TRUE(s.Frame().scene.opaque.empty());
}

TEST(SceneBuilderTest, TheCameraShowsItsRightOnTheRightAndItsUpAbove) {
  Scene s;
  Camera* camera = s.AddCamera({3, 1, -2});
  camera->GetNode()->LookAt({-4, 0, 5});
  const Node* eye = camera->GetNode();
  // The three meshes lie in one plane 10 ahead of the camera, so only their offset of 2 to the
  // right or up can move them off the view's centre.
  const Vec3 ahead = eye->Position() + eye->Forward() * 10;
  MeshRenderer* right = AddMesh(s.engine.Root(), "right", ahead + eye->Right() * 2);
  MeshRenderer* up = AddMesh(s.engine.Root(), "up", ahead + eye->Up() * 2);
  AddMesh(s.engine.Root(), "centre", ahead);
  const FrameDrawList& f = s.Frame();
  ASSERT_EQ(f.scene.opaque.size(), 3u);
  for (const MeshDraw& d : f.scene.opaque) {
    const Vec3 at = Project(d.modelViewProjection, {});
    const Vec3 world = d.model.MultiplyPoint({});
    // Solid draws are sorted by distance, not by creation, so each one is recognised by its world
    // position.
    if (Distance(world, right->GetNode()->Position()) < 1e-3f) {
      EXPECT_GT(at.x, 0.05f);
      EXPECT_NEAR(at.y, 0, 1e-4f);
    } else if (Distance(world, up->GetNode()->Position()) < 1e-3f) {
      EXPECT_GT(at.y, 0.05f);
      EXPECT_NEAR(at.x, 0, 1e-4f);
    } else {
      EXPECT_NEAR(at.x, 0, 1e-4f);
      EXPECT_NEAR(at.y, 0, 1e-4f);
    }
    EXPECT_GT(at.z, -1);
    EXPECT_LT(at.z, 1);
  }
}

TEST(SceneBuilderTest, TheViewIsThePortraitPartOfTheScreen) {
  const struct {
    int width, height;
    ScreenRect viewport;
  } cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},
      {540, 960, {0, 0, 540, 960}},
      {1920, 1080, {656, 0, 608, 1080}},   // bars left and right
      {1000, 3000, {0, 0, 1000, 3000}},    // taller: the view reaches the top and bottom
  };
  // The view is at most 9:16 of the height wide: for 1920 x 1080 that is 607.5, rounded to 608,
  // which leaves (1920 - 608) / 2 = 656 on each side.
  for (const auto& c : cases) {
    Scene s;
    s.AddCamera();
    const ScreenRect& v = s.Frame(c.width, c.height).scene.viewport;
    EXPECT_EQ(v, c.viewport) << c.width << "x" << c.height << ": " << v.x << "," << v.y << " " << v.width << "x" << v.height;
  }
}

TEST(SceneBuilderTest, ATallerScreenShowsMoreSkyAndGroundButFramesTheFightTheSame) {
  // Where a point lands, in screen pixels, on a portrait screen of the reference shape and on a
  // taller one of the same width: the same place inside the portrait part.
  auto screenY = [](int height, Vec3 point) {
    Scene s;
    s.AddCamera({0, 1, -10});
    Node* n = s.engine.Root()->AddChild("mark");
    n->SetPosition(point);
    n->AddComponent<MeshRenderer>();
    const FrameDrawList& f = s.Frame(1080, height);
    const Vec3 ndc = Project(f.scene.opaque[0].modelViewProjection, {});
    const ScreenRect& v = f.scene.viewport;
    // Device y points up and screen y down, hence 1 - ndc.y: device (0, 0) on a 1080 x 1920 screen
    // lands on (540, 960).
    return Vec2{v.x + (ndc.x + 1) / 2 * v.width, v.y + (1 - ndc.y) / 2 * v.height};
  };
  for (Vec3 p : {Vec3{0, 1, 0}, Vec3{2, 3, 5}, Vec3{-3, -1, 2}}) {
    const Vec2 portrait = screenY(1920, p), tall = screenY(2340, p);
    EXPECT_NEAR(tall.x, portrait.x, 0.01f);
    // The extra 420 rows are shared evenly above and below, so points move down by 210 pixels and
    // the scale stays the same.
    EXPECT_NEAR(tall.y, portrait.y + (2340 - 1920) / 2.0f, 0.01f);
  }
}

TEST(SceneBuilderTest, WithoutACameraOnlyTheClearColourShows) {
  Scene s;
  AddMesh(s.engine.Root(), "box", {});
  const FrameDrawList& f = s.Frame();
  EXPECT_FALSE(f.scene.hasCamera);
  EXPECT_TRUE(f.scene.opaque.empty());
  EXPECT_EQ(f.clear, SceneBuilder::kNoCameraColor);
  Camera* camera = s.AddCamera({0, 0, -5});
  camera->SetSkyColors(Color::Hex(0x112233), Color::Hex(0x445566));
  EXPECT_EQ(s.Frame().clear, Color::Hex(0x445566));
  EXPECT_EQ(s.Frame().scene.opaque.size(), 1u);
  camera->SetEnabled(false);
  EXPECT_FALSE(s.Frame().scene.hasCamera);
}

TEST(SceneBuilderTest, SolidMeshesGoNearToFarAndSeeThroughOnesFarToNear) {
  Scene s;
  s.AddCamera();
  // The depths are out of order, so neither list can pass by keeping the order of creation.
  for (float z : {5.0f, 15.0f, 10.0f}) {
    AddMesh(s.engine.Root(), "solid", {0, 0, z});
    AddMesh(s.engine.Root(), "glass", {0, 0, z}, Color{1, 1, 1, 0.5f});
  }
  const FrameDrawList& f = s.Frame();
  ASSERT_EQ(f.scene.opaque.size(), 3u);
  ASSERT_EQ(f.scene.transparent.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Element 14 is the z of the position: 5, 10, 15 for the solid ones and 15, 10, 5 for the
    // others, since blending needs what lies behind to be drawn first.
    EXPECT_FLOAT_EQ(f.scene.opaque[i].model.m[14], 5.0f * (i + 1));
    EXPECT_FLOAT_EQ(f.scene.transparent[i].model.m[14], 5.0f * (3 - i));
  }
}

TEST(SceneBuilderTest, ParticlesAreQuadsFacingTheCameraInTheirColours) {
  Scene s;
  Camera* camera = s.AddCamera({0, 2, 0}, Quat::Euler({20, 30, 0}));
  Node* n = s.engine.Root()->AddChild("burst");
  n->SetPosition(camera->GetNode()->Forward() * 10);
  ParticleSettings settings;
  settings.burstCount = 6;
  settings.rateOverTime = 0;
  settings.startColor = Color{1, 0.5f, 0.25f, 1};
  settings.startSize = 0.4f;
  auto* dots = n->AddComponent<ParticleSystem>(settings);
  Node* m = s.engine.Root()->AddChild("sparks");
  m->SetPosition({1, 0, 8});
  // settings is reused, so sparks keep the size and colour of dots but hold positions local to
  // their node.
  settings.worldSpace = false;
  settings.burstCount = 3;
  auto* sparks = m->AddComponent<ParticleSystem>(settings);
  m->AddComponent<ParticleLook>()->additive = true;
  // Started by hand because Play and the step of time have to come before Frame, which would
  // otherwise start the scene.
  s.engine.StartScene();
  dots->Play();
  sparks->Play();
  s.engine.RunFrame(0.1);
  const FrameDrawList& f = s.Frame();
  // Four corners for each of 6 + 3 = 9 quads; both systems share one vertex list, and the batches
  // divide it.
  ASSERT_EQ(f.scene.particles.size(), 4u * 9);
  ASSERT_EQ(f.scene.particleBatches.size(), 2u);
  EXPECT_FALSE(f.scene.particleBatches[0].additive);
  EXPECT_EQ(f.scene.particleBatches[0].quadCount, 6u);
  EXPECT_TRUE(f.scene.particleBatches[1].additive);
  EXPECT_EQ(f.scene.particleBatches[1].quadCount, 3u);
  const Vec3 forward = camera->GetNode()->Forward();
  auto corner = [&](size_t q, int k) {
    const ParticleVertex& v = f.scene.particles[q * 4 + k];
    return Vec3{v.x, v.y, v.z};
  };
  for (size_t q = 0; q < 9; ++q) {
    const Particle& p = q < 6 ? dots->Particles()[q] : sparks->Particles()[q - 6];
    const Vec3 centre = (corner(q, 0) + corner(q, 1) + corner(q, 2) + corner(q, 3)) / 4;
    const Vec3 expected = q < 6 ? p.position : m->LocalToWorld().MultiplyPoint(p.position);
    EXPECT_NEAR(Distance(centre, expected), 0, 1e-4f) << q;
    // An edge at right angles to the view direction has no depth, and two such edges make the quad
    // face the camera.
    EXPECT_NEAR(Dot(corner(q, 1) - corner(q, 0), forward), 0, 1e-4f) << q;
    EXPECT_NEAR(Dot(corner(q, 3) - corner(q, 0), forward), 0, 1e-4f) << q;
    EXPECT_NEAR(Distance(corner(q, 1), corner(q, 0)), p.size, 1e-4f) << q;
    const ParticleVertex& v = f.scene.particles[q * 4];
    EXPECT_EQ(v.rgba[0], 255);
    // 0.5 x 255 = 127.5 and 0.25 x 255 = 63.75; the tolerance of 1 allows rounding either way.
    EXPECT_NEAR(v.rgba[1], 128, 1);
    EXPECT_NEAR(v.rgba[2], 64, 1);
  }
}

TEST(SceneBuilderTest, BlobShadowsLieUnderTheFigureAndFadeAsItRises) {
  Scene s;
  s.AddCamera({0, 5, -10});
  Node* figure = s.engine.Root()->AddChild("figure");
  figure->SetPosition({2, 0, 3});
  Node* pelvis = figure->AddChild("pelvis");
  pelvis->SetLocalPosition({0.3f, 1, 0});
  auto* shadow = figure->AddComponent<BlobShadow>();
  shadow->radius = 0.5f;
  shadow->opacity = 0.4f;
  shadow->fadeHeight = 3;
  shadow->follow = pelvis;
  const struct {
    float height, alpha, radius;
  } cases[] = {{0, 0.4f, 0.5f}, {1.5f, 0.2f, 0.35f}, {3, 0, 0}, {-1, 0.4f, 0.5f}};
  // Halfway to fadeHeight the opacity is halved, 0.4 x (1 - 1.5 / 3) = 0.2, and the radius is down
  // to 70 per cent, 0.35. At 3 nothing is drawn, and below the ground the shadow keeps its full
  // strength and size.
  for (const auto& c : cases) {
    figure->SetPosition({2, c.height, 3});
    const FrameDrawList& f = s.Frame();
    if (c.alpha == 0) {
      EXPECT_TRUE(f.scene.shadows.empty()) << c.height;
      continue;
    }
    ASSERT_EQ(f.scene.shadows.size(), 4u) << c.height;
    for (const ShadowVertex& v : f.scene.shadows) {
      EXPECT_NEAR(v.alpha, c.alpha, 1e-5f) << c.height;
      // The quad is centred under the pelvis, at x 2 + 0.3 = 2.3, not under the figure, and its
      // corners lie one radius away on each axis.
      EXPECT_NEAR(std::fabs(v.x - 2.3f), c.radius, 1e-4f) << c.height;
      EXPECT_NEAR(std::fabs(v.z - 3), c.radius, 1e-4f) << c.height;
      EXPECT_NEAR(v.y, 0, 0.01f) << c.height;
    }
  }
}

TEST(SceneBuilderTest, TheFirstLightingInTheHierarchyLightsTheScene) {
  Scene s;
  Camera* camera = s.AddCamera();
  camera->SetSkyColors(Color::Hex(0x102030), Color::Hex(0x405060));
  const Lighting defaults;
  const SceneLight none = s.Frame().scene.light;
  EXPECT_NEAR(none.light.r, defaults.lightColor.r * defaults.intensity, 1e-5f);
  EXPECT_EQ(none.fog, Color::Hex(0x405060));  // the horizon's colour

  Node* group = s.engine.Root()->AddChild("group");
  auto* first = group->AddChild("first")->AddComponent<Lighting>();
  first->intensity = 0.5f;
  // The light travels straight down with length 2, so towardLight must come out reversed and of
  // unit length, (0, 1, 0).
  first->direction = {0, -2, 0};
  first->fogFromSky = false;
  first->fogColor = Color::Hex(0xABCDEF);
  s.engine.Root()->AddChild("second")->AddComponent<Lighting>()->intensity = 0.9f;
  const SceneLight l = s.Frame().scene.light;
  EXPECT_NEAR(l.light.g, first->lightColor.g * 0.5f, 1e-5f);
  EXPECT_NEAR(l.towardLight.y, 1, 1e-5f);
  EXPECT_EQ(l.fog, Color::Hex(0xABCDEF));
  group->SetActive(false);
  // With the group hidden, second is the first active Lighting, so the light is the default colour
  // at its intensity of 0.9.
  EXPECT_NEAR(s.Frame().scene.light.light.g, defaults.lightColor.g * 0.9f, 1e-5f);
}

}  // namespace
}  // namespace td
