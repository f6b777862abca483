#pragma once
// Finding what lies under the pointer on the screen canvases.
#include <span>

#include "platform/scene.h"

namespace cr {

class Canvas;

/// What a screen point hits: the topmost object that catches the pointer there, and the pointer
/// target (Button or FloatingJoystick) that handles it, the nearest running one on that object
/// or above it within its canvas. `handler` is none when the hit object has no handler above it:
/// such an object (a panel image, say) still swallows the press.
struct UiHit {
  GameObject* object = nullptr;
  Component* handler = nullptr;
};

/// The topmost hit at `point` (pixels). `topFirst` lists the screen canvases from the one drawn
/// last. Within a canvas later siblings and children lie over earlier ones. Objects catch the
/// pointer through an enabled graphic with raycastTarget set, or a running pointer target, on
/// an active object whose rect contains the point, outside any group that does not block
/// raycasts.
UiHit RaycastUi(std::span<Canvas* const> topFirst, Vec2 point);

}  // namespace cr
