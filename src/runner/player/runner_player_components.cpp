/*
 * Ties type names to component classes so that a scene can create them by name: each Add binds a
 * class, and the Field calls chained to it bind editable names to that class's members. Kinds
 * added without fields take no settings from here.
 */
#include "runner/player/runner_player_components.h"

#include "platform/registry.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/run_cycle.h"
#include "runner/player/stackable_trigger.h"
#include "runner/player/start_items_upgrade.h"
#include "runner/player/swerve_input.h"

namespace cr {

void RegisterRunnerPlayerComponents(Registry& registry) {
  // SwerveInput declares this function a friend, which is what lets its private isRotate, isClampX
  // and applyGravity be bound. gravity is not bound, since Awake overwrites it anyway.
  registry.Add<SwerveInput>("SwerveInput")
      .Field("isRotate", &SwerveInput::isRotate)
      .Field("isClampX", &SwerveInput::isClampX)
      .Field("clampingBoundaryInX", &SwerveInput::clampingBoundaryInX)
      .Field("speedInXAxis", &SwerveInput::speedInXAxis)
      .Field("speedInYAxis", &SwerveInput::speedInYAxis)
      .Field("speedInZAxis", &SwerveInput::speedInZAxis)
      .Field("applyGravity", &SwerveInput::applyGravity)
      .Field("isPathFollower", &SwerveInput::isPathFollower);
  // isFinished stays unbound: it starts false and ReachFinish turns it on during the run.
  registry.Add<PlayerX>("PlayerX").Field("Etiket", &PlayerX::Etiket).Field("OwnMoney", &PlayerX::OwnMoney);
  registry.Add<MainPlatformManager>("MainPlatformManager");
  registry.Add<PlatformManager>("PlatformManager");
  registry.Add<StackableTrigger>("StackableTrigger");
  registry.Add<RunCycle>("RunCycle").Field("fullSpeed", &RunCycle::fullSpeed);
  registry.Add<StartItemsUpgrade>("StartItemsUpgrade")
      .Field("upgrade", &StartItemsUpgrade::upgrade)
      .Field("item", &StartItemsUpgrade::item)
      .Field("itemsPerLevel", &StartItemsUpgrade::itemsPerLevel);
}

}  // namespace cr
