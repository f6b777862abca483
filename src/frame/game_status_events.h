#pragma once
// The five game-status events, one set per world (World::Global). They are the only broadcast
// channel between subsystems; reach them through UIManager::OnStart(world) and its siblings.
#include "platform/event.h"

namespace cr {

class World;

class GameStatusEvents {
 public:
  explicit GameStatusEvents(World& world);

  Event OnStart;          ///< the player tapped the full-screen start button
  Event OnSuccess;        ///< the level is won (SuccesGame)
  Event OnFail;           ///< the level is lost (FailGame)
  Event OnRetry;          ///< the player tapped retry on the fail panel
  Event OnLoadNextLevel;  ///< the player tapped continue on the success panel
};

}  // namespace cr
