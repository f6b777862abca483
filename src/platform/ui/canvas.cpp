/*
 * Holds a screen canvas's object in place and enters the canvas with the UI system.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace cr {

void Canvas::SetMode(CanvasMode mode) {
  mode_ = mode;
  FitToScreen();
}

void Canvas::Awake() {
  FitToScreen();
  if (auto* ui = world().GetSystem<UiSystem>()) ui->Register(*this);
}

// A 1080 x 1920 screen puts the object at (540, 960, 0); a world canvas is left untouched.
void Canvas::FitToScreen() {
  if (mode_ != CanvasMode::Screen) return;
  GameObject& object = gameObject();
  const Vec2 middle = world().screenSize() * 0.5f;
  object.SetRotation(kIdentityRotation);
  object.SetLocalScale(Vec3(1.0f));
  object.SetPosition({middle.x, middle.y, 0.0f});
}

}  // namespace cr
