/*
 * Binds the name of each finish component to its C++ type and lists the members that level data
 * can set, with the text names of enum values.
 */
#include "runner/finish/runner_finish_components.h"

#include "platform/registry.h"
#include "runner/finish/finish_cubes_manager.h"
#include "runner/finish/finish_tap.h"
#include "runner/finish/finish_x.h"
#include "runner/finish/labut.h"
#include "runner/finish/power_bar_fill.h"
#include "runner/finish/waiter.h"
#include "runner/finish/waiter_manager.h"
#include "runner/finish/waiter_trigger.h"

namespace cr {

void RegisterRunnerFinishComponents(Registry& registry) {
  using X = Finish_X::TransformType;
  // Keep these names in step with the enum's order: Finish_X uses the value itself as the index of
  // the last pin shown.
  registry.Add<Finish_X>("Finish_X").Enum("type", &Finish_X::type,
                                          {{"X1", X::X1}, {"X2", X::X2}, {"X3", X::X3}, {"X4", X::X4},
                                           {"X5", X::X5}, {"X6", X::X6}, {"X7", X::X7}, {"X8", X::X8},
                                           {"X9", X::X9}, {"X10", X::X10}});
  registry.Add<FinishCubesManager>("FinishCubesManager").Field("MoneyFinishPrefab", &FinishCubesManager::MoneyFinishPrefab);
  // No fields to declare: its object references are private and its tuning values are compile-time
  // constants.
  registry.Add<FinishTap>("FinishTap");
  // A Dist of 0 makes the pin pay on its first Update, since no distance is below 0.
  registry.Add<Labut>("Labut").Field("Price", &Labut::Price).Within({0, 1e6}).Field("Dist", &Labut::Dist);
  registry.Add<WaiterManager>("WaiterManager").Field("balls", &WaiterManager::balls).Field("waiters", &WaiterManager::waiters);
  registry.Add<Waiter>("Waiter").Field("BallRef", &Waiter::BallRef);
  using C = WaiterTrigger::Call;
  // The waiter field matters to WaiterThrow and WaiterEnd volumes; a WaiterProcessBegin volume
  // works without one.
  registry.Add<WaiterTrigger>("WaiterTrigger")
      .Enum("call", &WaiterTrigger::call,
            {{"WaiterProcessBegin", C::WaiterProcessBegin}, {"WaiterThrow", C::WaiterThrow}, {"WaiterEnd", C::WaiterEnd}})
      .Field("waiter", &WaiterTrigger::waiter);
  registry.Add<PowerBarFill>("PowerBarFill")
      .Field("marker", &PowerBarFill::marker)
      .Field("emptyX", &PowerBarFill::emptyX)
      .Field("fullX", &PowerBarFill::fullX);
}

}  // namespace cr
