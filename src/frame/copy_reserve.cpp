/*
 * Builds copies ahead of time and hands each out at most once, in order, instantiating a new one
 * when none is left. Fill must run before Take, which relies on the world and prefab it remembers.
 */
#include "frame/copy_reserve.h"

#include <algorithm>

#include "platform/world.h"

namespace cr {

void CopyReserve::Fill(World& world, const Prefab& prefab, GameObject* parent, int count,
                       Callback<void(GameObject&)> prepare) {
  world_ = &world;
  // Only the address is kept, so the prefab must outlive the last Take.
  prefab_ = &prefab;
  parent_ = ObjectRef(parent);
  copies_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    GameObject& copy = world.Instantiate(prefab, parent);
    if (prepare) prepare(copy);
    copy.SetActive(false);
    copies_.emplace_back(&copy);
  }
}

GameObject& CopyReserve::Take(Vec3 position, Quat rotation) {
  while (next_ < copies_.size()) {
    GameObject* copy = copies_[next_++].get();
    if (copy == nullptr) continue;
    copy->SetPositionAndRotation(position, rotation);
    copy->SetActive(true);
    return *copy;
  }
  return world_->Instantiate(*prefab_, position, rotation, parent_.get());
}

}  // namespace cr
