/*
 * Sets up a game in two halves: RegisterGame declares component kinds to a registry, and
 * InstallEngine adds the running systems to one world. The runner, hub and bowling parts depend on
 * their CHAINRUN_HAS_ switches.
 */
#include "game/game_setup.h"

#include "economy/economy_components.h"
#include "frame/frame_components.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/ui.h"
#if CHAINRUN_HAS_RUNNER
#include "runner/finish/runner_finish_components.h"
#include "runner/items/runner_item_components.h"
#include "runner/player/runner_player_components.h"
#endif
#if CHAINRUN_HAS_HUB
#include "hub/hub_components.h"
#endif
#if CHAINRUN_HAS_BOWLING
#include "bowling/bowling_components.h"
#endif

namespace cr {

void RegisterGame(Registry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterServiceComponents(registry);
  RegisterUiComponents(registry);
  RegisterFrameComponents(registry);
  RegisterEconomyComponents(registry);
#if CHAINRUN_HAS_RUNNER
  // The same switch guards the matching includes above; keep both in step, or these calls lose
  // their declarations.
  RegisterRunnerPlayerComponents(registry);
  RegisterRunnerItemComponents(registry);
  RegisterRunnerFinishComponents(registry);
#endif
#if CHAINRUN_HAS_HUB
  RegisterHubComponents(registry);
#endif
#if CHAINRUN_HAS_BOWLING
  RegisterBowlingComponents(registry);
#endif
}

void InstallEngine(World& world) {
  InstallPhysics(world);
  InstallServices(world);
  InstallUi(world);
}

}  // namespace cr
