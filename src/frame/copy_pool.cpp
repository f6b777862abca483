#include "frame/copy_pool.h"

#include <algorithm>

#include "platform/world.h"

namespace cr {

void CopyPool::Fill(World& world, const Prefab& prefab, GameObject* parent, int count) {
  playName_ = prefab.name() + "(Clone)";
  waitName_ = prefab.name() + "(Pooled)";
  copies_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Made at the top of the scene, where it is set up (Awake) even when the parent is inactive,
    // so its first take registers nothing; then put under the parent with its template's pose.
    GameObject& copy = world.Instantiate(prefab);
    Wait(copy);
    copy.SetParent(parent, false);
    copies_.emplace_back(&copy);
  }
}

void CopyPool::Wait(GameObject& copy) {
  copy.SetActive(false);
  copy.AssignName(waitName_);
}

GameObject* CopyPool::Take(Vec3 position, Quat rotation) {
  for (std::size_t tried = 0; tried < copies_.size(); ++tried) {
    GameObject* copy = copies_[next_].get();
    next_ = (next_ + 1) % copies_.size();
    if (copy == nullptr) continue;
    // A copy still out leaves play first, so it comes back as a fresh copy would.
    if (copy->activeSelf()) Wait(*copy);
    copy->AssignName(playName_);
    copy->SetPositionAndRotation(position, rotation);
    copy->SetActive(true);
    return copy;
  }
  return nullptr;
}

bool CopyPool::GiveBack(GameObject& object) {
  const auto it = std::find_if(copies_.begin(), copies_.end(), [&](const ObjectRef& c) { return c.get() == &object; });
  if (it == copies_.end()) return false;
  Wait(object);
  return true;
}

}  // namespace cr
