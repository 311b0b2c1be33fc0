/*
 * Holds the GLSL text for meshes, sky, shadows, particles and the UI as constant strings that are
 * joined and compiled elsewhere. A varying that a fragment shader reads must be declared with the
 * same name and type in its vertex shader, or the program does not link, so change the two
 * together. The UI is the uneven case: one vertex shader feeds three fragment shaders, and two of
 * those also need the shared coverage text in front. Colours leave with their alpha multiplied in.
 */
#include "render/gl/GlShaders.h"

namespace td::shaders {

// Fragment shaders get their precision from GlProgram, which puts kFragmentPrecision first.
const char* const kFragmentPrecision = R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// Lit per vertex: flat-coloured low-poly shapes look the same as lit per pixel, and a software
// renderer fills the screen twice as fast.
const char* const kMeshVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uRim;
uniform float uLit;
uniform vec3 uTowardLight;
uniform vec3 uLight;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
varying vec4 vColor;
void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 toEye = uEye - world;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-4);
  vec3 c = uColor.rgb;
  if (uLit > 0.5) {
    // Light wrapped a little past the terminator, for soft toy-like shading.
    float diffuse = clamp((dot(n, uTowardLight) + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    c *= ambient + uLight * diffuse;
  }
  float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  c += uRim * edge * edge * edge;
  float fog = clamp((distance - uFog.x) * uFog.y, 0.0, 1.0);
  // Premultiplied, as everything is blended: see-through meshes come out right.
  vColor = vec4(mix(c, uFogColor, fog) * uColor.a, uColor.a);
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour arrives lit, fogged and multiplied by its alpha, so it is written as it is;
// multiplying again would darken see-through meshes.
const char* const kMeshFragment = R"(
varying vec4 vColor;
void main() { gl_FragColor = vColor; }
)";

// Positions are clip coordinates already, so no camera matrix moves the sky. Its depth is
// mid-range, not the far plane: draw order and depth state decide what it covers.
const char* const kSkyVertex = R"(
attribute vec2 aPosition;
attribute float aHeight;
varying float vHeight;
void main() {
  vHeight = aHeight;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// A height of 0 gives uTop and 1 gives uBottom, so it grows downwards; values outside that range
// hold the end colour.
const char* const kSkyFragment = R"(
uniform vec3 uTop;
uniform vec3 uBottom;
varying float vHeight;
void main() { gl_FragColor = vec4(mix(uTop, uBottom, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

// The disc coordinates are passed on rather than their length, since length does not change
// linearly across a triangle and has to be taken per pixel.
const char* const kShadowVertex = R"(
attribute vec3 aPosition;
attribute vec2 aDisc;
attribute float aAlpha;
uniform mat4 uViewProjection;
varying vec2 vDisc;
varying float vAlpha;
void main() {
  vDisc = aDisc;
  vAlpha = aAlpha;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Full strength out to a quarter of the radius, then a smooth fall to nothing at 1. At 0.625,
// halfway between, a vAlpha of 0.4 gives 0.2.
const char* const kShadowFragment = R"(
varying vec2 vDisc;
varying float vAlpha;
void main() {
  float a = vAlpha * (1.0 - smoothstep(0.25, 1.0, length(vDisc)));
  gl_FragColor = vec4(vec3(0.04, 0.05, 0.10) * a, a);
}
)";

// Corners come in world space with no matrix per particle; colour and picture coordinates travel
// with each vertex, so differing particles can share a draw.
const char* const kParticleVertex = R"(
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uViewProjection;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Only the texture's alpha is used, as a mask for the vertex colour. Under premultiplied blending
// an a of 0.5 halves what lies behind, while the additive output's zero alpha keeps it whole, so
// both kinds work with one blend function.
const char* const kParticleFragment = R"(
uniform sampler2D uShapes;
uniform float uAdditive;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  float a = vColor.a * texture2D(uShapes, vUv).a;
  // Premultiplied: an additive particle leaves the alpha behind it as it was.
  gl_FragColor = vec4(vColor.rgb * a, uAdditive > 0.5 ? 0.0 : a);
}
)";

// Positions are pixels from the top left, y down: on a 1080 x 1920 screen (0, 0) becomes (-1, 1)
// and (540, 960) the centre. aShape.w is the swept fraction of a turn, so 0.25 gives the direction
// (1, 0), to the right. It must be equal at all corners of a quad, as the direction is
// interpolated.
const char* const kUiVertex = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec2 aLocal;
attribute vec4 aShape;
attribute vec3 aField;
attribute vec4 aOutline;
uniform vec2 uScreen;
uniform vec2 uTexelScale;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vLocal;
varying vec4 vShape;
varying vec3 vField;
varying vec4 vOutline;
varying vec2 vSweepEnd;
void main() {
  // Where a radial fill ends, as a direction from the centre (x right, y down).
  float angle = aShape.w * 6.28318531;
  vSweepEnd = vec2(sin(angle), -cos(angle));
  vUv = aUv * uTexelScale;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vField = aField;
  vOutline = aOutline;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The UI's three kinds of quad each have a fragment shader of their own, so that a software
// renderer, which runs every branch of a shader for every pixel, pays for one kind at a time.
// Output is premultiplied; pictures are uploaded premultiplied too, so their edges never fringe.
const char* const kUiGlyphFragment = R"(
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vField;
varying vec4 vOutline;
// The distance field's edges, smoothed over about one pixel; the letter over its outline.
void main() {
  vec4 t = texture2D(uTexture, vUv);
  float letter = vColor.a * smoothstep(vField.x - vField.z, vField.x + vField.z, t.a);
  float outline = vOutline.a * smoothstep(vField.y - vField.z, vField.y + vField.z, t.a);
  gl_FragColor = vec4(vColor.rgb * letter, letter) + vec4(vOutline.rgb * outline, outline) * (1.0 - letter);
}
)";

const char* const kUiShapeCoverage = R"(
varying vec4 vColor;
varying vec2 vLocal;
varying vec4 vShape;
varying vec2 vSweepEnd;
// Coverage of the rounded rectangle, from its signed distance in pixels.
float ShapeCoverage() {
  vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  float k = vColor.a * clamp(0.5 - d, 0.0, 1.0);
  if (vShape.w >= 0.0) {
    // Radial fill, the part swept clockwise from the top: right of the start (x >= 0) and not
    // yet past the end, or, beyond half a turn, either of the two.
    bool afterStart = vLocal.x >= 0.0;
    bool beforeEnd = vSweepEnd.x * vLocal.y - vSweepEnd.y * vLocal.x <= 0.0;
    bool shown = vShape.w <= 0.5 ? (afterStart && beforeEnd) : (afterStart || beforeEnd);
    if (!shown) k = 0.0;
  }
  return k;
}
)";

// A plain shape is the colour alone: the atlas's solid white would multiply it by one.
const char* const kUiSolidFragment = R"(
void main() {
  float k = ShapeCoverage();
  gl_FragColor = vec4(vColor.rgb * k, k);
}
)";

// The texel already carries its own alpha, so its colour is multiplied by the tint and k alone.
// The tint's alpha is inside k: 0.5 there and 0.5 in the texel give 0.25 at full coverage.
const char* const kUiPictureFragment = R"(
uniform sampler2D uTexture;
varying vec2 vUv;
void main() {
  vec4 t = texture2D(uTexture, vUv);
  float k = ShapeCoverage();
  gl_FragColor = vec4(vColor.rgb * t.rgb * k, t.a * k);
}
)";

}  // namespace td::shaders
