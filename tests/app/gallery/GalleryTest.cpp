/*
 * Builds the gallery scene in a plain Engine, starts it, then steers it through a Driver's text
 * commands, whose replies are parsed as JSON. The log listener is in place before the scene is
 * built, so a complaint from building, starting or a later command lands in problems, which is
 * judged last. The 30 frames run before the particles are counted, so the systems have had time to
 * emit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/Driver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/PictureRegistry.h"
#include "app/gallery/Gallery.h"

namespace td {
namespace {

// The gallery runs headless as it does in a window: it builds without complaint, shows every
// primitive, and its controls answer the driver.
TEST(GalleryTest, ShowsEveryPrimitiveAndAnswersTheDriver) {
  Engine engine;
  std::vector<std::string> problems;
  engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t != LogType::Log) problems.push_back(m);
  });
  BuildGalleryScene(engine);
  engine.StartScene();
  Driver driver(engine);
  EXPECT_TRUE(nlohmann::json::parse(driver.Handle("frames 30"))["ok"]);

  // Indexed by the primitive's numeric value, so those values must lie between 0 and
  // kPrimitiveTypeCount - 1.
  bool shown[kPrimitiveTypeCount] = {};
  for (MeshRenderer* m : engine.Root()->GetComponentsInChildren<MeshRenderer>()) shown[static_cast<int>(m->primitive)] = true;
  for (int t = 0; t < kPrimitiveTypeCount; ++t) EXPECT_TRUE(shown[t]) << "primitive " << t;
  size_t particles = 0;
  for (ParticleSystem* p : engine.Root()->GetComponentsInChildren<ParticleSystem>()) particles += p->ParticleCount();
  EXPECT_GT(particles, 0u);
  EXPECT_NE(PictureRegistry::Shared().Find("gallery/flag"), nullptr);

  const nlohmann::json state = nlohmann::json::parse(driver.Handle("state"));
  EXPECT_FALSE(state["controls"]["Gallery.disabledBtn"]["interactable"]);
  EXPECT_TRUE(nlohmann::json::parse(driver.Handle("click Gallery.primaryBtn"))["ok"]);
  EXPECT_FALSE(nlohmann::json::parse(driver.Handle("click Gallery.disabledBtn"))["ok"]);
  EXPECT_TRUE(nlohmann::json::parse(driver.Handle("toggle Gallery.soundTgl on"))["ok"]);
  EXPECT_TRUE(nlohmann::json::parse(driver.Handle("submit Gallery.field -40"))["ok"]);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace td
