#pragma once
// WaiterManager: runs the VIP waiters near the end of a runner road. Each waiter takes the item at
// the far end of the runner's chain as the runner walks past and bowls it away; a waiter for whom
// no item is left plays a sad idle. The finish camera turns a quarter turn toward each waiter
// while it is served and back afterwards, and the runner walks slowly past every waiter.
//
// The level calls it (through WaiterTrigger volumes along the road): WaiterProcessBegin once
// before the first waiter, then for each waiter in the order the runner reaches them
// WaiterThrow and, with the same waiter, WaiterEnd.
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class MainPlatformManager;

class WaiterManager : public Component {
 public:
  /// Forward speed of the runner while a waiter is served, units per second.
  static constexpr float kServingSpeed = 5.0f;
  /// Forward speed of the runner after a waiter has been served, units per second.
  static constexpr float kAfterServingSpeed = 15.0f;
  /// Priority of the finish camera while a waiter is served, and after.
  static constexpr int kServingPriority = 23;
  static constexpr int kAfterServingPriority = 5;

  /// Items still to be handed out, in chain-list order; waiters take from the end.
  std::vector<ObjectRef> balls;
  /// The level's waiters (for the level's own use; the serving reads the waiter it is given).
  std::vector<ObjectRef> waiters;

  /// Stops the sideways steering, centres the runner on the road, sets the physics gravity and
  /// takes every chained item (not the chain owner) into balls; ends 1 s later.
  Routine WaiterProcessBegin();
  void Start() override;
  /// Serves `waiter`: slows the runner, turns the finish camera toward the waiter and hands it
  /// the last item of balls, or plays its sad idle when none is left.
  void WaiterThrow(GameObject& waiter);
  /// Ends serving `waiter`: the finish camera turns back and the runner speeds up again.
  void WaiterEnd(GameObject& waiter);

 private:
  void HandOver(GameObject& item, GameObject& waiter);
  void TakeOutOfChain(GameObject& item) const;
  bool IsChained(const GameObject& item) const;
  /// Turns `cam`'s local yaw by `t` degrees over `taym` seconds, from the yaw it has now.
  void CamDOndur(GameObject& cam, float t, float taym);
  void ServeCamera(int priority, float t, float taym);
  MainPlatformManager* Chain() const;
};

}  // namespace cr
