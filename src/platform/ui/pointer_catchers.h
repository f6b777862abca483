#pragma once
// PointerCatchers: the objects of one canvas that can ever catch the pointer, in hit-test order.
#include <cstdint>
#include <vector>

#include "platform/maths.h"

namespace cr {

class Component;
class GameObject;

/// A canvas may hold many objects that never catch the pointer (a pool of hidden coins, labels),
/// so the hit test looks only at those that carry a pointer target or a graphic set as a raycast
/// target. Which objects those are changes only with the canvas's make-up (its tree stamp) or a
/// graphic's raycast setting (Invalidate); activation, enabled flags, group settings and
/// placement are read at every test, as a walk of the whole tree reads them.
class PointerCatchers {
 public:
  /// The topmost object under `root` (the canvas's object) that catches the pointer at `point`,
  /// or none: what a walk of the tree in reverse draw order finds first.
  GameObject* TopmostAt(GameObject& root, Vec2 point);
  /// The running pointer target on `hit` or nearest above it within `root`'s canvas, or none.
  static Component* HandlerFor(GameObject& hit, const GameObject& root);
  /// A graphic below changed whether it is a raycast target.
  void Invalidate() { builtFor_ = nullptr; }

 private:
  void Build(GameObject& root);
  void Collect(GameObject& object);
  /// Whether the walk from `root` reaches `object`: active, outside nested canvases and groups
  /// that do not block raycasts.
  static bool Reached(const GameObject& object, const GameObject& root);

  std::vector<GameObject*> catchers_;
  const GameObject* builtFor_ = nullptr;
  std::uint64_t stamp_ = 0;
};

}  // namespace cr
