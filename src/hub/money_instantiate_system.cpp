#include "hub/money_instantiate_system.h"

#include "hub/template_copy.h"
#include "platform/world.h"

namespace cr {

void MoneyInstantiateSystem::Start() {
  pathMoney = gameObject().FindChild("PathMoney");
  moneySpawnPoint = gameObject().FindChild("PathInstantiatePoint");
  StartRoutine(Spawn());
}

Routine MoneyInstantiateSystem::Spawn() {
  for (int i = 0; i < kCopies; ++i) {
    if (pathMoney && moneySpawnPoint) {
      const GameObject& point = *moneySpawnPoint;
      if (GameObject* copy = CopyPlacedObject(*pathMoney, point.position(), point.rotation(), &gameObject())) {
        copy->SetActive(true);
        world().Destroy(*copy, kCopyLifetime);
      }
    }
    co_await Wait(kInterval);
  }
}

}  // namespace cr
