#pragma once
// EffectSystem: simulates every running particle effect in the animate phase, last of the
// animate-phase services so bursts start from this frame's animated and spun placements.
//
// Only effects with something to do are walked: one waiting for its first run or a queued
// burst, one in flight, or one that removes itself when done. A level keeps many pooled effects
// set up and idle; an effect joins the walk again when it is played.
#include <cstdint>
#include <vector>

#include "platform/effects.h"
#include "platform/world.h"

namespace cr {

class EffectSystem final : public System {
 public:
  int order() const override { return 120; }
  void OnAnimate(World& world, float dt) override;

  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  /// Puts a set-up effect back on the walk, in set-up order, when it has work again.
  void Wake(ParticleEffect& effect);

 private:
  void DropIdle();

  std::vector<ParticleEffect*> busy_;  // in set-up order
  std::size_t registered_ = 0;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace cr
