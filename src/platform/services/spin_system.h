#pragma once
// SpinSystem: turns every running Spin in the animate phase.
#include "platform/services/component_list.h"
#include "platform/spin.h"
#include "platform/world.h"

namespace cr {

class SpinSystem final : public System {
 public:
  /// After the animators (100), before the effects (120).
  int order() const override { return 110; }
  void OnAnimate(World& world, float dt) override;

  void Add(Spin& spin) { spins_.Add(spin); }
  void Remove(Spin& spin) { spins_.Remove(spin); }

 private:
  ComponentList<Spin> spins_;
};

}  // namespace cr
