#include "platform/sdl/scene_shaders.h"

namespace cr {

const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vLocal = aPosition;
  vLocalNormal = aNormal;
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
layout(location = 0) out vec4 fragColor;
uniform vec3 uScale;
uniform float uHalfHeight;
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform int uPattern;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
uniform float uNormalOffset;
uniform sampler2DShadow uShadowMap;

float Hash(vec2 p) {
  p = fract(p * 0.3183099 + 0.1) * 17.0;
  return fract(p.x * p.y * (p.x + p.y));
}

// The surface point in the plane the surface mostly lies in, so dots stay round on every face
// whichever way a face sits in the lattice.
vec2 SurfacePlane(vec3 p) {
  vec3 n = abs(vLocalNormal);
  if (n.x >= n.y && n.x >= n.z) return p.zy;
  if (n.y >= n.z) return p.xz;
  return p.xy;
}

vec3 Hue(float h) {
  return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

// 0 below the edge, 1 above it, softened over about a pixel.
float Edge(float edge, float x) {
  float w = max(fwidth(x), 1e-4);
  return smoothstep(edge - w, edge + w, x);
}

// How much of the second colour shows, from the scaled object-space point p.
float SecondaryAmount(vec3 p) {
  if (uPattern == 1) {  // spotted: one jittered dot per cell
    vec2 q = SurfacePlane(p) * 4.0;
    vec2 cell = floor(q);
    vec2 centre = cell + 0.5 + (vec2(Hash(cell), Hash(cell + 7.1)) - 0.5) * 0.4;
    return 1.0 - Edge(0.3, length(q - centre));
  }
  if (uPattern == 2) {  // patterned: diagonal bands
    float t = abs(fract((p.x + p.y + p.z) * 2.0) - 0.5) * 2.0;
    return Edge(0.5, t);
  }
  if (uPattern == 3) {  // flag stripes: the middle third across the height
    float f = vLocal.y / uHalfHeight * 0.5 + 0.5;
    return Edge(1.0 / 3.0, f) * (1.0 - Edge(2.0 / 3.0, f));
  }
  return 0.0;
}

vec3 Albedo() {
  vec3 p = vLocal * uScale;
  if (uPattern == 4) return mix(Hue(fract(p.y * 0.6 + (p.x + p.z) * 0.2)), uColor.rgb, 0.3);
  return mix(uColor.rgb, uSecondary.rgb, SecondaryAmount(p));
}

float Lit(vec3 n) {
  vec4 clip = uLightViewProj * vec4(vWorld + n * uNormalOffset, 1.0);
  vec3 c = clip.xyz / clip.w * 0.5 + 0.5;
  if (any(lessThan(c, vec3(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
  float sum = 0.0;
  sum += texture(uShadowMap, vec3(c.xy + vec2(-0.5, -0.5) * uShadowTexel, c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(0.5, -0.5) * uShadowTexel, c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(-0.5, 0.5) * uShadowTexel, c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(0.5, 0.5) * uShadowTexel, c.z));
  return sum * 0.25;
}

void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  float light = diffuse * Lit(n);
  // Faces turned to the sky get more of the ambient than faces turned to the ground.
  vec3 ambient = uAmbient * mix(0.65, 1.15, 0.5 + 0.5 * n.y);
  vec3 colour = Albedo() * (ambient + uLightColor * light);
  float fog = clamp((length(vWorld - uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(colour, uFogColor, fog * 0.85), uColor.a);
}
)";

const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragmentShader = R"(
void main() {}
)";

}  // namespace cr
