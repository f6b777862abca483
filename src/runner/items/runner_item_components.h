#pragma once
// The runner's item, gate, machine and effects components, declared for the scene loader.
namespace cr {

class Registry;

/// Declares Stackable, InteractionObjectDoor, ColorChangerMachine, ColorChangerRoad, SellMachine,
/// Went, SawObstacje and GManager with their level-editor fields.
void RegisterRunnerItemComponents(Registry& registry);

}  // namespace cr
