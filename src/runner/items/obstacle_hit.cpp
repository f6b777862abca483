/*
 * Two stateless reactions to an obstacle hit: one shoves the runner's parent object through its
 * character controller, the other picks the chain link from which the throw starts.
 */
#include "runner/items/obstacle_hit.h"

#include "platform/physics.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"

namespace cr {

void ObstacleHit::PushRunner(const PlayerX& runner, const GameObject& obstacle, float timeStep) {
  const GameObject* mover = runner.gameObject().parent();
  auto* controller = mover ? mover->GetComponent<CharacterController>() : nullptr;
  if (controller == nullptr) return;
  const float side = mover->position().x >= obstacle.position().x ? kPush : -kPush;
  // The push is a speed, so the time step scales it: at 0.02 s the move is 3 units sideways and 3
  // back.
  controller->Move(Vec3{side, 0.0f, -kPush} * timeStep);
}

void ObstacleHit::CutChain(const MainPlatformManager& chain, const GameObject& item) {
  const int length = static_cast<int>(chain.platformList.size());
  const int index = chain.IndexOf(item);
  if (length < 2 || index < 1) return;
  // With five entries, a hit on entry 3 throws from 3 on, while a hit on entry 1 throws from entry
  // 2.
  if (index > 1) {
    if (auto* link = item.GetComponent<PlatformManager>()) link->ThrowPlatforms();
  } else if (length > 2) {
    if (PlatformManager* next = chain.LinkAt(2)) next->ThrowPlatforms();
  }
}

}  // namespace cr
