#pragma once
// The bowling mode's component kinds, declared for the scene loader.
namespace cr {

class Registry;

/// Declares GameManager, Player, Test, PowerArrow, Ball, StackableObjects and
/// BallCollectorManager with their level-editor fields.
void RegisterBowlingComponents(Registry& registry);

}  // namespace cr
