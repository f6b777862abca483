/*
 * Steps each registered animator that is active and enabled, skipping the rest.
 */
#include "platform/services/animator_system.h"

namespace cr {

void AnimatorSystem::OnAnimate(World& /*world*/, float dt) {
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator& animator = animators_[i];
    if (animator.isActiveAndEnabled()) animator.Advance(dt);
  }
}

}  // namespace cr
