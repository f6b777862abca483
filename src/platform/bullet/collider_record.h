#pragma once
// The physics system's record of one collider: its Bullet shape and, unless it is part of a
// rigid body's compound, its own Bullet collision object.
#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/bullet/object_tag.h"
#include "platform/bullet/shape_builder.h"
#include "platform/physics.h"

namespace cr {

/// How a collider takes part in the simulation.
enum class ColliderRole : std::uint8_t {
  kParked,    ///< not in the simulation (disabled, inactive, or waiting to be placed)
  kOwnObject, ///< its own collision object: static, a trigger, or part of a controller
  kCompound,  ///< a solid child of its rigid body's compound shape
};

struct ColliderRecord {
  Collider* collider = nullptr;  ///< cleared when the collider is destroyed
  bool controller = false;       ///< the collider is a CharacterController
  Id id;                         ///< the collider's handle, kept here for reading contacts

  // The nearest body above, found again when the parents above change or bodies come and go.
  // The owner in effect (a live one, or none) is tag.owner.
  int owner = -1;
  std::uint64_t ancestry = 0;
  std::uint64_t ancestryHierarchy = 0;  ///< the world's hierarchy stamp when `ancestry` was read
  std::uint32_t ownerEpoch = 0;

  ColliderRole role = ColliderRole::kParked;
  ObjectTag tag;
  ShapeKey key;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  ///< made on first use as kOwnObject
  bool inWorld = false;
  WorldPose pose;                  ///< the object's pose when last pushed
  std::uint64_t poseStamp = 0;     ///< the object's pose stamp when `pose` was read
  btTransform childTransform = btTransform::getIdentity();  ///< place in the owner's compound (kCompound)
  int childIndex = -1;             ///< index in the owner's compound, -1 until it is rebuilt
};

}  // namespace cr
