#include "platform/bullet/collider_sync.h"

#include <cmath>
#include <cstring>

#include "platform/bullet/ancestry_signature.h"
#include "platform/bullet/bt_convert.h"

namespace cr {

namespace {

// Child placements are recomputed from world poses as bodies move; rounding must not count as
// a change, or every moving compound would be updated every step.
constexpr btScalar kPlacementTolerance2 = 1e-10f;
constexpr btScalar kRotationTolerance = 1e-9f;

bool Near(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPlacementTolerance2) return false;
  return std::abs(a.getRotation().dot(b.getRotation())) >= 1 - kRotationTolerance;
}

bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }

int FindOwner(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (const auto* body = o->GetComponent<Rigidbody>(); body && PhysicsScene::BodySlotOf(*body) >= 0)
      return PhysicsScene::BodySlotOf(*body);
    if (const auto* controller = o->GetComponent<CharacterController>();
        controller && PhysicsScene::BodySlotOf(*controller) >= 0)
      return PhysicsScene::BodySlotOf(*controller);
  }
  return -1;
}

int CollisionFlags(const ObjectTag& tag) {
  int flags = tag.Has(ObjectTag::kHasBody) ? btCollisionObject::CF_KINEMATIC_OBJECT
                                           : btCollisionObject::CF_STATIC_OBJECT;
  if (tag.Has(ObjectTag::kTrigger)) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  return flags;
}

}  // namespace

void ColliderSync::Run(bool triggers) {
  auto& colliders = scene_.colliders();
  for (int slot = 0; slot < colliders.size(); ++slot) {
    if (!colliders.used(slot)) continue;
    const ColliderRecord& record = colliders[slot];
    if (!triggers && record.tag.Has(ObjectTag::kTrigger) && record.collider->isTrigger) continue;
    SyncOne(slot);
  }
}

void ColliderSync::SyncOne(int slot) {
  ColliderRecord& record = scene_.colliders()[slot];
  const Collider& collider = *record.collider;
  const GameObject& object = collider.gameObject();
  if (!collider.isActiveAndEnabled() || collider.destroyQueued()) {
    if (record.role != ColliderRole::kParked) scene_.Park(record);
    return;
  }
  // Static colliders make up most of a level: one whose placement was not touched since the
  // last sync keeps its pose and its parents, so neither is read again.
  std::uint64_t stamp = 0;
  // Read in place, not copied: the pose is read piece by piece below, and a fresh copy's pieces
  // would be read back before the copy's stores had settled.
  const WorldPose& current = object.worldPose(stamp);
  const bool moved = stamp != record.poseStamp;
  const int owner = LiveOwner(record, moved);
  const WorldPose& pose = moved ? current : record.pose;
  const ShapeKey key{collider.shape(), pose.scale};
  const bool compound = owner >= 0 && scene_.bodies()[owner].rigidbody != nullptr && !collider.isTrigger;
  const ColliderRole role = compound ? ColliderRole::kCompound : ColliderRole::kOwnObject;
  const ObjectTag tag{slot, owner, TagFlags(record, owner)};
  const bool reshape = !record.shape || !(key == record.key);
  if (reshape || role != record.role || !(tag == record.tag)) {
    scene_.Park(record);
    if (reshape) {
      scene_.Retire(std::move(record.shape));
      record.shape = BuildShape(key);
      record.key = key;
    }
    record.role = role;
    record.tag = tag;
  }
  // Unmoved and placed: its compound place or its Bullet object stands as the last sync left it.
  if (!moved && (role == ColliderRole::kCompound ? record.childIndex >= 0 : record.inWorld)) return;
  if (role == ColliderRole::kCompound) {
    PlaceInCompound(record, pose);
  } else {
    PlaceOwnObject(record, pose);
  }
  record.pose = pose;
  record.poseStamp = stamp;
}

int ColliderSync::LiveOwner(ColliderRecord& record, bool moved) {
  const GameObject& object = record.collider->gameObject();
  if (record.controller) {
    record.owner = PhysicsScene::BodySlotOf(static_cast<const CharacterController&>(*record.collider));
  } else {
    // Parents change only with the world's hierarchy, and move the object when they do.
    const std::uint64_t hierarchy = scene_.world().hierarchyStamp();
    const bool reparented = moved && hierarchy != record.ancestryHierarchy;
    const std::uint64_t ancestry = reparented ? AncestrySignature(object) : record.ancestry;
    if (reparented) record.ancestryHierarchy = hierarchy;
    if (ancestry != record.ancestry || record.ownerEpoch != scene_.ownerEpoch()) {
      record.ancestry = ancestry;
      record.ownerEpoch = scene_.ownerEpoch();
      record.owner = FindOwner(object);
    }
  }
  const auto& bodies = scene_.bodies();
  return bodies.used(record.owner) && bodies[record.owner].live ? record.owner : -1;
}

int ColliderSync::TagFlags(const ColliderRecord& record, int owner) const {
  const bool trigger = record.collider->isTrigger && !record.controller;
  int flags = trigger ? ObjectTag::kTrigger : 0;
  if (owner >= 0) {
    flags |= ObjectTag::kHasBody;
    // The body's kind as BodySync::Prepare read it this sync, without a trip to its component.
    const BodyRecord& body = scene_.bodies()[owner];
    if (body.rigidbody != nullptr && !body.kinematic && !trigger) flags |= ObjectTag::kDynamic;
  }
  return flags;
}

void ColliderSync::PlaceInCompound(ColliderRecord& record, const WorldPose& pose) {
  BodyRecord& body = scene_.bodies()[record.tag.owner];
  btTransform local;
  if (&record.collider->gameObject() == body.object()) {
    // On the body's own object the placement is exact: only the scaled centre offset.
    local = btTransform(btQuaternion::getIdentity(), ToBt(pose.scale * record.key.shape.center));
  } else {
    local = ToBt(body.pose.position, body.pose.rotation).inverse() * ShapeTransform(record.key.shape, pose, false);
  }
  if (record.childIndex < 0) {
    record.childTransform = local;
    body.compoundDirty = true;
    return;
  }
  if (Near(local, record.childTransform)) return;
  record.childTransform = local;
  if (body.compoundDirty) return;
  if (body.single) {
    body.compoundDirty = true;  // off the body's origin: back into a compound
  } else {
    body.compound->updateChildTransform(record.childIndex, local, true);
    body.body->activate();  // a sleeping body's bounds are not refreshed
  }
}

void ColliderSync::PlaceOwnObject(ColliderRecord& record, const WorldPose& pose) {
  if (record.inWorld && pose == record.pose) return;
  if (record.inWorld) {
    scene_.bullet().Place(*record.object, PlacedTransform(record, pose));
    return;
  }
  const btTransform transform = ShapeTransform(record.key.shape, pose, record.controller);
  if (!record.object) record.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *record.object;
  object.setCollisionShape(record.shape.get());
  object.setCollisionFlags(CollisionFlags(record.tag));
  record.tag.ApplyTo(object);
  object.setWorldTransform(transform);
  object.setInterpolationWorldTransform(transform);
  scene_.bullet().Add(object);
  record.inWorld = true;
}

// The items following a runner slide without turning: a shape whose rotation kept its bits keeps
// the basis Bullet holds for it, made from that rotation, and only its centre is worked out again.
btTransform ColliderSync::PlacedTransform(const ColliderRecord& record, const WorldPose& pose) {
  if (record.controller || !SameBits(pose.rotation, record.pose.rotation))
    return ShapeTransform(record.key.shape, pose, record.controller);
  return btTransform(record.object->getWorldTransform().getBasis(), ToBt(pose.TransformPoint(record.key.shape.center)));
}

}  // namespace cr
