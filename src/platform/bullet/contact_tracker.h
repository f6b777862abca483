#pragma once
// Turns Bullet's contact manifolds after a step into trigger and collision events: compares the
// pairs touching now with those of the step before.
#include <span>
#include <vector>

#include "platform/bullet/physics_event.h"
#include "platform/bullet/physics_scene.h"

namespace cr {

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsScene& scene) : scene_(scene) {}

  /// Reads the manifolds of the step just taken and fills events().
  void Gather();
  /// This step's events, in a stable order (by the colliders' handles); they point into pairs
  /// kept until the next Gather.
  std::span<const PhysicsEvent> events() const { return events_; }
  /// Pairs touching after the last step.
  std::size_t pairCount() const { return current_.size(); }

 private:
  void ReserveForColliders();
  void ReadManifold(const btPersistentManifold& manifold);
  ContactSide SideOf(int slot) const;
  static bool Before(const Contact& x, const Contact& y);
  static bool Same(const Contact& x, const Contact& y);
  void Began(const Contact& pair);
  void Lasted(const Contact& pair);
  void Ended(const Contact& pair);

  PhysicsScene& scene_;
  std::vector<Contact> previous_;
  std::vector<Contact> current_;
  std::vector<PhysicsEvent> events_;
};

}  // namespace cr
