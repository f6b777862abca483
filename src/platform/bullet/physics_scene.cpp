/*
 * Ties each collider and body component to a record: attaching takes a slot and writes it into the
 * component's `link_`, detaching empties the record and resets the link, so repeating either does
 * nothing. Bullet objects leave the world before their records are reset. When a body goes, its
 * colliders' records stay, and the moved `ownerEpoch_` tells them to find an owner again.
 */
#include "platform/bullet/physics_scene.h"

namespace cr {

namespace {

constexpr std::size_t kSpareBodyLists = 32;

}  // namespace

void PhysicsScene::Attach(Collider& collider, Physics& physics) {
  if (collider.link_.slot >= 0) return;
  const int slot = colliders_.Add();
  ColliderRecord& record = colliders_[slot];
  record.collider = &collider;
  record.id = collider.id();
  collider.link_.physics = &physics;
  collider.link_.slot = slot;
  // Each collider retires at most one shape between releases: with room for all of them a
  // reshape in a frame never grows the list.
  const auto colliderCount = static_cast<std::size_t>(colliders_.size());
  // Doubling keeps this rare: a seventh slot that finds room for 6 raises it to 14, enough for the
  // next seven.
  if (retired_.capacity() < colliderCount) retired_.reserve(2 * colliderCount);
  auto* controller = dynamic_cast<CharacterController*>(&collider);
  if (controller == nullptr) return;
  // A character controller is collider and body at once, so it takes a slot in both lists and
  // `bodySlot` remembers the second.
  record.controller = true;
  const int body = bodies_.Add();
  bodies_[body].controller = controller;
  collider.link_.bodySlot = body;
  ++ownerEpoch_;
}

void PhysicsScene::Detach(Collider& collider) {
  const int slot = collider.link_.slot;
  if (slot < 0) return;
  ColliderRecord& record = colliders_[slot];
  // Parking comes first: it reads the record's owner and object, and takes the object out of the
  // world before its shape is moved away. Removing the slot then wipes the record.
  Park(record);
  Retire(std::move(record.shape));
  colliders_.Remove(slot);
  if (collider.link_.bodySlot >= 0) RemoveBody(collider.link_.bodySlot);
  collider.link_ = {};
}

void PhysicsScene::Attach(Rigidbody& body, Physics& physics) {
  if (body.link_.slot >= 0) return;
  const int slot = bodies_.Add();
  if (!spareChildren_.empty()) {
    bodies_[slot].children = std::move(spareChildren_.back());
    spareChildren_.pop_back();
  }
  bodies_[slot].rigidbody = &body;
  body.link_.physics = &physics;
  body.link_.slot = slot;
  ++ownerEpoch_;
}

void PhysicsScene::Detach(Rigidbody& body) {
  if (body.link_.slot < 0) return;
  RemoveBody(body.link_.slot);
  body.link_ = {};
}

void PhysicsScene::RemoveBody(int slot) {
  BodyRecord& record = bodies_[slot];
  if (record.inWorld) bullet_.Remove(*record.body);
  // Children of the lost compound become parked, as they have no object of their own in the world.
  // Colliders in other roles keep theirs.
  for (int i = 0; i < colliders_.size(); ++i) {
    if (!colliders_.used(i) || colliders_[i].owner != slot) continue;
    if (colliders_[i].role == ColliderRole::kCompound) colliders_[i].role = ColliderRole::kParked;
    colliders_[i].childIndex = -1;
  }
  // Clearing a vector keeps its capacity, so the next body attached can fill this list without
  // allocating. It must be moved out before Remove overwrites the record.
  if (spareChildren_.size() < kSpareBodyLists && record.children.capacity() > 0) {
    record.children.clear();
    spareChildren_.push_back(std::move(record.children));
  }
  bodies_.Remove(slot);
  ++ownerEpoch_;
}

void PhysicsScene::KeepSpareBodyLists() {
  if (spareChildren_.capacity() < kSpareBodyLists) spareChildren_.reserve(kSpareBodyLists);
  while (spareChildren_.size() < kSpareBodyLists) spareChildren_.emplace_back().reserve(kBodyChildRoom);
}

void PhysicsScene::Park(ColliderRecord& record) {
  // The owner may already be gone, or be -1 for none; `used` is false for both.
  if (record.role == ColliderRole::kCompound && bodies_.used(record.owner)) bodies_[record.owner].compoundDirty = true;
  if (record.inWorld) bullet_.Remove(*record.object);
  record.inWorld = false;
  record.role = ColliderRole::kParked;
  record.childIndex = -1;
}

void PhysicsScene::Retire(std::unique_ptr<btCollisionShape> shape) {
  if (shape) retired_.push_back(std::move(shape));
}

// Turns a compound's child index into a collider slot through the body's `children` list. A freed
// body, an index outside the list or a freed collider gives -1.
int PhysicsScene::ChildSlotOf(int bodySlot, int childIndex) const {
  if (!bodies_.used(bodySlot)) return -1;
  const std::vector<int>& children = bodies_[bodySlot].children;
  if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return -1;
  const int slot = children[static_cast<std::size_t>(childIndex)];
  return colliders_.used(slot) ? slot : -1;
}

Collider* PhysicsScene::ColliderOf(const btCollisionObject& object, int childIndex) const {
  const int slot = ColliderSlotOf(object, childIndex);
  return slot >= 0 ? colliders_[slot].collider : nullptr;
}

}  // namespace cr
