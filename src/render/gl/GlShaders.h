#pragma once
// The renderer's shaders, in GLSL ES 1.00 so that the same text runs on GL ES 2 and WebGL 1.
namespace td::shaders {

// High precision where the device has it: UI shapes measure distances in framebuffer pixels,
// which medium precision cannot hold to a pixel on a large screen.
extern const char* const kFragmentPrecision;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiGlyphFragment;
// Goes before the solid and the picture fragment shaders, which share it.
extern const char* const kUiShapeCoverage;
extern const char* const kUiSolidFragment;
extern const char* const kUiPictureFragment;

}  // namespace td::shaders
