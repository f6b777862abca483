/*
 * Holds the two GLSL stages that turn a UI quad into a shaped, partly filled, tinted area. The
 * vertex stage transforms the position and hands the other attributes on unchanged. The fragment
 * stage scales the colour's alpha by shape coverage and fill mask, or by the font texture's red
 * channel for glyphs, and discards pixels left with no alpha.
 */
#include "platform/sdl/ui_shaders.h"

namespace cr {

// The locations 0 to 4 must match the Attribute calls in UiPass::Init, in index and component
// count.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aStyle;
uniform mat4 uTransform;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec2 vStyle;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vStyle = aStyle;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// vShape holds width, height, corner radius and fill amount; vStyle holds the shape and fill codes
// as floats, rounded by adding 0.5. vLocal is a font texture coordinate for shape 3, otherwise a
// position with the quad's centre at 0.5. Fill codes from 5 up are radial: the pair picks the
// origin side, and even or odd picks the direction. Code 5 starts at the bottom going clockwise,
// so a point at the left has swept 0.25 and shows once the amount reaches 0.25.
const char* const kUiFragmentShader = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec2 vStyle;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uFont;

const float kTau = 6.2831853;

// Coverage of a signed distance (negative inside), smoothed over a pixel.
float Cover(float d) {
  return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
}

// Part of the fill kept: 1 inside the filled part, 0 outside, smoothed at its edge.
float Keep(float inside) {
  return clamp(inside / max(fwidth(inside), 1e-4) + 0.5, 0.0, 1.0);
}

float FillMask(int code, float amount) {
  if (code == 0 || amount >= 1.0) return 1.0;
  if (amount <= 0.0) return 0.0;
  if (code == 1) return Keep(amount - vLocal.x);
  if (code == 2) return Keep(vLocal.x - (1.0 - amount));
  if (code == 3) return Keep(amount - vLocal.y);
  if (code == 4) return Keep(vLocal.y - (1.0 - amount));
  int radial = code - 5;
  vec2 q = vLocal - 0.5;
  float angle = atan(q.y, q.x) / kTau;           // turns, counter-clockwise from the right
  float from = float(radial / 2) * 0.25 - 0.25;  // the origin side (bottom, right, top, left)
  float swept = radial % 2 == 0 ? fract(from - angle) : fract(angle - from);
  return step(swept, amount);
}

float ShapeDistance(int shape, vec2 size, float radius) {
  vec2 halfSize = size * 0.5;
  vec2 q = vLocal * size - halfSize;
  if (shape == 1) {
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 k = abs(q) - halfSize + r;
    return length(max(k, 0.0)) + min(max(k.x, k.y), 0.0) - r;
  }
  float scale = min(halfSize.x, halfSize.y);
  if (shape == 2) return (length(q / halfSize) - 1.0) * scale;
  if (shape == 5) return (abs(length(q / halfSize) - 0.8) - 0.2) * scale;
  if (shape == 4) {
    // An arrow pointing right (rotation 0 points along +x): a head over the right half and a
    // stem over the left, worked out as if pointing up in swapped axes.
    vec2 a = q.yx;
    vec2 h = halfSize.yx;
    float slope = h.y / h.x;
    float head = max((abs(a.x) * slope + a.y - h.y) / sqrt(1.0 + slope * slope), -a.y);
    float stem = max(abs(a.x) - h.x * 0.35, abs(a.y + h.y * 0.5) - h.y * 0.5);
    return min(head, stem);
  }
  return -1.0;
}

void main() {
  int shape = int(vStyle.x + 0.5);
  float alpha;
  if (shape == 3) {
    alpha = texture(uFont, vLocal).r;
  } else {
    alpha = shape == 0 ? 1.0 : Cover(ShapeDistance(shape, vShape.xy, vShape.z));
    alpha *= FillMask(int(vStyle.y + 0.5), vShape.w);
  }
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
  if (fragColor.a <= 0.0) discard;
}
)";

}  // namespace cr
