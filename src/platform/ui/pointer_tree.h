#pragma once
// PointerTree: one canvas's objects laid out in hit-test order, with the components a hit test
// reads, so the per-frame pointer test walks a flat list instead of the object tree and its
// component lists. It is made again whenever the canvas object's tree stamp moves (an object
// or component added or removed below it, a new parent); what may change between frames
// without moving the stamp (activation, enabled flags, raycast and group settings, placement)
// is read at every test.
#include <cstdint>
#include <vector>

#include "platform/maths.h"

namespace cr {

class CanvasGroup;
class Component;
class GameObject;
class Graphic;

class PointerTree {
 public:
  /// The topmost object under `root` (the canvas's object) that catches the pointer at `point`,
  /// or none. Children drawn later lie on top, and every child lies over its parent; a canvas
  /// nested below is its own root and is skipped.
  GameObject* TopmostAt(GameObject& root, Vec2 point);

 private:
  /// An object, pre-order with the children of each in reverse: its subtree ends at `end`.
  struct Node {
    GameObject* object;
    std::uint32_t end;
    std::uint32_t firstPart;
    std::uint32_t partCount;
  };
  /// A component of a node that the hit test reads, in the object's component order.
  struct Part {
    Component* component;
    const Graphic* graphic;     // the component as a graphic, if it is one
    const CanvasGroup* group;   // the component as a canvas group, if it is one
    bool target;                // a pointer target
    bool canvas;                // a canvas, which makes its object a root of its own
  };
  static constexpr std::uint32_t kNone = ~0u;

  void Build(GameObject& root);
  void Add(GameObject& object);
  std::uint32_t Hit(std::uint32_t node, Vec2 point, bool isRoot) const;
  bool NestedCanvas(const Node& node) const;
  bool Blocks(const Node& node) const;
  bool Catches(const Node& node, Vec2 point) const;

  std::vector<Node> nodes_;
  std::vector<Part> parts_;
  const GameObject* builtFor_ = nullptr;
  std::uint64_t stamp_ = 0;
};

}  // namespace cr
