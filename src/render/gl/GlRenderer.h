#pragma once
// Draws a FrameDrawList with OpenGL ES 2 (WebGL 1 in the browser): the sky, the meshes, blob
// shadows and particles in the letterboxed 3D view, then the UI batches over the whole screen.
// Every primitive's mesh is uploaded once and shared by all the nodes that show it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES2/gl2.h>

#include "platform/graphics/MeshRenderer.h"
#include "render/DrawList.h"
#include "render/gl/GlProgram.h"

namespace td {

class GlyphAtlas;

struct GlFrameStats {
  int drawCalls = 0;
  long long triangles = 0;
};

class GlRenderer {
 public:
  // Quads per draw call: 16-bit indices reach 65,536 vertices.
  static constexpr int kMaxQuadsPerDraw = 16384;

  GlRenderer() = default;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Needs a current context. Init makes the buffers and textures and starts the shaders'
  // compiling; false, with the reason in error, when GL refuses them. FinishPrograms waits for the
  // shaders, false with the reason when they fail: a driver that compiles them elsewhere (a
  // browser's GPU process) works on them meanwhile. Draw finishes them itself if need be.
  bool Init(std::string& error);
  bool FinishPrograms(std::string& error);
  void Draw(const FrameDrawList& frame, GlyphAtlas& atlas);
  const GlFrameStats& Stats() const { return stats_; }

 private:
  struct MeshRange {
    GLsizei count = 0;
    size_t offset = 0;  // bytes into the index buffer
  };
  struct PictureTexture {
    GLuint texture = 0;
    uint64_t version = 0;
    uint64_t usedFrame = 0;
  };

  void DrawSky(const FrameDrawList& frame);
  void DrawMeshes(const SceneDrawList& scene, const std::vector<MeshDraw>& draws);
  void DrawShadows(const SceneDrawList& scene);
  void DrawParticles(const SceneDrawList& scene);
  enum UiQuads { kGlyphQuads, kSolidQuads, kPictureQuads, kUiQuadKinds };
  struct UiShading {
    GlProgram program;
    GLint screen = -1, texelScale = -1, texture = -1;
  };
  static UiQuads KindOf(const UiDrawList& ui, const UiBatch& batch, uint32_t quad);
  void DrawUi(const FrameDrawList& frame, GlyphAtlas& atlas);
  // A driver may make a shader ready only when it first draws with it, and a software renderer
  // takes milliseconds to: the second frame drawn draws nothing with each of the UI's, so that the
  // first picture or text shown later does not pay for it. Not the first frame, which should reach
  // the screen as soon as it can.
  static constexpr uint64_t kUiWarmFrame = 2;
  void WarmUiShaders(const FrameDrawList& frame);
  void UploadAtlas(GlyphAtlas& atlas);
  GLuint PictureFor(const PictureRegistry::Entry& entry);
  void ForgetUnusedPictures();
  // Draws quads [first, first + count) of the bound vertex buffer in pieces the indices reach;
  // attributes(offset) points the attributes at the piece's first vertex.
  template <class Attributes>
  void DrawQuads(uint32_t first, uint32_t count, size_t stride, const Attributes& attributes);
  void EnableAttributes(int count);
  void Viewport(const ScreenRect& r, int framebufferHeight, bool scissor);

  GlProgram meshProgram_, skyProgram_, shadowProgram_, particleProgram_;
  struct {
    GLint mvp, model, normal, color, rim, lit, towardLight, light, ambientSky, ambientGround, eye, fogColor, fog;
  } mesh_{};
  struct {
    GLint top, bottom;
  } sky_{};
  GLint shadowViewProjection_ = -1, particleViewProjection_ = -1, particleShapes_ = -1, particleAdditive_ = -1;
  UiShading ui_[kUiQuadKinds];

  GLuint meshVertices_ = 0, meshIndices_ = 0, quadIndices_ = 0;
  GLuint skyVertices_ = 0, shadowVertices_ = 0, particleVertices_ = 0, uiVertices_ = 0;
  GLuint atlasTexture_ = 0, shapeTexture_ = 0;
  bool particlesDrawn_ = false, uiWarmed_ = false;
  enum class Programs : uint8_t { kStarted, kReady, kFailed } programs_ = Programs::kStarted;
  int atlasSize_ = 0;
  MeshRange ranges_[kPrimitiveTypeCount];
  std::unordered_map<uint32_t, PictureTexture> pictures_;
  std::vector<uint8_t> scratch_;
  int enabledAttributes_ = 0;
  uint64_t frame_ = 0;
  GlFrameStats stats_;
};

}  // namespace td
