#pragma once
// Finding what lies under the pointer on the screen canvases.
#include <span>

#include "platform/scene.h"

namespace cr {

class Canvas;

/// The pointer target (Button or FloatingJoystick) that handles a press at `point` (pixels): the
/// nearest running one on, or above, the topmost object that catches the pointer there, within
/// that object's canvas. None when nothing catches the pointer, and none when the topmost object
/// has no target above it: such an object (a panel image, say) swallows the press.
///
/// `topFirst` lists the screen canvases from the one drawn last. Within a canvas later siblings
/// and children lie over earlier ones. Objects catch the pointer through an enabled graphic with
/// raycastTarget set, or a running pointer target, on an active object whose rect contains the
/// point, outside any group that does not block raycasts.
Component* PointerHandlerAt(std::span<Canvas* const> topFirst, Vec2 point);

}  // namespace cr
