#pragma once
// Declares the economy's component kinds for the scene loader.

namespace cr {

class Registry;

/// MoneyManager, LevelEarningsText and UpgradeSystemManager, with their level-editor fields.
void RegisterEconomyComponents(Registry& registry);

}  // namespace cr
