/*
 * Brings together the set-up a game needs, in two separate parts. RegisterGame fills a registry
 * with the component kinds of the platform and the game, while InstallEngine equips a single world
 * with physics, services and UI.
 */
#include "frame/game_setup.h"

#include "economy/economy_components.h"
#include "frame/frame_components.h"
#include "hub/hub_components.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "runner/finish/runner_finish_components.h"
#include "runner/items/runner_item_components.h"
#include "runner/player/runner_player_components.h"

namespace cr {

void RegisterGame(Registry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterServiceComponents(registry);
  RegisterUiComponents(registry);
  RegisterFrameComponents(registry);
  RegisterEconomyComponents(registry);
  RegisterRunnerPlayerComponents(registry);
  RegisterRunnerItemComponents(registry);
  RegisterRunnerFinishComponents(registry);
  RegisterHubComponents(registry);
}

// Acts only on the world passed in, so each world needs its own call.
void InstallEngine(World& world) {
  InstallPhysics(world);
  InstallServices(world);
  InstallUi(world);
}

}  // namespace cr
