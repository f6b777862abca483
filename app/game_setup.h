#pragma once
// What the executable plugs into a world: every component kind the content may use, and the
// engine systems that run them.
#include "platform/registry.h"
#include "platform/world.h"

namespace cr::app {

/// Declares every engine and game component kind for the scene loader.
void RegisterGame(Registry& registry);

/// Adds the engine systems (physics, constraints, cameras, animation, user interface) to a world.
void InstallEngine(World& world);

}  // namespace cr::app
