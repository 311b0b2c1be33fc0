/*
 * Checks a camera's lens limits, its view and projection matrices, and which camera counts as the
 * main one. Main depends on an engine's started scene, on active nodes and enabled components, so
 * those tests change these and ask again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace td {
namespace {

TEST(CameraTest, FieldOfViewIsKeptToALens) {
  Camera cam;
  EXPECT_EQ(cam.GetFieldOfView(), 60);
  struct Case {
    float set, expect;
  };
  // One camera goes through all rows, so their order matters: NAN expects 179 because the row for
  // 500 left that value.
  for (Case c : {Case{35, 35}, Case{0, 1}, Case{-20, 1}, Case{179, 179}, Case{500, 179}, Case{NAN, 179}, Case{INFINITY, 179},
                 Case{42.5f, 42.5f}}) {
    cam.SetFieldOfView(c.set);  // a value that is no number leaves the last one
    EXPECT_EQ(cam.GetFieldOfView(), c.expect) << c.set;
  }

  cam.SetClipPlanes(0.5f, 100);
  cam.SetClipPlanes(10, 5);  // ignored: far before near
  cam.SetClipPlanes(0, 5);
  EXPECT_EQ(cam.NearClip(), 0.5f);
  EXPECT_EQ(cam.FarClip(), 100);

  // Built from the last accepted settings: 42.5 degrees from the final row and the planes 0.5 and
  // 100.
  Mat4 p = cam.Projection(0.5f);
  Mat4 expected = Mat4::Perspective(42.5f, 0.5f, 0.5f, 100);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(p.m[i], expected.m[i]);
}

TEST(CameraTest, MainIsTheFirstLiveCameraOfItsEngine) {
  for (int round = 0; round < 2; ++round) {  // a second engine after the first has gone
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Node* rig = engine.Root()->AddChild("rig");
    // Added before front, yet front becomes the main camera because its parent rig comes earlier
    // under the root.
    auto* back = engine.Root()->AddChild("back")->AddComponent<Camera>();
    auto* front = rig->AddChild("front")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), nullptr) << "not live before the scene starts";
    engine.StartScene();
    EXPECT_EQ(Camera::Main(engine), front);
    EXPECT_EQ(Camera::Main(), front);
    rig->SetActive(false);
    EXPECT_EQ(Camera::Main(), back);
    // Disables the component alone; its node stays active, and that is enough to rule the camera
    // out.
    back->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    rig->SetActive(true);
    EXPECT_EQ(Camera::Main(), front);
  }
  EXPECT_FALSE(Engine::HasCurrent());
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraTest, TwoEnginesAtOnceEachHaveTheirOwn) {
  auto a = std::make_unique<Engine>();
  auto* camA = a->Root()->AddChild("cam")->AddComponent<Camera>();
  a->StartScene();
  auto b = std::make_unique<Engine>();
  auto* camB = b->Root()->AddChild("cam")->AddComponent<Camera>();
  b->StartScene();
  // b is the newer engine, but asking for a by reference must still give a's camera.
  EXPECT_EQ(Camera::Main(*a), camA);
  EXPECT_EQ(Camera::Main(*b), camB);
  b.reset();
  EXPECT_EQ(Camera::Main(*a), camA);
}

TEST(CameraTest, ViewPutsTheCameraAtTheOriginLookingAlongItsForward) {
  Engine engine;
  Node* n = engine.Root()->AddChild("cam");
  auto* cam = n->AddComponent<Camera>();
  n->SetPosition({3, 4, 5});
  n->SetRotation(Quat::AngleAxis(90, Vec3::Up()));  // looking along +x
  Mat4 view = cam->View();
  Vec3 eye = view.MultiplyPoint({3, 4, 5});
  EXPECT_NEAR(eye.Length(), 0, 1e-4f);
  // Ten units from the eye along +x, the direction the camera faces, so x and y must vanish in
  // view space.
  Vec3 ahead = view.MultiplyPoint({13, 4, 5});
  EXPECT_NEAR(ahead.x, 0, 1e-4f);
  EXPECT_NEAR(ahead.y, 0, 1e-4f);
  // Only the distance is checked; the sign of z for points ahead is left open.
  EXPECT_NEAR(std::fabs(ahead.z), 10, 1e-4f);
}

}  // namespace
}  // namespace td
