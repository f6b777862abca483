#pragma once
// Bullet shapes for colliders, sized by the object's scale.
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/physics.h"

namespace cr {

/// Everything a built shape depends on: when it changes the shape is built again.
struct ShapeKey {
  ColliderShape shape;
  Vec3 scale{1.0f};
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

/// A Bullet shape with the key's dimensions times its scale; degenerate sizes are kept just
/// above zero.
std::unique_ptr<btCollisionShape> BuildShape(const ShapeKey& key);

/// The shape's centre and orientation in world space; `upright` keeps it unrotated (the
/// character controller's capsule).
btTransform ShapeTransform(const ColliderShape& shape, const WorldPose& pose, bool upright);

}  // namespace cr
