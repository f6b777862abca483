#pragma once
// The child layout every hub pad shares: a "Canvas" with its bar, label and notice, and a
// "NewArea" that a finished pad opens.
#include <string_view>

#include "platform/scene.h"

namespace cr {

/// The pad's child "Canvas"/`name`, active or not; none when absent.
GameObject* PadCanvasChild(const GameObject& pad, std::string_view name);
/// A finished pad: its "Canvas" hides and its "NewArea" opens.
void OpenPadArea(GameObject& pad);

}  // namespace cr
