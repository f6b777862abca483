#pragma once
// Copies of placed objects. A shelf ball or a spawner's "PathMoney" is placed in the level as a
// copy of a template, keeping the template's name; the hub makes new ones from that template.
#include "platform/scene.h"

namespace cr {

/// The template `placed` was copied from (found by its name, with any "(Clone)" suffix left off);
/// none when the level has no such template.
const Prefab* PlacedTemplate(const GameObject& placed);

/// A copy of the template `original` was placed from (found by its name, with any "(Clone)"
/// suffix left off), at a world position and rotation under `parent`; none when the level has no
/// such template.
GameObject* CopyPlacedObject(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

}  // namespace cr
