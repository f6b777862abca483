#include "platform/ui/ui_raycast.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_target.h"

namespace cr {

namespace {

Component* RunningTarget(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->As<PointerTarget>() && c->isActiveAndEnabled()) return c.get();
  return nullptr;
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
    if (GameObject* hit = canvas->pointerTree().TopmostAt(root, point)) return HandlerFor(*hit, root);
  }
  return nullptr;
}

}  // namespace cr
