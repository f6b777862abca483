#pragma once
// Keeps Bullet's view of every collider in step with the scene: whether it takes part, its owner,
// its shape and where it is.
#include "platform/bullet/physics_scene.h"

namespace cr {

class ColliderSync {
 public:
  explicit ColliderSync(PhysicsScene& scene) : scene_(scene) {}

  /// Runs after BodySync::Prepare (owners' poses are current) and before BodySync::Build.
  /// Without `triggers`, colliders that are triggers and held as triggers wait for the next full
  /// run: enough for a query that sees no triggers.
  void Run(bool triggers = true);

 private:
  void SyncOne(int slot);
  /// The live body that owns the collider, or -1; the parents are read again only when `moved`.
  int LiveOwner(ColliderRecord& record, bool moved);
  /// The flags of the collider's tag; returned alone, since a whole tag comes back through
  /// memory in two halves that are slow to read back as one.
  int TagFlags(const ColliderRecord& record, int owner) const;
  void PlaceInCompound(ColliderRecord& record, const WorldPose& pose);
  void PlaceOwnObject(ColliderRecord& record, const WorldPose& pose);
  /// Where a collider already in Bullet's world goes for `pose`.
  static btTransform PlacedTransform(const ColliderRecord& record, const WorldPose& pose);

  PhysicsScene& scene_;
};

}  // namespace cr
