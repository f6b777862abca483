#pragma once
// CopyReserve: copies of one template made inactive when the scene starts, for a show whose
// copies stay for the rest of the level (the money tower's stacks), so taking one during play
// builds nothing. Copies are handed out in the order they were made, each once, and wait under
// the parent they are taken into, so a scene holds them in the same order as copies made then.
// With the reserve used up, a copy is made the usual way.
#include <cstddef>
#include <vector>

#include "platform/callback.h"
#include "platform/scene.h"

namespace cr {

class CopyReserve {
 public:
  /// Makes `count` inactive copies of `prefab` under `parent`; `prepare` runs on each copy while
  /// it is still active, for what a copy gains when it is taken (a component added up front).
  void Fill(World& world, const Prefab& prefab, GameObject* parent, int count,
            Callback<void(GameObject&)> prepare = nullptr);
  /// A copy under the reserve's parent at a world position and rotation, active.
  GameObject& Take(Vec3 position, Quat rotation);
  /// The template the copies are made from; none before Fill.
  const Prefab* prefab() const { return prefab_; }

 private:
  World* world_ = nullptr;
  const Prefab* prefab_ = nullptr;
  ObjectRef parent_;
  std::vector<ObjectRef> copies_;
  std::size_t next_ = 0;
};

}  // namespace cr
