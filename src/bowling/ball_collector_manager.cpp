/*
 * Counts how many finish slots a loaded scene could need, judging by which machine types are
 * present, not by where they stand.
 */
#include "bowling/ball_collector_manager.h"

#include <vector>

#include "bowling/stackable_objects.h"
#include "frame/transform_door_manager.h"
#include "platform/world.h"

namespace cr {

int BallCollectorManager::ItemsThatCanBecomeBowlingBalls(const World& world) {
  using Form = StackableObjects::BallType;
  using Machine = TransformDoorManager::TransformType;
  std::vector<StackableObjects*> items;
  std::vector<TransformDoorManager*> machines;
  world.FindAll(items);
  world.FindAll(machines);
  bool press = false;
  bool piercer = false;
  for (const TransformDoorManager* machine : machines) {
    press = press || machine->type == Machine::Pressing;
    piercer = piercer || machine->type == Machine::BallPiercing;
  }
  // With two rocks, one ball and one bowling ball, a piercer alone gives 2, a press alone gives 1,
  // and both together give 4.
  int count = 0;
  for (const StackableObjects* item : items) {
    const bool can = item->ballType == Form::TypeThree || (item->ballType == Form::TypeTwo && piercer) ||
                     (item->ballType == Form::TypeOne && press && piercer);
    count += can ? 1 : 0;
  }
  return count;
}

}  // namespace cr
