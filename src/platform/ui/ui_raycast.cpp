#include "platform/ui/ui_raycast.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer_target.h"

namespace cr {

namespace {

Component* RunningTarget(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->As<PointerTarget>() && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

bool CatchesPointer(const GameObject& object, Vec2 point) {
  bool catches = RunningTarget(object) != nullptr;
  for (const auto& c : object.components()) {
    if (catches) break;
    const auto* graphic = c->As<Graphic>();
    catches = graphic && graphic->enabled() && graphic->raycastTarget();
  }
  return catches && ContainsScreenPoint(object, point);
}

bool BlocksHere(const GameObject& object) {
  const auto* group = object.GetComponent<CanvasGroup>();
  return !group || !group->enabled() || group->blocksRaycasts();
}

// Children drawn later lie on top, and every child lies over its parent: walk in reverse
// draw order and stop at the first object that catches the pointer.
GameObject* TopmostIn(GameObject& object, Vec2 point, bool isRoot) {
  if (!object.activeInHierarchy()) return nullptr;
  if (!isRoot && object.GetComponent<Canvas>()) return nullptr;
  if (!BlocksHere(object)) return nullptr;
  const auto children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = TopmostIn(**it, point, false)) return hit;
  return CatchesPointer(object, point) ? &object : nullptr;
}

Component* HandlerFor(GameObject& hit, const GameObject& root) {
  for (GameObject* o = &hit; o; o = o->parent()) {
    if (Component* target = RunningTarget(*o)) return target;
    if (o == &root) break;
  }
  return nullptr;
}

}  // namespace

Component* PointerHandlerAt(std::span<Canvas* const> topFirst, Vec2 point) {
  for (Canvas* canvas : topFirst) {
    GameObject& root = canvas->gameObject();
    if (!CanvasGroup::BlocksRaycastsAt(root)) continue;
    if (GameObject* hit = TopmostIn(root, point, true)) return HandlerFor(*hit, root);
  }
  return nullptr;
}

}  // namespace cr
