#include "platform/spin.h"

#include <cassert>
#include <cstring>

#include "platform/services/spin_system.h"

namespace cr {

void Spin::Awake() {
  system_ = world().GetSystem<SpinSystem>();
  assert(system_ && "Spin: this world has no spin system; call InstallServices(world) first");
  if (system_) system_->Add(*this);
}

void Spin::OnDestroy() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void Spin::Turn(float dt) {
  const StepKey key{speed, dt, axis};
  if (!stepKnown_ || std::memcmp(&key, &stepKey_, sizeof key) != 0) {
    // A frame's turn is the same as the last one's while speed, axis and frame time hold, and
    // it costs a square root, a sine and a cosine to make.
    stepKey_ = key;
    stepKnown_ = true;
    const float length = glm::length(axis);
    turns_ = length >= 1e-6f;
    if (turns_) step_ = glm::angleAxis(glm::radians(speed * dt), axis / length);
  }
  if (!turns_) return;
  GameObject& self = gameObject();
  self.SetLocalRotation(self.localRotation() * step_);
}

}  // namespace cr
