#include "frame/effect_pool.h"

#include <algorithm>

#include "platform/world.h"

namespace cr {

void EffectPool::Fill(Component& host, const Prefab& effect, int count) {
  world_ = &host.world();
  prefab_ = &effect;
  copies_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    GameObject& object = world_->Instantiate(effect);
    object.SetParent(&host.gameObject(), true);
    object.SetActive(false);
    Copy& copy = copies_.emplace_back(Copy{ObjectRef(&object), {}});
    object.GetComponentsInChildren(copy.effects, true);
    // The pool decides when a copy is done; the template's self-removal would take it away.
    // A spare starts only when the pool plays it, so it waits idle, off the effects' walk.
    for (ParticleEffect* e : copy.effects) {
      e->destroyWhenDone = false;
      e->Stop();
    }
  }
}

bool EffectPool::IsFree(const Copy& copy) const {
  const GameObject* object = copy.object.get();
  if (object == nullptr) return false;
  if (!object->activeSelf()) return true;
  return std::none_of(copy.effects.begin(), copy.effects.end(), [](const ParticleEffect* e) { return e->isPlaying(); });
}

void EffectPool::Play(Vec3 pos) {
  if (world_ == nullptr) return;
  for (std::size_t tried = 0; tried < copies_.size(); ++tried) {
    Copy& copy = copies_[next_];
    next_ = (next_ + 1) % copies_.size();
    if (!IsFree(copy)) continue;
    GameObject& object = *copy.object.get();
    object.SetPositionAndRotation(pos, kIdentityRotation);
    object.SetActive(true);
    for (ParticleEffect* e : copy.effects)
      if (e->playOnAwake) e->PlayInNextAnimate();
    return;
  }
  world_->Instantiate(*prefab_, pos, kIdentityRotation);
}

}  // namespace cr
