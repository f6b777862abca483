#pragma once
// Turns Bullet's contact manifolds after a step into trigger and collision events: compares the
// pairs touching now with those of the step before.
#include <cstdint>
#include <vector>

#include "platform/bullet/physics_event.h"
#include "platform/bullet/physics_scene.h"

namespace cr {

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsScene& scene) : scene_(scene) {}

  /// Reads the manifolds of the step just taken and fills events().
  void Gather();
  /// This step's events, in a stable order (by the colliders' handles).
  const std::vector<PhysicsEvent>& events() const { return events_; }
  /// Pairs touching after the last step.
  std::size_t pairCount() const { return previous_.size(); }

 private:
  struct Side {
    Ref<Collider> collider;
    ObjectRef body;             ///< the owning body's object, when not the collider's own
    Ref<Rigidbody> rigidbody;
  };
  struct Pair {
    std::uint64_t first = 0;  ///< handle of side a, below `second`
    std::uint64_t second = 0;
    bool trigger = false;
    Side a, b;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  ///< from b toward a
  };

  void ReserveForColliders();
  void ReadManifold(const btPersistentManifold& manifold);
  Side SideOf(int slot) const;
  static bool Before(const Pair& x, const Pair& y);
  static bool Same(const Pair& x, const Pair& y);
  void Began(const Pair& pair);
  void Lasted(const Pair& pair);
  void Ended(const Pair& pair);
  void Emit(PhysicsEvent::Kind kind, const Pair& pair);

  PhysicsScene& scene_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<PhysicsEvent> events_;
};

}  // namespace cr
