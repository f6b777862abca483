#pragma once
// What a game world is made of: every component kind the content may use, and the engine
// systems that run them. The executable and the tests that load real content share it.
#include "platform/registry.h"
#include "platform/world.h"

namespace cr {

/// Declares every engine and game component kind for the scene loader.
void RegisterGame(Registry& registry);

/// Adds the engine systems (physics, constraints, cameras, animation, user interface) to a world.
void InstallEngine(World& world);

}  // namespace cr
