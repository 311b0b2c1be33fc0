#include "render/gl/GlShaders.h"

namespace td::shaders {

// Fragment shaders get their precision from GlProgram, which puts kFragmentPrecision first.
const char* const kFragmentPrecision = R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

const char* const kMeshVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
varying vec3 vNormal;
varying vec3 vWorld;
void main() {
  vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(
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
varying vec3 vNormal;
varying vec3 vWorld;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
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
  gl_FragColor = vec4(mix(c, uFogColor, fog) * uColor.a, uColor.a);
}
)";

const char* const kSkyVertex = R"(
attribute vec2 aPosition;
attribute float aHeight;
varying float vHeight;
void main() {
  vHeight = aHeight;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform vec3 uTop;
uniform vec3 uBottom;
varying float vHeight;
void main() { gl_FragColor = vec4(mix(uTop, uBottom, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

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

const char* const kShadowFragment = R"(
varying vec2 vDisc;
varying float vAlpha;
void main() {
  float a = vAlpha * (1.0 - smoothstep(0.25, 1.0, length(vDisc)));
  gl_FragColor = vec4(vec3(0.04, 0.05, 0.10) * a, a);
}
)";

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

const char* const kUiVertex = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec2 aLocal;
attribute vec4 aShape;
attribute vec2 aField;
uniform vec2 uScreen;
uniform vec2 uTexelScale;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vLocal;
varying vec4 vShape;
varying vec2 vField;
void main() {
  vUv = aUv * uTexelScale;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vField = aField;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
uniform sampler2D uTexture;
uniform float uAlphaOnly;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vLocal;
varying vec4 vShape;
varying vec2 vField;
// Output is premultiplied; pictures are uploaded premultiplied too, so their edges never fringe.
void main() {
  vec4 t = texture2D(uTexture, vUv);
  if (vField.y > 0.0) {
    // A glyph: the distance field's edge, smoothed over about one pixel.
    float a = vColor.a * smoothstep(vField.x - vField.y, vField.x + vField.y, t.a);
    gl_FragColor = vec4(vColor.rgb * a, a);
    return;
  }
  if (uAlphaOnly > 0.5) t = vec4(t.a);
  // Coverage of the rounded rectangle, from its signed distance in pixels.
  vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  float k = vColor.a * clamp(0.5 - d, 0.0, 1.0);
  if (vShape.w >= 0.0) {
    // Radial fill: the part swept clockwise from the top.
    float angle = atan(vLocal.x, -vLocal.y);
    if (angle < 0.0) angle += 6.28318531;
    if (angle > vShape.w * 6.28318531) k = 0.0;
  }
  gl_FragColor = vec4(vColor.rgb * t.rgb * k, t.a * k);
}
)";

}  // namespace td::shaders
