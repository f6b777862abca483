#pragma once
// Turns Bullet's contact manifolds after a step into trigger and collision events: compares the
// pairs touching now with those of the step before.
#include <cstdint>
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
  std::size_t pairCount() const { return currentKeys_.size(); }

 private:
  /// A pair's place in the order, with where its contact is kept.
  struct Key {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool trigger = false;
    int contact = 0;   ///< index in the step's contacts
    int manifold = 0;  ///< index of the manifold it was read from
  };

  /// A touching pair with the collider records its sides were read from, and their owners then.
  struct Found {
    Contact contact;
    int slotA = -1;
    int slotB = -1;
    int ownerA = -1;
    int ownerB = -1;
  };

  void ReserveForColliders();
  void ReadManifold(const btPersistentManifold& manifold, int index);
  ContactSide SideOf(int slot) const;
  const Contact& FillSides(Found& found) const;
  const Contact& KeepSides(Found& found, const Found& before) const;
  void SortKeys();
  static void SortNearlySorted(std::vector<Key>& keys);
  static bool Before(const Key& x, const Key& y);
  static bool Same(const Key& x, const Key& y);
  void Began(const Contact& pair);
  void Lasted(const Contact& pair);
  void Ended(const Contact& pair);

  PhysicsScene& scene_;
  // The contacts in the order they were read, and their keys sorted, for the last step and this.
  std::vector<Found> previous_;
  std::vector<Found> current_;
  std::vector<Key> previousKeys_;
  std::vector<Key> currentKeys_;
  std::vector<Key> ordered_;
  std::vector<int> keyOfManifold_;  ///< this step's key read from each manifold, or -1
  std::vector<PhysicsEvent> events_;
  std::uint32_t sidesEpoch_ = 0;  ///< the scene's owner epoch when the last step's sides were read
};

}  // namespace cr
