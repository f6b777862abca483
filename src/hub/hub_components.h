#pragma once
// The idle hub's components, declared for the scene loader.
namespace cr {

class Registry;

/// Declares JoystickControl, IdleCharacter, BuyNewArea, UpgradeArea, BuyNewThing,
/// BallDistributorManager, BallMovement, MoneyThrower, MoneyInstantiateSystem, ItemPointer,
/// HubExit and AreaBarrier with their level-editor fields.
void RegisterHubComponents(Registry& registry);

}  // namespace cr
