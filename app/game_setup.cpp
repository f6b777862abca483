/*
 * Gathers the set-up calls of the separate modules, so that a registry gets its component kinds
 * and a world its engine systems from one call each.
 */
#include "game_setup.h"

#include "economy/economy_components.h"
#include "frame/frame_components.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace cr::app {

void RegisterGame(Registry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterServiceComponents(registry);
  RegisterUiComponents(registry);
  RegisterFrameComponents(registry);
  RegisterEconomyComponents(registry);
}

void InstallEngine(World& world) {
  InstallPhysics(world);
  InstallServices(world);
  InstallUi(world);
}

}  // namespace cr::app
