#pragma once
// AnimatorSystem: advances every running animator in the animate phase, in set-up order.
#include "platform/animation.h"
#include "platform/services/component_list.h"
#include "platform/world.h"

namespace cr {

class AnimatorSystem final : public System {
 public:
  /// First of the animate-phase services: spins and effects see this frame's poses.
  int order() const override { return 100; }
  void OnAnimate(World& world, float dt) override;

  void Add(Animator& animator) { animators_.Add(animator); }
  void Remove(Animator& animator) { animators_.Remove(animator); }

 private:
  ComponentList<Animator> animators_;
};

}  // namespace cr
