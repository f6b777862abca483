#pragma once
// The physics system on Bullet. One step, in order:
//   1. sync       scene changes into Bullet (bodies, then colliders, then compounds), then each
//                 body's gravity, velocity writes and forces for this step
//   2. simulate   one Bullet step of the fixed length
//   3. write back dynamic bodies to their objects
//   4. contacts   this step's touching pairs against the last step's: the events
//   5. events     delivered to the components
#include "platform/bullet/body_sync.h"
#include "platform/bullet/collider_sync.h"
#include "platform/bullet/contact_tracker.h"
#include "platform/bullet/controller_mover.h"
#include "platform/bullet/event_dispatcher.h"
#include "platform/bullet/physics_scene.h"

namespace cr {

class BulletPhysics final : public Physics {
 public:
  explicit BulletPhysics(World& world);

  /// Attaches the colliders and bodies already set up in the world, active or not.
  void AdoptExisting();

  void OnPhysicsStep(World& world, float step) override;

  Vec3 gravity() const override { return gravity_; }
  void SetGravity(Vec3 acceleration) override { gravity_ = acceleration; }
  const PhysicsProfile& profile() const override { return profile_; }

 private:
  bool CastRay(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, TriggerQuery triggers) override;
  void Attach(Collider& collider) override { scene_.Attach(collider, *this); }
  void Detach(Collider& collider) override { scene_.Detach(collider); }
  void Attach(Rigidbody& body) override { scene_.Attach(body, *this); }
  void Detach(Rigidbody& body) override { scene_.Detach(body); }
  void Move(CharacterController& controller, Vec3 displacement) override;

  /// Brings Bullet up to date with the scene; cheap when nothing changed. Without `triggers`
  /// the triggers may lag until the next full sync, for queries that do not see them.
  void Sync(bool triggers = true);

  PhysicsScene scene_;
  BodySync bodies_{scene_};
  ColliderSync colliders_{scene_};
  ContactTracker contacts_{scene_};
  EventDispatcher events_{scene_.world()};
  ControllerMover mover_{scene_.bullet().dynamics()};
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  PhysicsProfile profile_;
};

}  // namespace cr
