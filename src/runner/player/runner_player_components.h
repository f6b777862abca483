#pragma once
// The runner's player and chain components, declared for the scene loader.
namespace cr {

class Registry;

/// Declares SwerveInput, PlayerX, MainPlatformManager, PlatformManager and StackableTrigger
/// with their level-editor fields.
void RegisterRunnerPlayerComponents(Registry& registry);

}  // namespace cr
