/*
 * Turns a collider's dimensions and scale into a new Bullet shape owned by the caller, and its
 * pose into a Bullet transform. Every dimension passes through `Extent`, so negative or zero sizes
 * still give a valid shape.
 */
#include "platform/bullet/shape_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/bullet/bt_convert.h"

namespace cr {

namespace {

// Bullet misbehaves on zero-sized shapes; a collider scaled to nothing stays a speck.
constexpr float kMinExtent = 1e-4f;
// Bullet's default rounding of box edges, reduced on boxes too thin to carry it.
constexpr float kBoxMargin = 0.04f;

// A mirrored scale counts by its size: -2 gives 2, and 0 gives 0.0001.
float Extent(float v) { return std::max(std::abs(v), kMinExtent); }

std::unique_ptr<btCollisionShape> BuildBox(const ColliderShape& s, Vec3 scale) {
  const Vec3 half{Extent(s.size.x * scale.x) * 0.5f, Extent(s.size.y * scale.y) * 0.5f,
                  Extent(s.size.z * scale.z) * 0.5f};
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Half extents of 0.5, 0.5 and 0.05 give a margin of 0.01; from 0.2 upward the full 0.04
  // applies.
  box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> BuildCapsule(const ColliderShape& s, Vec3 scale) {
  const Vec3 a = glm::abs(scale);
  const int axis = static_cast<int>(s.axis);
  // The round section can't become an ellipse, so the larger of the two scales across the axis
  // sets the radius.
  const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
  const float radius = Extent(s.radius * across);
  const float height = Extent(s.height * a[axis]);
  // Bullet takes the length between the cap centres: height 2 with radius 0.5 leaves 1. A height
  // below twice the radius leaves 0, a plain sphere.
  const float cylinder = std::max(height - 2.0f * radius, 0.0f);
  switch (s.axis) {
    case CapsuleAxis::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case CapsuleAxis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case CapsuleAxis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ShapeKey& key) {
  const ColliderShape& s = key.shape;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return BuildBox(s, key.scale);
    case ColliderShape::Kind::Sphere: {
      const Vec3 a = glm::abs(key.scale);
      // The largest scale wins: radius 0.5 at scale (1, -3, 2) becomes 1.5.
      return std::make_unique<btSphereShape>(Extent(s.radius * std::max({a.x, a.y, a.z})));
    }
    case ColliderShape::Kind::Capsule:
      break;
  }
  return BuildCapsule(s, key.scale);
}

btTransform ShapeTransform(const ColliderShape& shape, const WorldPose& pose, bool upright) {
  // Even when upright, the centre goes through the whole pose; only the shape's own rotation is
  // dropped.
  return ToBt(pose.TransformPoint(shape.center), upright ? kIdentityRotation : pose.rotation);
}

}  // namespace cr
