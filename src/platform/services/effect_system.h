#pragma once
// EffectSystem: simulates every running particle effect in the animate phase, last of the
// animate-phase services so bursts start from this frame's animated and spun placements.
#include "platform/effects.h"
#include "platform/services/component_list.h"
#include "platform/world.h"

namespace cr {

class EffectSystem final : public System {
 public:
  int order() const override { return 120; }
  void OnAnimate(World& world, float dt) override;

  void Add(ParticleEffect& effect) { effects_.Add(effect); }
  void Remove(ParticleEffect& effect) { effects_.Remove(effect); }

 private:
  ComponentList<ParticleEffect> effects_;
};

}  // namespace cr
