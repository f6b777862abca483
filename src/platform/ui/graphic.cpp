#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace cr {

Color Graphic::effectiveColor() const {
  Color c = color_ * tint_;
  c.a *= CanvasGroup::AlphaAt(gameObject());
  return c;
}

void Graphic::SetRaycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  // Every canvas above may now find a catcher where it found none, or lose one.
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* canvas = o->GetComponent<Canvas>()) canvas->pointerCatchers().Invalidate();
}

}  // namespace cr
