/*
 * Turns a frame's draw list into OpenGL calls. Init builds the buffers that stay the same, the
 * primitive meshes and one shared quad index pattern, while Draw streams the other vertices anew
 * each frame. Draw goes from the sky through opaque meshes, shadows, transparent meshes and
 * particles to the UI. The passes share GL's global state (depth, blending, culling, bindings), so
 * each puts back what the next one counts on, and their order matters. Shadows, particles and UI
 * all go through DrawQuads, which needs their vertex buffer bound first.
 */
#include "render/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "render/GlyphAtlas.h"
#include "render/ParticleShapes.h"
#include "render/PrimitiveMesh.h"
#include "render/gl/GlShaders.h"

namespace td {

namespace {

// Pictures not drawn for this many frames give their texture back.
constexpr uint64_t kPictureKeepFrames = 600;

// With a buffer bound, GL reads the pointer argument of its attribute and index calls as a byte
// offset into that buffer.
const void* At(size_t offset) { return reinterpret_cast<const void*>(offset); }

// Leaves the new texture bound, which the callers use to upload straight after. The filters must
// be set because GL's default minifying filter wants mipmaps, and none are made here; clamping is
// what ES 2 demands of textures whose sides are not powers of two.
GLuint MakeTexture() {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// The UI's vertex layout, from the vertex at byte offset o of the bound buffer.
void PointUiAttributes(size_t o) {
  // Locations 0 to 6 follow the order of uiAttributes in Init; a change to one needs the same
  // change in the other. The two byte colours are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(o + offsetof(UiVertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(o + offsetof(UiVertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), At(o + offsetof(UiVertex, rgba)));
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(o + offsetof(UiVertex, localX)));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(o + offsetof(UiVertex, halfWidth)));
  glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(o + offsetof(UiVertex, fieldEdge)));
  glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), At(o + offsetof(UiVertex, outlineRgba)));
}

// Sends only red, green and blue. Where alpha matters, as for a mesh's colour, the caller uses
// glUniform4f instead.
void Uniform(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
void Uniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

// Needs the context still current. Names still zero are skipped, so a renderer that was never
// initialised makes no GL calls here.
GlRenderer::~GlRenderer() {
  const GLuint buffers[] = {meshVertices_, meshIndices_, quadIndices_, skyVertices_, shadowVertices_, particleVertices_, uiVertices_};
  for (GLuint b : buffers)
    if (b) glDeleteBuffers(1, &b);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (shapeTexture_) glDeleteTextures(1, &shapeTexture_);
  for (auto& [id, p] : pictures_) glDeleteTextures(1, &p.texture);
}

bool GlRenderer::Init(std::string& error) {
  using namespace shaders;
  meshProgram_.Start("mesh", kMeshVertex, {kMeshFragment}, {"aPosition", "aNormal"});
  skyProgram_.Start("sky", kSkyVertex, {kSkyFragment}, {"aPosition", "aHeight"});
  shadowProgram_.Start("shadow", kShadowVertex, {kShadowFragment}, {"aPosition", "aDisc", "aAlpha"});
  particleProgram_.Start("particle", kParticleVertex, {kParticleFragment}, {"aPosition", "aUv", "aColor"});
  // The order sets the attribute locations that PointUiAttributes fills. All three UI programs
  // share it, so DrawUi can switch between them without laying out the vertices differently.
  const std::initializer_list<const char*> uiAttributes = {"aPosition", "aUv", "aColor", "aLocal", "aShape", "aField", "aOutline"};
  ui_[kGlyphQuads].program.Start("UI glyph", kUiVertex, {kUiGlyphFragment}, uiAttributes);
  ui_[kSolidQuads].program.Start("UI shape", kUiVertex, {kUiShapeCoverage, kUiSolidFragment}, uiAttributes);
  ui_[kPictureQuads].program.Start("UI picture", kUiVertex, {kUiShapeCoverage, kUiPictureFragment}, uiAttributes);

  // Every primitive in one pair of buffers, each a range of indices.
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  // Each mesh counts its indices from zero, so they are shifted by the vertices already stored. If
  // the first mesh had 24 vertices and 36 indices, the second's index 0 would become 24 and its
  // range would start at byte 72. The sum must fit 16 bits, which limits all primitives together
  // to 65,536 vertices.
  for (int t = 0; t < kPrimitiveTypeCount; ++t) {
    MeshData mesh = BuildPrimitiveMesh(static_cast<PrimitiveType>(t));
    const auto base = static_cast<uint16_t>(vertices.size());
    // Taken before this mesh's indices are appended, while the size is still the place where they
    // will start.
    ranges_[t] = {static_cast<GLsizei>(mesh.indices.size()), indices.size() * sizeof(uint16_t)};
    vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (uint16_t i : mesh.indices) indices.push_back(static_cast<uint16_t>(base + i));
  }
  glGenBuffers(1, &meshVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &meshIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);

  // Two triangles for each quad of four vertices: quad 1 gets 4, 5, 6, 6, 7, 4. The last quad,
  // 16,383, starts at vertex 65,532 and ends at 65,535, the highest value a 16-bit index can hold.
  std::vector<uint16_t> quads(static_cast<size_t>(kMaxQuadsPerDraw) * 6);
  for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
    const uint16_t b = static_cast<uint16_t>(q * 4);
    const uint16_t pattern[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 3), b};
    std::copy(pattern, pattern + 6, quads.begin() + q * 6);
  }
  glGenBuffers(1, &quadIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(uint16_t)), quads.data(), GL_STATIC_DRAW);

  // Only the names are made here; the draw passes give these buffers their storage and contents.
  for (GLuint* b : {&skyVertices_, &shadowVertices_, &particleVertices_, &uiVertices_}) glGenBuffers(1, b);

  // Rows are packed without padding. GL's default of four-byte alignment would misread
  // one-byte-per-pixel rows whose width is not a multiple of four. The setting stays in force for
  // the later uploads of the atlas and pictures.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  atlasTexture_ = MakeTexture();
  shapeTexture_ = MakeTexture();
  const std::vector<uint8_t> shapes = ParticleShapes::Build();
  // Goes into shapeTexture_, the texture MakeTexture bound last. The atlas texture gets no storage
  // until UploadAtlas knows its size.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, ParticleShapes::kWidth, ParticleShapes::kHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE, shapes.data());
  // GL keeps an error until it is asked for, so one question at the end covers the calls above.
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL refused the renderer's buffers and textures (error " + std::to_string(e) + ")";
    return false;
  }
  return true;
}

// The work is done once. Later calls return the remembered outcome and leave error as it was, so a
// failure's reason is given only the first time.
bool GlRenderer::FinishPrograms(std::string& error) {
  if (programs_ != Programs::kStarted) return programs_ == Programs::kReady;
  // Set ahead of the work, so that the early return below leaves the failure on record.
  programs_ = Programs::kFailed;
  bool built = true;
  // Goes on after a failure, since Finish also releases each program's shaders. Only the first
  // failure's reason is kept.
  for (GlProgram* p : {&meshProgram_, &skyProgram_, &shadowProgram_, &particleProgram_, &ui_[kGlyphQuads].program,
                       &ui_[kSolidQuads].program, &ui_[kPictureQuads].program}) {
    std::string why;
    if (!p->Finish(why) && built) {
      built = false;
      error = why;
    }
  }
  if (!built) return false;
  const GlProgram& m = meshProgram_;
  // Filled by position: the names must stand in the order of the fields of mesh_. Locations exist
  // only after a successful link, hence after the loop above. A uniform the linker dropped gives
  // -1, which glUniform calls ignore.
  mesh_ = {m.Uniform("uModelViewProjection"), m.Uniform("uModel"), m.Uniform("uNormalMatrix"), m.Uniform("uColor"),
           m.Uniform("uRim"), m.Uniform("uLit"), m.Uniform("uTowardLight"), m.Uniform("uLight"), m.Uniform("uAmbientSky"),
           m.Uniform("uAmbientGround"), m.Uniform("uEye"), m.Uniform("uFogColor"), m.Uniform("uFog")};
  sky_ = {skyProgram_.Uniform("uTop"), skyProgram_.Uniform("uBottom")};
  shadowViewProjection_ = shadowProgram_.Uniform("uViewProjection");
  particleViewProjection_ = particleProgram_.Uniform("uViewProjection");
  particleShapes_ = particleProgram_.Uniform("uShapes");
  particleAdditive_ = particleProgram_.Uniform("uAdditive");
  for (UiShading& u : ui_) {
    u.screen = u.program.Uniform("uScreen");
    u.texelScale = u.program.Uniform("uTexelScale");
    u.texture = u.program.Uniform("uTexture");
  }
  programs_ = Programs::kReady;
  return true;
}

// Changes only the difference from the last pass, and always keeps locations 0 to count - 1 on.
// Going from 7 to 2 turns off 2 to 6; going from 2 to 3 turns on just 2. The count holds only as
// long as nothing else switches attribute arrays in this context.
void GlRenderer::EnableAttributes(int count) {
  for (int i = enabledAttributes_; i < count; ++i) glEnableVertexAttribArray(static_cast<GLuint>(i));
  for (int i = count; i < enabledAttributes_; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
  enabledAttributes_ = count;
}

void GlRenderer::Viewport(const ScreenRect& r, int framebufferHeight, bool scissor) {
  // ScreenRect counts y down from the top, GL up from the bottom. A rectangle at y 10, 100 high,
  // in a framebuffer of 600 starts at 600 - 10 - 100 = 490.
  const int y = framebufferHeight - r.y - r.height;
  if (scissor)
    glScissor(r.x, y, r.width, r.height);
  else
    glViewport(r.x, y, r.width, r.height);
}

// The index buffer always starts at vertex 0, and ES 2 has no base vertex for a draw call, so each
// piece moves the attribute pointers instead. 40,000 quads go out as 16,384, 16,384 and 7,232:
// three draw calls and 80,000 triangles. A count of zero draws nothing.
template <class Attributes>
void GlRenderer::DrawQuads(uint32_t first, uint32_t count, size_t stride, const Attributes& attributes) {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  while (count > 0) {
    const uint32_t n = count < uint32_t(kMaxQuadsPerDraw) ? count : uint32_t(kMaxQuadsPerDraw);
    // first counts quads, so it takes four vertices' worth of bytes for each one to reach the
    // piece's start.
    attributes(size_t(first) * 4 * stride);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += n * 2;
    first += n;
    count -= n;
  }
}

void GlRenderer::Draw(const FrameDrawList& frame, GlyphAtlas& atlas) {
  // A front end that did not finish the programs ahead has them finished now; with shaders that
  // failed there is nothing to draw with.
  std::string ignored;
  // A failed program ends the call before the frame is counted or the screen is cleared.
  if (!FinishPrograms(ignored)) return;
  ++frame_;
  stats_ = {};
  glViewport(0, 0, frame.width, frame.height);
  // Clearing obeys the scissor box and the depth mask, so both are opened before glClear.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(frame.clear.r, frame.clear.g, frame.clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.width < 1 || frame.height < 1) return;
  // Everything blends premultiplied; the framebuffer's alpha stays opaque.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const SceneDrawList& scene = frame.scene;
  if (scene.hasCamera) {
    // Comes before the viewport narrows to the 3D view, because the sky also fills the bars around
    // it. It is drawn without the depth test and so leaves the cleared depth untouched.
    DrawSky(frame);
    Viewport(scene.viewport, frame.height, false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Opaque meshes overwrite what is behind them and fill the depth buffer that the following
    // passes are tested against.
    glDisable(GL_BLEND);
    DrawMeshes(scene, scene.opaque);
    glEnable(GL_BLEND);
    // From here on the passes are hidden by opaque meshes but write no depth themselves, so
    // blended surfaces do not cut each other out; the order of drawing decides what lies over
    // what.
    glDepthMask(GL_FALSE);
    DrawShadows(scene);
    DrawMeshes(scene, scene.transparent);
    DrawParticles(scene);
    // Put back for the next frame's clear; the UI needs neither depth test nor culling and relies
    // on the order of its quads.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }
  glViewport(0, 0, frame.width, frame.height);
  // Set here as well because a frame without a camera skips the block above, where blending is
  // otherwise turned on.
  glEnable(GL_BLEND);
  DrawUi(frame, atlas);
  glDisable(GL_SCISSOR_TEST);
  // Runs after DrawUi, so pictures shown in this frame already carry its number and are kept.
  if (frame_ % kPictureKeepFrames == 0) ForgetUnusedPictures();
}

void GlRenderer::DrawSky(const FrameDrawList& frame) {
  const ScreenRect& v = frame.scene.viewport;
  // The gradient spans the 3D view; bars beyond it continue its end colours.
  const float top = v.height > 0 ? -float(v.y) / float(v.height) : 0;
  // With a view 400 high starting at y 100 in a frame of 600, top is -0.25 and bottom 1.25, and
  // the view itself runs from 0 to 1. A view of no height falls back to 0 and 1, which avoids
  // dividing by zero.
  const float bottom = v.height > 0 ? float(frame.height - v.y) / float(v.height) : 1;
  // Two triangles over all of clip space, each vertex being x, y and the gradient height.
  const float quad[] = {-1, 1, top, 1, 1, top, 1, -1, bottom, -1, 1, top, 1, -1, bottom, -1, -1, bottom};
  skyProgram_.Use();
  Uniform(sky_.top, frame.scene.skyTop);
  Uniform(sky_.bottom, frame.scene.skyBottom);
  glBindBuffer(GL_ARRAY_BUFFER, skyVertices_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
  EnableAttributes(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 3 * sizeof(float), At(0));
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 3 * sizeof(float), At(2 * sizeof(float)));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats_.drawCalls;
  stats_.triangles += 2;
}

// Called twice a frame, for opaque and for transparent meshes. The shadows drawn in between change
// the program, buffers and attributes, so all of them are set again here. Depth and blending are
// left as Draw set them.
void GlRenderer::DrawMeshes(const SceneDrawList& scene, const std::vector<MeshDraw>& draws) {
  if (draws.empty()) return;
  meshProgram_.Use();
  const SceneLight& l = scene.light;
  Uniform(mesh_.towardLight, l.towardLight);
  Uniform(mesh_.light, l.light);
  Uniform(mesh_.ambientSky, l.ambientSky);
  Uniform(mesh_.ambientGround, l.ambientGround);
  Uniform(mesh_.eye, scene.eye);
  Uniform(mesh_.fogColor, l.fog);
  // The second value is the reciprocal of the fog's length: fog from 20 to 70 sends 20 and 0.02.
  // An empty or reversed range sends zeros, so nothing is divided by zero.
  if (l.fogEnd > l.fogStart)
    glUniform2f(mesh_.fog, l.fogStart, 1.0f / (l.fogEnd - l.fogStart));
  else
    glUniform2f(mesh_.fog, 0, 0);
  glBindBuffer(GL_ARRAY_BUFFER, meshVertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
  EnableAttributes(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), At(offsetof(MeshVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), At(offsetof(MeshVertex, normal)));
  // The view turns the world's handedness over: outward faces wind clockwise on the screen,
  // unless the node mirrors them back.
  bool mirrored = false;
  glFrontFace(GL_CW);
  for (const MeshDraw& d : draws) {
    // Culling depends on the winding, so it is switched only where the flag changes; the false
    // above matches the GL_CW set before the loop.
    if (d.mirrored != mirrored) {
      mirrored = d.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    glUniformMatrix4fv(mesh_.mvp, 1, GL_FALSE, d.modelViewProjection.m);
    glUniformMatrix4fv(mesh_.model, 1, GL_FALSE, d.model.m);
    glUniformMatrix3fv(mesh_.normal, 1, GL_FALSE, d.normalMatrix);
    glUniform4f(mesh_.color, d.color.r, d.color.g, d.color.b, d.color.a);
    Uniform(mesh_.rim, d.rim);
    glUniform1f(mesh_.lit, d.lit ? 1.0f : 0.0f);
    // The attribute pointers stay the same for all draws, since the indices were already shifted
    // in Init; the byte offset alone picks the primitive.
    const MeshRange& r = ranges_[static_cast<int>(d.primitive)];
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_SHORT, At(r.offset));
    ++stats_.drawCalls;
    stats_.triangles += r.count / 3;
  }
  // Back to GL's default winding, so that the setting does not outlive this pass.
  glFrontFace(GL_CCW);
}

// The vertices come ready in fours, one quad for each shadow, and are uploaded as they are, so
// ShadowVertex's layout is also the buffer's.
void GlRenderer::DrawShadows(const SceneDrawList& scene) {
  if (scene.shadows.empty()) return;
  shadowProgram_.Use();
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, scene.viewProjection.m);
  glBindBuffer(GL_ARRAY_BUFFER, shadowVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scene.shadows.size() * sizeof(ShadowVertex)), scene.shadows.data(), GL_STREAM_DRAW);
  EnableAttributes(3);
  // Without culling the quads show whichever way they wind. The negative offset pulls their depth
  // toward the viewer, so a shadow lying on a surface passes the depth test instead of flickering
  // against it. Both are undone below for the transparent meshes.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);
  DrawQuads(0, static_cast<uint32_t>(scene.shadows.size() / 4), sizeof(ShadowVertex), [](size_t o) {
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex), At(o + offsetof(ShadowVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex), At(o + offsetof(ShadowVertex, u)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex), At(o + offsetof(ShadowVertex, alpha)));
  });
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(const SceneDrawList& scene) {
  // A driver may make a shader ready for drawing only when it first draws pixels with it, which
  // takes a software renderer over ten milliseconds: the first 3D frame draws a particle of no
  // colour over a corner of the view (in clip space, the viewport's few pixels there left as they
  // were) rather than the first blow paying for it.
  static constexpr ParticleVertex kNoParticle[4] = {{-1, -1, 0}, {-0.98f, -1, 0}, {-0.98f, -0.98f, 0}, {-1, -0.98f, 0}};
  // The identity matrix, so the corner's positions are used as clip coordinates. From -1 to -0.98
  // is a hundredth of the view's width: 8 pixels of 800.
  static constexpr float kClipSpace[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const bool warming = scene.particleBatches.empty();
  if (warming && particlesDrawn_) return;
  // Set by real particles too, which ready the shader just as well; the warming quad is then never
  // drawn.
  particlesDrawn_ = true;
  particleProgram_.Use();
  glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, scene.viewProjection.m);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shapeTexture_);
  glUniform1i(particleShapes_, 0);
  glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
  if (warming)
    glBufferData(GL_ARRAY_BUFFER, sizeof kNoParticle, kNoParticle, GL_STREAM_DRAW);
  else
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scene.particles.size() * sizeof(ParticleVertex)), scene.particles.data(),
                 GL_STREAM_DRAW);
  EnableAttributes(3);
  glDisable(GL_CULL_FACE);
  auto attributes = [](size_t o) {
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), At(o + offsetof(ParticleVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), At(o + offsetof(ParticleVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), At(o + offsetof(ParticleVertex, rgba)));
  };
  if (warming) {
    // Replaces the camera's matrix set above. No batches exist when warming, so the loop below
    // does nothing and no real particle is drawn with it.
    glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, kClipSpace);
    glUniform1f(particleAdditive_, 0);
    DrawQuads(0, 1, sizeof(ParticleVertex), attributes);
  }
  // All batches share the one upload and are drawn in list order. The blend function stays the
  // same for both kinds; additive reaches the shader as a uniform, so no GL state changes between
  // batches.
  for (const ParticleBatch& b : scene.particleBatches) {
    glUniform1f(particleAdditive_, b.additive ? 1.0f : 0.0f);
    DrawQuads(b.firstQuad, b.quadCount, sizeof(ParticleVertex), attributes);
  }
  glEnable(GL_CULL_FACE);
}

// Does nothing when the atlas is unchanged and the texture has its size. atlasSize_ starts at 0,
// so the first atlas of any real size gets its storage here.
void GlRenderer::UploadAtlas(GlyphAtlas& atlas) {
  if (!atlas.NeedsUpload() && atlasSize_ == atlas.Size()) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  const int size = atlas.Size();
  if (atlas.Resized() || atlasSize_ != size) {
    // New storage is needed when the size changes, and that sends all the pixels; glTexSubImage2D
    // can only write inside what exists.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, size, size, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    atlasSize_ = size;
  } else {
    // Whole rows, so that the changed part is one run of memory.
    const int top = atlas.DirtyTop(), rows = atlas.DirtyBottom() - atlas.DirtyTop();
    // One byte a pixel, so row top starts at top * size. In an atlas of 512 with rows 100 to 120
    // changed, 20 rows go up from byte 51,200.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size, rows, GL_ALPHA, GL_UNSIGNED_BYTE, atlas.Pixels().data() + size_t(top) * size);
  }
  // Last, once the changed rows have been read.
  atlas.MarkUploaded();
}

// Returns the picture's texture, uploading it on first use or when the version has changed. The
// frame is noted even when nothing is uploaded, because ForgetUnusedPictures goes by it. An id not
// seen before gets an empty entry, whose zero texture forces the upload.
GLuint GlRenderer::PictureFor(const PictureRegistry::Entry& entry) {
  PictureTexture& p = pictures_[entry.id];
  p.usedFrame = frame_;
  if (p.texture && p.version == entry.version) return p.texture;
  if (!p.texture) p.texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, p.texture);
  const Picture& picture = entry.picture;
  scratch_.resize(picture.rgba.size());
  // Blending expects colours already multiplied by alpha. Adding 127 rounds to the nearest: 200 at
  // alpha 128 is (25,600 + 127) / 255 = 100, while alpha 255 leaves 200 as it is and alpha 0 gives
  // 0.
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    const unsigned a = picture.rgba[i + 3];
    for (int c = 0; c < 3; ++c) scratch_[i + c] = static_cast<uint8_t>((picture.rgba[i + c] * a + 127) / 255);
    scratch_[i + 3] = static_cast<uint8_t>(a);
  }
  // Reads width * height * 4 bytes, so the picture's rgba must hold at least that many.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  p.version = entry.version;
  return p.texture;
}

// Runs only every 600 frames, so a picture goes between 601 and 1,200 frames after its last use:
// one last drawn in frame 599 goes in frame 1,200, one from frame 600 stays until 1,800.
void GlRenderer::ForgetUnusedPictures() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.usedFrame + kPictureKeepFrames < frame_) {
      glDeleteTextures(1, &it->second.texture);
      // erase returns the next entry, so the iterator moves on by itself only when nothing was
      // erased.
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Which of the UI's shaders draws a quad of a batch: a picture batch holds only pictures; in the
// atlas's, a glyph says so by the softness of its edges.
GlRenderer::UiQuads GlRenderer::KindOf(const UiDrawList& ui, const UiBatch& batch, uint32_t quad) {
  // A picture batch without a picture falls through to the test below, just as DrawUi gives it the
  // atlas's texture.
  if (batch.texture == UiTexture::Picture && batch.picture) return kPictureQuads;
  // Looks at the quad's first vertex alone, so its four vertices must agree on being a glyph or
  // not.
  return ui.vertices[size_t(quad) * 4].fieldSoftness > 0 ? kGlyphQuads : kSolidQuads;
}

void GlRenderer::DrawUi(const FrameDrawList& frame, GlyphAtlas& atlas) {
  const UiDrawList& ui = frame.ui;
  // Before the early return and the texel scale: the atlas is kept current even in a frame without
  // UI, and atlasSize_ must be the new size when the scale is worked out.
  UploadAtlas(atlas);
  const bool warm = !uiWarmed_ && frame_ >= kUiWarmFrame;
  if (ui.batches.empty() && !warm) return;
  // Glyphs take the atlas's texels, pictures run 0..1 across. Backwards, so that the glyph shader
  // is the one left in use.
  const float texel[kUiQuadKinds] = {1.0f / float(atlasSize_), 1, 1};
  // Uniforms belong to a program, so each of the three gets its own copy. An atlas of 512 gives
  // the glyphs a scale of 1/512, which turns texels into 0..1.
  for (int kind = kUiQuadKinds - 1; kind >= 0; --kind) {
    const UiShading& u = ui_[kind];
    u.program.Use();
    glUniform2f(u.screen, float(frame.width), float(frame.height));
    glUniform2f(u.texelScale, texel[kind], texel[kind]);
    glUniform1i(u.texture, 0);
  }
  // Must name the program the loop above left in use, or the first run would be drawn with the
  // wrong shader.
  UiQuads current = kGlyphQuads;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Follows what is bound, so that neighbouring batches with the same texture do not bind it
  // again.
  GLuint bound = atlasTexture_;
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  // The whole list goes up once; batches then address it by quad number.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)), ui.vertices.data(), GL_STREAM_DRAW);
  EnableAttributes(7);
  glEnable(GL_SCISSOR_TEST);
  for (const UiBatch& b : ui.batches) {
    // Skipped before PictureFor, so an empty batch neither uploads its picture nor counts as using
    // it.
    if (b.quadCount == 0) continue;
    const GLuint texture = b.texture == UiTexture::Picture && b.picture ? PictureFor(*b.picture) : atlasTexture_;
    if (texture != bound) {
      glBindTexture(GL_TEXTURE_2D, texture);
      bound = texture;
    }
    Viewport(b.scissor, frame.height, true);
    // Runs of one kind of quad, in the batch's order.
    const uint32_t end = b.firstQuad + b.quadCount;
    // Later quads cover earlier ones, so kinds are not gathered across the batch: glyph, glyph,
    // shape, glyph makes three runs. A picture batch is always a single run.
    for (uint32_t first = b.firstQuad; first < end;) {
      const UiQuads kind = KindOf(ui, b, first);
      uint32_t last = first + 1;
      while (last < end && KindOf(ui, b, last) == kind) ++last;
      if (kind != current) {
        ui_[kind].program.Use();
        current = kind;
      }
      DrawQuads(first, last - first, sizeof(UiVertex), PointUiAttributes);
      first = last;
    }
  }
  if (warm) {
    // After the batches, because warming overwrites uiVertices_ and changes the program, texture
    // and scissor they are drawn with.
    WarmUiShaders(frame);
    uiWarmed_ = true;
  }
}

// Relies on DrawUi having set the UI programs' uniforms and turned on the seven attributes.
void GlRenderer::WarmUiShaders(const FrameDrawList& frame) {
  // A quad of no colour in the top-left corner, as a glyph and as a shape: it leaves the pixels
  // under it as they were.
  UiVertex corners[4] = {};
  const float at[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (int i = 0; i < 4; ++i) {
    corners[i].x = at[i][0];
    corners[i].y = at[i][1];
    corners[i].halfWidth = corners[i].halfHeight = 1;
    corners[i].sweep = -1;
    corners[i].fieldSoftness = 1;
  }
  // The last batch's scissor may shut out the corner, and then no pixel would be drawn; this opens
  // it to the whole frame.
  Viewport({0, 0, frame.width, frame.height}, frame.height, true);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
  ui_[kGlyphQuads].program.Use();
  // The last batch may have left a picture bound.
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  DrawQuads(0, 1, sizeof(UiVertex), PointUiAttributes);
  // The softness of 1 above marks a glyph, as KindOf tells them apart; 0 marks a shape. GL holds
  // its own copy of the vertices, so the change needs a new upload, which the picture draws below
  // use too.
  for (UiVertex& v : corners) v.fieldSoftness = 0;
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
  ui_[kSolidQuads].program.Use();
  DrawQuads(0, 1, sizeof(UiVertex), PointUiAttributes);
  // A software renderer builds its code for a texture's sides being powers of two or not, so the
  // picture shader draws from each kind of picture once.
  ui_[kPictureQuads].program.Use();
  const uint8_t clear[9 * 4] = {};
  // MakeTexture leaves each texture bound for its draw. The zeroed bytes cover the largest, 3 by 3
  // at four bytes a pixel, or 36; the smaller ones read only the start. A side of 1 counts as a
  // power of two and 3 does not, so the four sizes cover each pairing.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{1, 3}, std::pair{3, 1}}) {
    GLuint texture = MakeTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    DrawQuads(0, 1, sizeof(UiVertex), PointUiAttributes);
    glDeleteTextures(1, &texture);
  }
}

}  // namespace td
