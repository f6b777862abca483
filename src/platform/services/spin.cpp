#include "platform/spin.h"

#include <cassert>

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
  const float length = glm::length(axis);
  if (length < 1e-6f) return;
  const Quat step = glm::angleAxis(glm::radians(speed * dt), axis / length);
  GameObject& self = gameObject();
  self.SetLocalRotation(self.localRotation() * step);
}

}  // namespace cr
