#include "platform/ui/graphic.h"

#include "platform/ui/canvas_group.h"

namespace cr {

Color Graphic::effectiveColor() const {
  Color c = color_ * tint_;
  c.a *= CanvasGroup::AlphaAt(gameObject());
  return c;
}

}  // namespace cr
