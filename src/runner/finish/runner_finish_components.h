#pragma once
// The runner finish's component kinds, declared for the scene loader.
namespace cr {

class Registry;

/// Declares Finish_X, FinishCubesManager, FinishTap, Labut, WaiterManager, Waiter, WaiterTrigger
/// and PowerBarFill with their level-editor fields.
void RegisterRunnerFinishComponents(Registry& registry);

}  // namespace cr
