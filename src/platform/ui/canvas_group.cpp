/*
 * Combines the canvas groups on an object and its ancestors by walking up the parent chain at each
 * call. Nothing is cached, so a changed group or parent counts from the next query.
 */
#include "platform/ui/canvas_group.h"

namespace cr {

namespace {

// Null for a missing and a disabled group alike, so the walks skip both.
const CanvasGroup* RunningGroup(const GameObject& object) {
  const auto* group = object.GetComponent<CanvasGroup>();
  return group && group->enabled() ? group : nullptr;
}

}  // namespace

// Groups at 0.5 and 0.4 give 0.2.
float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1.0f;
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* group = RunningGroup(*o)) alpha *= group->alpha();
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* group = RunningGroup(*o); group && !group->interactable()) return false;
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* group = RunningGroup(*o); group && !group->blocksRaycasts()) return false;
  return true;
}

}  // namespace cr
