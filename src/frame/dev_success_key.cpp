/*
 * Checks the key each frame and wins through the screen controller; without one, the press does
 * nothing.
 */
#include "frame/dev_success_key.h"

#include "frame/ui_base_manager.h"
#include "platform/world.h"

namespace cr {

void DevSuccessKey::Update() {
  if (!successOnKey || !world().config().developmentKeys || !world().input().KeyPressed("s")) return;
  if (UIBaseManager* screens = UIBaseManager::Instance(world())) screens->SuccesGame();
}

}  // namespace cr
