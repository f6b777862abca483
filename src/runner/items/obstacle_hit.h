#pragma once
// ObstacleHit: what an obstacle does to the runner and the chain when a chained item hits it.
#include "platform/scene.h"

namespace cr {

class MainPlatformManager;
class PlayerX;

class ObstacleHit {
 public:
  ObstacleHit() = delete;

  /// Speed of the push, units per second, applied over one time step.
  static constexpr float kPush = 150.0f;

  /// Moves the runner's mover once by (±150, 0, -150) x `timeStep`: sideways away from the
  /// obstacle (to +x when level with it) and backwards.
  static void PushRunner(const PlayerX& runner, const GameObject& obstacle, float timeStep);
  /// Throws out `item` and every entry after it. The item nearest the runner (entry 1) stays
  /// and the cut starts behind it; a chain of the owner alone, or an item not in it, is left.
  static void CutChain(const MainPlatformManager& chain, const GameObject& item);
};

}  // namespace cr
