/*
 * Finds the topmost object of a canvas that catches the pointer, and the component that should
 * handle the press. A list of possible catchers is kept between calls and collected again when the
 * root, its tree stamp or a raycast setting changes. Each test then filters that list by the
 * current state, so the first match is the topmost.
 */
#include "platform/ui/pointer_catchers.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer_target.h"

namespace cr {

namespace {

// Whether anything on the object may ever catch the pointer, enabled or not.
bool MayCatch(const GameObject& object) {
  // Enabled flags are ignored on purpose: switching a component on does not rebuild the list, so
  // its object must already be in it.
  for (const auto& c : object.components()) {
    if (c->As<PointerTarget>()) return true;
    if (const auto* graphic = c->As<Graphic>(); graphic && graphic->raycastTarget()) return true;
  }
  return false;
}

Component* RunningTarget(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->As<PointerTarget>() && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

bool CatchesPointer(const GameObject& object, Vec2 point) {
  bool catches = RunningTarget(object) != nullptr;
  for (const auto& c : object.components()) {
    if (catches) break;
    const auto* graphic = c->As<Graphic>();
    catches = graphic && graphic->enabled() && graphic->raycastTarget();
  }
  return catches && ContainsScreenPoint(object, point);
}

bool BlocksHere(const GameObject& object) {
  const auto* group = object.GetComponent<CanvasGroup>();
  return !group || !group->enabled() || group->blocksRaycasts();
}

}  // namespace

GameObject* PointerCatchers::TopmostAt(GameObject& root, Vec2 point) {
  // The list holds raw pointers, so the stamp has to be compared before any of them is followed.
  if (builtFor_ != &root || stamp_ != root.treeStamp()) Build(root);
  for (GameObject* object : catchers_)
    if (Reached(*object, root) && CatchesPointer(*object, point)) return object;
  return nullptr;
}

Component* PointerCatchers::HandlerFor(GameObject& hit, const GameObject& root) {
  for (GameObject* o = &hit; o; o = o->parent()) {
    // The root itself is asked before the climb stops, so a target on the canvas's own object can
    // still handle the hit.
    if (Component* target = RunningTarget(*o)) return target;
    if (o == &root) break;
  }
  return nullptr;
}

void PointerCatchers::Build(GameObject& root) {
  catchers_.clear();
  Collect(root);
  builtFor_ = &root;
  stamp_ = root.treeStamp();
}

// Children drawn later lie on top, and every child lies over its parent: reverse draw order.
void PointerCatchers::Collect(GameObject& object) {
  const auto children = object.children();
  // With children A then B, the list holds B's subtree, then A's, then the object itself.
  for (auto it = children.rbegin(); it != children.rend(); ++it) Collect(**it);
  if (MayCatch(object)) catchers_.push_back(&object);
}

bool PointerCatchers::Reached(const GameObject& object, const GameObject& root) {
  if (!object.activeInHierarchy()) return false;
  // The root's own canvas must not count as nested, so the loop stops short of it and only its
  // group is checked below.
  for (const GameObject* o = &object; o != &root; o = o->parent())
    if (o->GetComponent<Canvas>() || !BlocksHere(*o)) return false;
  return BlocksHere(root);
}

}  // namespace cr
