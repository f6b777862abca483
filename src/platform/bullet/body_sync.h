#pragma once
// Keeps Bullet's rigid bodies in step with the Rigidbody components and their objects.
#include "platform/bullet/physics_scene.h"

namespace cr {

class BodySync {
 public:
  explicit BodySync(PhysicsScene& scene) : scene_(scene) {}

  /// Before the colliders: which bodies take part, their mass and kind, and the poses of those
  /// whose objects moved (kinematic bodies follow; dynamic ones are teleported).
  void Prepare();
  /// After the colliders: rebuilds changed compounds and puts live bodies into the world.
  void Build();
  /// Hands each dynamic body its gravity and the velocities and forces left for this step.
  void ApplyInputs(Vec3 gravity);
  /// Right before the step: each kinematic body's velocities, from where it was at the last step
  /// to where it is now, over `step` seconds.
  void SaveKinematicMotion(float step);
  /// Writes dynamic bodies' poses and velocities back after the step.
  void WriteBack();

 private:
  void PrepareOne(BodyRecord& record);
  void Rebuild(int slot);
  void ApplyInputs(BodyRecord& record, Vec3 gravity);
  void SaveMotion(BodyRecord& record, float step);

  PhysicsScene& scene_;
};

}  // namespace cr
