/*
 * Creates each event on the given world, labelled with its own member name.
 */
#include "frame/game_status_events.h"

namespace cr {

GameStatusEvents::GameStatusEvents(World& world)
    : OnStart(world, "OnStart"),
      OnSuccess(world, "OnSuccess"),
      OnFail(world, "OnFail"),
      OnRetry(world, "OnRetry"),
      OnLoadNextLevel(world, "OnLoadNextLevel") {}

}  // namespace cr
