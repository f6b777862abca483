/*
 * Answers which object of a canvas catches the pointer, from a flat copy of its object tree. Build
 * lays out objects and their relevant components in two parallel-growing lists, and Hit walks them
 * recursively, using each node's end to step over whole subtrees. The copy is remade when the root
 * or its tree stamp changes, while flags and placement are read live.
 */
#include "platform/ui/pointer_tree.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer_target.h"
#include "platform/scene.h"

namespace cr {

namespace {

// Room beyond the doubling, so a canvas that takes a few objects in play rebuilds in place.
constexpr std::size_t kHeadroom = 64;

template <class T>
void MakeRoom(std::vector<T>& list, std::size_t size) {
  // The first element reserves 2 * 1 + 64 = 66 places, and the 67th reserves 198.
  if (size > list.capacity()) list.reserve(2 * size + kHeadroom);
}

}  // namespace

GameObject* PointerTree::TopmostAt(GameObject& root, Vec2 point) {
  if (builtFor_ != &root || stamp_ != root.treeStamp()) Build(root);
  const std::uint32_t hit = Hit(0, point, true);
  return hit == kNone ? nullptr : nodes_[hit].object;
}

void PointerTree::Build(GameObject& root) {
  nodes_.clear();
  parts_.clear();
  Add(root);
  builtFor_ = &root;
  stamp_ = root.treeStamp();
}

void PointerTree::Add(GameObject& object) {
  // An index is kept rather than a reference, because adding the children may move the list's
  // storage.
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  const auto firstPart = static_cast<std::uint32_t>(parts_.size());
  for (const auto& c : object.components()) {
    Part part{c.get(), c->As<Graphic>(), c->As<CanvasGroup>(), c->As<PointerTarget>() != nullptr,
              c->As<Canvas>() != nullptr};
    if (part.graphic || part.group || part.target || part.canvas) {
      MakeRoom(parts_, parts_.size() + 1);
      parts_.push_back(part);
    }
  }
  MakeRoom(nodes_, nodes_.size() + 1);
  // The end is unknown until the subtree has been added, so 0 holds its place. The parts are
  // pushed before the recursion, which keeps one object's parts side by side.
  nodes_.push_back({&object, 0, firstPart, static_cast<std::uint32_t>(parts_.size()) - firstPart});
  const auto children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) Add(**it);
  // For a root with children A (holding A1) and B, the nodes are root, B, A, A1 and their ends are
  // 4, 2, 4, 4.
  nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

std::uint32_t PointerTree::Hit(std::uint32_t index, Vec2 point, bool isRoot) const {
  const Node& node = nodes_[index];
  // These three checks come before the children, so a failure drops the whole subtree.
  if (!node.object->activeInHierarchy()) return kNone;
  if (!isRoot && NestedCanvas(node)) return kNone;
  if (!Blocks(node)) return kNone;
  // Jumping to a child's end lands on its next sibling. Children are tried before the node itself
  // because they lie over it.
  for (std::uint32_t child = index + 1; child < node.end; child = nodes_[child].end)
    if (const std::uint32_t hit = Hit(child, point, false); hit != kNone) return hit;
  return Catches(node, point) ? index : kNone;
}

bool PointerTree::NestedCanvas(const Node& node) const {
  // A canvas queued for destruction no longer cuts off its subtree; the nodes below are already in
  // the list, so they can be hit without a rebuild.
  for (std::uint32_t i = node.firstPart; i < node.firstPart + node.partCount; ++i)
    if (parts_[i].canvas && !parts_[i].component->destroyQueued()) return true;
  return false;
}

// The object's first canvas group decides, as GetComponent finds it.
bool PointerTree::Blocks(const Node& node) const {
  for (std::uint32_t i = node.firstPart; i < node.firstPart + node.partCount; ++i) {
    const CanvasGroup* group = parts_[i].group;
    // A disabled group lets the test go on, and later groups on the object are not consulted.
    if (group && !group->destroyQueued()) return !group->enabled() || group->blocksRaycasts();
  }
  return true;
}

bool PointerTree::Catches(const Node& node, Vec2 point) const {
  bool catches = false;
  const std::uint32_t end = node.firstPart + node.partCount;
  for (std::uint32_t i = node.firstPart; i < end && !catches; ++i)
    catches = parts_[i].target && parts_[i].component->isActiveAndEnabled();
  for (std::uint32_t i = node.firstPart; i < end && !catches; ++i) {
    const Graphic* graphic = parts_[i].graphic;
    catches = graphic && graphic->enabled() && graphic->raycastTarget();
  }
  // The rect test comes last because it resolves sizes up the parent chain.
  return catches && ContainsScreenPoint(*node.object, point);
}

}  // namespace cr
