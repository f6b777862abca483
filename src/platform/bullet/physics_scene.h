#pragma once
// The state one physics system shares among its parts: the Bullet world, the records of every
// attached collider and body, and access to the bookkeeping kept on the components.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bullet/body_record.h"
#include "platform/bullet/bullet_heap.h"
#include "platform/bullet/bullet_world.h"
#include "platform/bullet/collider_record.h"
#include "platform/bullet/slot_list.h"
#include "platform/physics.h"

namespace cr {

class PhysicsScene {
 public:
  /// Colliders a body's list has room for from its first build.
  static constexpr std::size_t kBodyChildRoom = 8;

  explicit PhysicsScene(World& world) : world_(world) {}
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  World& world() const { return world_; }
  BulletWorld& bullet() { return bullet_; }
  SlotList<ColliderRecord>& colliders() { return colliders_; }
  SlotList<BodyRecord>& bodies() { return bodies_; }
  /// The shape of a rigid body that has no solid collider.
  btCollisionShape& emptyShape() { return emptyShape_; }
  /// Moves on whenever a body comes or goes, so every collider looks for its owner again.
  std::uint32_t ownerEpoch() const { return ownerEpoch_; }

  void Attach(Collider& collider, Physics& physics);
  void Detach(Collider& collider);
  void Attach(Rigidbody& body, Physics& physics);
  void Detach(Rigidbody& body);

  /// Takes a collider out of the simulation; a compound child marks its body for a rebuild.
  void Park(ColliderRecord& record);
  /// Keeps a replaced shape alive until the compounds that may use it are rebuilt.
  void Retire(std::unique_ptr<btCollisionShape> shape);
  void ReleaseRetired() { retired_.clear(); }
  /// Tops up the colliders' lists kept for bodies set up later (an object activated in play), so
  /// such a body finds its list made.
  void KeepSpareBodyLists();

  /// The collider record a Bullet object stands for (`childIndex` picks a compound's child),
  /// or -1.
  /// Read for every touching pair in every step: an object of one collider is answered here.
  int ColliderSlotOf(const btCollisionObject& object, int childIndex) const {
    const ObjectTag tag = ObjectTag::Of(object);
    if (tag.Has(ObjectTag::kCompound)) return ChildSlotOf(tag.slot, childIndex);
    return colliders_.used(tag.slot) ? tag.slot : -1;
  }
  /// The collider a Bullet object stands for, or none.
  Collider* ColliderOf(const btCollisionObject& object, int childIndex) const;

  // Bookkeeping kept on the components.
  static int SlotOf(const Collider& collider) { return collider.link_.slot; }
  static int BodySlotOf(const Rigidbody& body) { return body.link_.slot; }
  static int BodySlotOf(const CharacterController& controller) { return controller.link_.bodySlot; }
  static RigidbodyInputs& InputsOf(Rigidbody& body) { return body.inputs_; }
  static void SetGrounded(CharacterController& controller, bool grounded) { controller.grounded_ = grounded; }

 private:
  void RemoveBody(int slot);
  int ChildSlotOf(int bodySlot, int childIndex) const;

  // First member: Bullet's allocations are counted from the construction of its world on.
  BulletHeap heap_;
  World& world_;
  SlotList<ColliderRecord> colliders_;
  SlotList<BodyRecord> bodies_;
  std::vector<std::unique_ptr<btCollisionShape>> retired_;
  std::vector<std::vector<int>> spareChildren_;
  btEmptyShape emptyShape_;
  std::uint32_t ownerEpoch_ = 1;
  // Last member: destroyed first, while the records' Bullet objects still exist.
  BulletWorld bullet_;
};

}  // namespace cr
