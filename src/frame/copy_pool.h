#pragma once
// CopyPool: a ring of copies of one template made inactive when the scene starts, for shows whose
// copies come and go during play (thrown money, the payment spawner), so taking and giving back
// builds nothing. Each take hands out the copy taken longest ago: one given back waits inactive,
// and one still out is taken back and starts again, so a level left running never needs more
// copies than the ring holds. A waiting copy carries the name "<template>(Pooled)" and takes the
// usual "<template>(Clone)" when taken, so lookups by name see only copies in play.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace cr {

class CopyPool {
 public:
  /// Makes `count` waiting copies of `prefab` under `parent`.
  void Fill(World& world, const Prefab& prefab, GameObject* parent, int count);
  /// The next copy in the ring, active at a world position and rotation; none before Fill, or
  /// when every copy has been destroyed by something else.
  GameObject* Take(Vec3 position, Quat rotation);
  /// Puts one of the pool's copies back to wait; false for an object the pool did not make.
  bool GiveBack(GameObject& object);
  /// Every copy the pool made, in the order it made them.
  const std::vector<ObjectRef>& copies() const { return copies_; }

 private:
  void Wait(GameObject& copy);

  std::string playName_;
  std::string waitName_;
  std::vector<ObjectRef> copies_;
  std::size_t next_ = 0;
};

}  // namespace cr
