/*
 * Wins the level on the player's first touch; the lock is set before the screens are looked up, so
 * later touches do nothing.
 */
#include "hub/hub_exit.h"

#include "frame/tags.h"
#include "frame/ui_base_manager.h"
#include "platform/world.h"

namespace cr {

void HubExit::OnTriggerEnter(Collider& other) {
  if (_lock || !other.gameObject().CompareTag(Tags::Player)) return;
  _lock = true;
  if (UIBaseManager* screens = UIBaseManager::Instance(world())) screens->SuccesGame();
}

}  // namespace cr
