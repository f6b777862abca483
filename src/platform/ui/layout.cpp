/*
 * Works out where a user-interface object's rectangle lies, first in local pixels and then in the
 * world, and whether a screen point falls inside it. The size and rect functions call each other
 * up the parent chain until a canvas or a root object ends the climb. Nothing is cached here, so a
 * call reads the anchors, sizes and transforms as they stand.
 */
#include "platform/ui/layout.h"

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace cr {

namespace {

Vec2 ScreenSize(const GameObject& object) { return object.world().screenSize(); }

}  // namespace

RectLayout LayoutOf(const GameObject& object) {
  if (const auto* rect = object.GetComponent<UIRect>()) return rect->layout();
  return {};
}

// A canvas answers without asking its parent, which ends the recursion through ParentRect and
// LocalRect. Otherwise anchors 0 and 1 across a parent 800 wide, with a sizeDelta of -20, give 800
// - 20 = 780.
Vec2 RectSize(const GameObject& object) {
  if (const auto* canvas = object.GetComponent<Canvas>()) {
    if (canvas->mode() == CanvasMode::Screen) return ScreenSize(object);
    return LayoutOf(object).sizeDelta;
  }
  const RectLayout layout = LayoutOf(object);
  return (layout.anchorMax - layout.anchorMin) * ParentRect(object).size() + layout.sizeDelta;
}

RectBounds LocalRect(const GameObject& object) {
  const Vec2 size = RectSize(object);
  const auto* canvas = object.GetComponent<Canvas>();
  // A screen canvas's object sits at the screen's middle, so its rect is centred on it.
  const Vec2 pivot = canvas && canvas->mode() == CanvasMode::Screen ? Vec2(0.5f) : LayoutOf(object).pivot;
  // A pivot of (0, 0.5) and a size of 200 x 100 give a rect from (0, -50) to (200, 50).
  const Vec2 min = -pivot * size;
  return {min, min + size};
}

RectBounds ParentRect(const GameObject& object) {
  if (const GameObject* parent = object.parent()) return LocalRect(*parent);
  return {Vec2(0.0f), ScreenSize(object)};
}

Vec2 AnchorReference(const GameObject& object) {
  const RectLayout layout = LayoutOf(object);
  const RectBounds parent = ParentRect(object);
  const Vec2 anchorMin = parent.min + layout.anchorMin * parent.size();
  const Vec2 anchorMax = parent.min + layout.anchorMax * parent.size();
  // With separate anchors the pivot picks the point between them: -200 and 200 with pivot 0.25
  // give -100.
  return glm::mix(anchorMin, anchorMax, layout.pivot);
}

std::array<Vec3, 4> WorldCorners(const GameObject& object) {
  const RectBounds r = LocalRect(object);
  const Mat4 m = object.localToWorld();
  auto corner = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
  return {corner(r.min.x, r.min.y), corner(r.min.x, r.max.y), corner(r.max.x, r.max.y), corner(r.max.x, r.min.y)};
}

Vec3 WorldCenter(const GameObject& object) {
  const Vec2 c = LocalRect(object).center();
  return Vec3(object.localToWorld() * Vec4(c.x, c.y, 0.0f, 1.0f));
}

bool ContainsScreenPoint(const GameObject& object, Vec2 point) {
  // The rect seen straight down the screen's z axis is a parallelogram: origin plus u along
  // the bottom edge plus v along the left edge, with u and v in [0, 1] inside it.
  const auto c = WorldCorners(object);
  const Vec2 origin(c[0]);
  const Vec2 alongBottom = Vec2(c[3]) - origin;
  const Vec2 alongLeft = Vec2(c[1]) - origin;
  const float det = alongBottom.x * alongLeft.y - alongBottom.y * alongLeft.x;
  // The determinant is the parallelogram's signed area, negative for a mirrored rect. The negated
  // test refuses NaN as well as a flat rect, before the divisions below.
  if (!(std::abs(det) > 1e-6f)) return false;
  const Vec2 d = point - origin;
  const float u = (d.x * alongLeft.y - d.y * alongLeft.x) / det;
  const float v = (alongBottom.x * d.y - alongBottom.y * d.x) / det;
  return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

}  // namespace cr
