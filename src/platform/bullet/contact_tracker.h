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
  /// A touching pair as read from its manifold: its place in the order, the collider records its
  /// sides were read from and their owners then, and where its contact is kept.
  struct Key {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool trigger = false;
    bool swapped = false;  ///< side a is the manifold's second body
    int manifold = 0;      ///< index of the manifold it was read from
    int point = 0;         ///< the manifold's deepest point
    int slotA = -1;
    int slotB = -1;
    int ownerA = -1;
    int ownerB = -1;
    int contact = -1;  ///< index in contacts_, once the pair is matched with the last step's
  };

  void ReserveForColliders();
  void ReserveContacts(std::size_t pairs);
  void ReadManifolds(btCollisionDispatcher& dispatcher);
  void ReadManifold(const btPersistentManifold& manifold, int index);
  ContactSide SideOf(int slot) const;
  void FillSides(Contact& contact, const Key& key) const;
  void SortKeys();
  /// Sorts keys that come nearly sorted; false when no two keys are alike.
  static bool SortNearlySorted(std::vector<Key>& keys);
  static bool Before(const Key& x, const Key& y) {
    if (x.first != y.first) return x.first < y.first;
    if (x.second != y.second) return x.second < y.second;
    return x.trigger < y.trigger;
  }
  static bool Same(const Key& x, const Key& y) {
    return x.first == y.first && x.second == y.second && x.trigger == y.trigger;
  }
  void Began(Key& key);
  void Lasted(Key& key, const Key& before);
  void Ended(const Key& key);

  PhysicsScene& scene_;
  // The keys of the last step and of this one, sorted.
  std::vector<Key> previousKeys_;
  std::vector<Key> currentKeys_;
  std::vector<std::uint8_t> manifoldRead_;  ///< whether each manifold was read this step
  // A pair's contact is made when it begins and kept in place while it lasts; the contact of a
  // pair that ended is free again at the next Gather, once its exit has been delivered.
  std::vector<Contact> contacts_;
  std::vector<int> freeContacts_;
  std::vector<int> endedContacts_;
  std::vector<PhysicsEvent> events_;
  std::uint32_t sidesEpoch_ = 0;  ///< the scene's owner epoch when the last step's sides were read
};

}  // namespace cr
