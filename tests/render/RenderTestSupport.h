#pragma once
// What the renderer's tests share: the game's fonts (built into the program) and a frame
// builder over a scene of the test's own.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/graphics/PictureRegistry.h"
#include "render/FontLibrary.h"
#include "render/FrameBuilder.h"

namespace td::embedded {
void RegisterAll();
}

namespace td::rendertest {

inline std::unique_ptr<FontLibrary> GameFonts() {
  embedded::RegisterAll();
  std::string error;
  auto fonts = FontLibrary::Load(FontLibrary::GameFaces(), error);
  EXPECT_TRUE(fonts) << error;
  return fonts;
}

struct Scene {
  Engine engine;
  PictureRegistry pictures;
  FrameBuilder builder{GameFonts(), pictures};

  // A camera at the origin looking down +z, as a node of its own.
  Camera* AddCamera(Vec3 position = {}, Quat rotation = {}) {
    Node* n = engine.Root()->AddChild("Camera");
    n->SetPosition(position);
    n->SetRotation(rotation);
    return n->AddComponent<Camera>();
  }
  const FrameDrawList& Frame(int width = 1080, int height = 1920) {
    if (!engine.SceneStarted()) engine.StartScene();
    engine.GetInput().SetScreenSize({float(width), float(height)});
    return builder.Build(engine, width, height);
  }
};

}  // namespace td::rendertest
