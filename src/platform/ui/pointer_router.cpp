/*
 * Turns one frame of input into calls on pointer targets, keeping the pressed handler from one
 * frame to the next. Within a frame the order is down, drag, up, then hover.
 */
#include "platform/ui/pointer_router.h"

#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_raycast.h"

namespace cr {

namespace {

PointerTarget& AsTarget(Component& handler) { return dynamic_cast<PointerTarget&>(handler); }

}  // namespace

void PointerRouter::Route(const Input& input, std::span<Canvas* const> topFirst) {
  // Input keeps one pointer position per frame, so one raycast serves press, drag and release.
  const Vec2 position = input.pointerPosition();
  Component* under = PointerHandlerAt(topFirst, position);
  if (input.primaryPressed()) {
    // A press still in progress is ended first, so its handler gets its OnPointerUp before another
    // begins.
    Cancel(position);
    pressed_ = under;
    if (under) AsTarget(*under).OnPointerDown(position);
  }
  Component* pressed = pressed_.get();
  if (pressed && !pressed->isActiveAndEnabled()) {
    Cancel(position);
    pressed = nullptr;
  }
  if (pressed && (input.primaryHeld() || input.primaryReleased())) AsTarget(*pressed).OnPointerDrag(position);
  if (input.primaryReleased()) {
    // Cleared before the call, so pressed() is already empty while OnPointerUp runs.
    pressed_ = {};
    if (pressed) AsTarget(*pressed).OnPointerUp(position, under == pressed);
    releasePosition_ = position;
    hoverArmed_ = false;
  }
  // After a release at (300, 200), nothing hovers until the pointer reads another position or is
  // held again.
  if (position != releasePosition_) hoverArmed_ = true;
  held_ = input.primaryHeld();
  hovered_ = held_ || hoverArmed_ ? under : nullptr;
}

void PointerRouter::Cancel(Vec2 position) {
  Component* pressed = pressed_.get();
  pressed_ = {};
  if (pressed) AsTarget(*pressed).OnPointerUp(position, false);
}

}  // namespace cr
