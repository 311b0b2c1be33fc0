/*
 * Steps a pulsing node through whole frames and reads its size from the x scale. With a scale of
 * 1.5 and a freq of 0.5, it grows for half a second and shrinks for the next half, so a full pulse
 * takes one second.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "services/DG_Pulsate.h"

namespace td {
namespace {

class PulsateTest : public ::testing::Test {
 protected:
  PulsateTest() {
    node = engine.Root()->AddChild("Start");
    pulse = node->AddComponent<DG_Pulsate>();
    pulse->scale = 1.5f;
    pulse->freq = 0.5f;
    engine.StartScene();
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.RunFrame(1.0 / 60);
  }
  float Size() const { return node->LocalScale().x; }

  Engine engine;
  Node* node = nullptr;
  DG_Pulsate* pulse = nullptr;
};

TEST_F(PulsateTest, GrowsToItsScaleAndBackEveryTwoHalfPulses) {
  Seconds(0.5);
  EXPECT_NEAR(Size(), 1.5f, 1e-3);
  EXPECT_EQ(node->LocalScale(), (Vec3{Size(), Size(), Size()})) << "all three axes alike";
  Seconds(0.5);
  EXPECT_NEAR(Size(), 1.0f, 1e-3);
  Seconds(0.25);
  EXPECT_GT(Size(), 1.0f);
  EXPECT_LT(Size(), 1.5f);
  // The steps add up to 11.5 seconds: eleven full pulses and the growing half of another, so the
  // node is at its largest.
  Seconds(10.25);
  EXPECT_NEAR(Size(), 1.5f, 1e-3) << "it never stops";
}

TEST_F(PulsateTest, StoppedMidPulseItStaysThereAndPulsesFromThereWhenBack) {
  Seconds(0.2);
  node->SetActive(false);
  const float stopped = Size();
  EXPECT_GT(stopped, 1.0f);
  EXPECT_LT(stopped, 1.5f);
  Seconds(1);
  EXPECT_EQ(Size(), stopped);

  node->SetActive(true);
  // The new growth takes its full half second even though it starts from a size above 1.
  Seconds(0.5);
  EXPECT_NEAR(Size(), 1.5f, 1e-3);
  Seconds(0.5);
  EXPECT_NEAR(Size(), stopped, 1e-3) << "the new pulse turns back at the size it started from";
}

TEST_F(PulsateTest, TheGameClockStopsIt) {
  Seconds(0.2);
  const float at = Size();
  // Frames still run here, but they carry no game time, so the size must not change at all.
  engine.Clock().timeScale = 0;
  Seconds(1);
  EXPECT_EQ(Size(), at);
}

}  // namespace
}  // namespace td
