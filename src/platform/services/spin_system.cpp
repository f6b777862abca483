/*
 * Turns the registered spins by one frame, skipping those inactive or disabled.
 */
#include "platform/services/spin_system.h"

namespace cr {

void SpinSystem::OnAnimate(World& /*world*/, float dt) {
  for (std::size_t i = 0; i < spins_.size(); ++i) {
    Spin& spin = spins_[i];
    if (spin.isActiveAndEnabled()) spin.Turn(dt);
  }
}

}  // namespace cr
