/*
 * Walks the canvases front to back and lets the first one with a catcher under the point decide,
 * even when that yields no handler.
 */
#include "platform/ui/ui_raycast.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace cr {

Component* PointerHandlerAt(std::span<Canvas* const> topFirst, Vec2 point) {
  for (Canvas* canvas : topFirst) {
    GameObject& root = canvas->gameObject();
    if (!CanvasGroup::BlocksRaycastsAt(root)) continue;
    if (GameObject* hit = canvas->pointerCatchers().TopmostAt(root, point)) return PointerCatchers::HandlerFor(*hit, root);
  }
  return nullptr;
}

}  // namespace cr
