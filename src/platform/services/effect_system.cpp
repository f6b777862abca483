#include "platform/services/effect_system.h"

namespace cr {

void EffectSystem::OnAnimate(World& /*world*/, float dt) {
  for (std::size_t i = 0; i < effects_.size(); ++i) {
    ParticleEffect& effect = effects_[i];
    if (effect.isActiveAndEnabled()) effect.Simulate(dt);
  }
  for (std::size_t i = 0; i < effects_.size(); ++i) {
    ParticleEffect& effect = effects_[i];
    if (effect.isActiveAndEnabled()) effect.DestroyIfDone();
  }
}

}  // namespace cr
