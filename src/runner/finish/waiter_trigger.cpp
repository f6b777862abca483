#include "runner/finish/waiter_trigger.h"

#include "platform/world.h"
#include "runner/finish/waiter_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"

namespace cr {

namespace {

// The runner is the mover with its character controller and the runner model below it; either
// of their volumes may be the first to arrive.
bool IsRunner(const GameObject& object) {
  return object.GetComponentInParent<SwerveInput>() != nullptr || object.GetComponentInParent<PlayerX>() != nullptr;
}

}  // namespace

void WaiterTrigger::OnTriggerEnter(Collider& other) {
  if (used_ || !IsRunner(other.gameObject())) return;
  WaiterManager* manager = world().FindFirst<WaiterManager>();
  if (manager == nullptr) return;
  used_ = true;
  GameObject* served = waiter.get();
  switch (call) {
    case Call::WaiterProcessBegin:
      manager->StartRoutine(manager->WaiterProcessBegin());
      break;
    case Call::WaiterThrow:
      if (served) manager->WaiterThrow(*served);
      break;
    case Call::WaiterEnd:
      if (served) manager->WaiterEnd(*served);
      break;
  }
}

}  // namespace cr
