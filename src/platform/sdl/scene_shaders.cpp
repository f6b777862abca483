/*
 * Holds the GLSL for two instanced programs. The lit pair places each instance, hands world
 * position, normal and shadow coordinates to the fragment stage, and there combines surface
 * colour, shadowed light, ambient and fog. The depth pair writes only depth as the light sees it.
 * Both lit stages must be compiled with the same PATTERN, because the pattern varyings exist only
 * when it is not 0. Both programs need the same uLightViewProj, or shadow lookups would land on
 * the wrong texels.
 */
#include "platform/sdl/scene_shaders.h"

namespace cr {

// Per-instance attributes (locations 2 to 11) match MeshInstance.
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aSecondary;
layout(location = 11) in vec4 aShape;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadow;
flat out vec4 vColor;
#if PATTERN != 0
flat out vec3 vSecondary;
out vec4 vPattern;
out vec3 vLocalNormal;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormalMatrix * aNormal);
  vWorld = world.xyz;
  vNormal = n;
  // The light's projection is orthographic, so its coordinates interpolate exactly.
  vec4 light = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
  vShadow = light.xyz * 0.5 + 0.5;
  vColor = aColor;
#if PATTERN != 0
  vSecondary = aSecondary.rgb;
  vPattern = vec4(aPosition * aShape.xyz, aPosition.y / aShape.w * 0.5 + 0.5);
  vLocalNormal = aNormal;
#endif
  gl_Position = uViewProj * world;
}
)";

// uLightDir points from the light towards the scene, hence its negation, and must have unit
// length. Points outside the shadow map's box count as lit. In the spotted pattern a dot of radius
// 0.3 shifts at most 0.2 per axis from its cell's centre, so its nominal circle stays inside the
// cell and no neighbour needs testing. Fog leaves alpha alone and replaces at most 85% of the
// colour: with uFog (80, 320), a point 200 away has fog 0.5 and takes 0.425 of uFogColor.
const char* const kLitFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vShadow;
flat in vec4 vColor;
#if PATTERN != 0
flat in vec3 vSecondary;
in vec4 vPattern;
in vec3 vLocalNormal;
#endif
layout(location = 0) out vec4 fragColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform sampler2DShadow uShadowMap;

#if PATTERN != 0
// 0 below the edge, 1 above it, softened over about a pixel.
float Edge(float edge, float x) {
  float w = max(fwidth(x), 1e-4);
  return smoothstep(edge - w, edge + w, x);
}
#endif

#if PATTERN == 1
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
#endif

#if PATTERN == 4
vec3 Hue(float h) {
  return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}
#endif

// The surface colour; patterns are laid out over the scaled object-space point.
vec3 Albedo() {
#if PATTERN == 1  // spotted: one jittered dot per cell
  vec2 q = SurfacePlane(vPattern.xyz) * 4.0;
  vec2 cell = floor(q);
  vec2 centre = cell + 0.5 + (vec2(Hash(cell), Hash(cell + 7.1)) - 0.5) * 0.4;
  return mix(vColor.rgb, vSecondary, 1.0 - Edge(0.3, length(q - centre)));
#elif PATTERN == 2  // patterned: diagonal bands
  vec3 p = vPattern.xyz;
  return mix(vColor.rgb, vSecondary, Edge(0.5, abs(fract((p.x + p.y + p.z) * 2.0) - 0.5) * 2.0));
#elif PATTERN == 3  // flag stripes: the middle third across the height
  float f = vPattern.w;
  return mix(vColor.rgb, vSecondary, Edge(1.0 / 3.0, f) * (1.0 - Edge(2.0 / 3.0, f)));
#elif PATTERN == 4  // rainbow
  vec3 p = vPattern.xyz;
  return mix(Hue(fract(p.y * 0.6 + (p.x + p.z) * 0.2)), vColor.rgb, 0.3);
#else
  return vColor.rgb;
#endif
}

// One comparison tap: the sampler's linear filter already blends the four nearest texels.
float Lit() {
  if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
  return texture(uShadowMap, vShadow);
}

void main() {
  vec3 n = normalize(vNormal);
  float light = max(dot(n, -uLightDir), 0.0) * Lit();
  // Faces turned to the sky get more of the ambient than faces turned to the ground.
  vec3 ambient = uAmbient * mix(0.65, 1.15, 0.5 + 0.5 * n.y);
  vec3 colour = Albedo() * (ambient + uLightColor * light);
  float fog = clamp((length(vWorld - uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(colour, uFogColor, fog * 0.85), vColor.a);
}
)";

// Reads locations 0 and 2 as the lit shader does, so the same mesh and instance buffers feed both.
// It applies no normal offset; only the lit lookup is shifted, which keeps a surface from
// shadowing itself.
const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// An empty body is enough: the rasterizer writes the depth by itself, and there is no colour
// output.
const char* const kDepthFragmentShader = R"(
void main() {}
)";

}  // namespace cr
