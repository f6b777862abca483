/*
 * Fades a label with the canvas groups above it and registers it with the world's UiSystem, if
 * there is one.
 */
#include "platform/ui/world_text.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace cr {

Color WorldText::effectiveColor() const {
  Color c = color_;
  c.a *= CanvasGroup::AlphaAt(gameObject());
  return c;
}

void WorldText::Awake() {
  if (auto* ui = world().GetSystem<UiSystem>()) ui->Register(*this);
}

}  // namespace cr
