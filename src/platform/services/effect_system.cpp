#include "platform/services/effect_system.h"

#include <algorithm>

namespace cr {

namespace {
// Room beyond the doubling, so effects set up in play find the walk's room made at load.
constexpr std::size_t kHeadroom = 32;
}  // namespace

void EffectSystem::Add(ParticleEffect& effect) {
  effect.order_ = nextOrder_++;
  if (++registered_ > busy_.capacity()) busy_.reserve(2 * registered_ + kHeadroom);
  Wake(effect);
}

void EffectSystem::Remove(ParticleEffect& effect) {
  --registered_;
  if (effect.busy_) std::erase(busy_, &effect);
  effect.busy_ = false;
}

void EffectSystem::Wake(ParticleEffect& effect) {
  if (effect.busy_) return;
  effect.busy_ = true;
  const auto at = std::upper_bound(busy_.begin(), busy_.end(), effect.order_,
                                   [](std::uint64_t order, const ParticleEffect* e) { return order < e->order_; });
  busy_.insert(at, &effect);
}

// Simulating every effect before any removes itself keeps the outcome independent of order.
void EffectSystem::OnAnimate(World& /*world*/, float dt) {
  for (std::size_t i = 0; i < busy_.size(); ++i) {
    ParticleEffect& effect = *busy_[i];
    if (effect.isActiveAndEnabled()) effect.Simulate(dt);
  }
  for (std::size_t i = 0; i < busy_.size(); ++i) {
    ParticleEffect& effect = *busy_[i];
    if (effect.isActiveAndEnabled()) effect.DestroyIfDone();
  }
  DropIdle();
}

void EffectSystem::DropIdle() {
  std::erase_if(busy_, [](ParticleEffect* effect) {
    if (effect->HasWork()) return false;
    effect->busy_ = false;
    return true;
  });
}

}  // namespace cr
