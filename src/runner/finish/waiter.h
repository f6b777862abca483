#pragma once
// Waiter: one VIP waiter beside the road near the finish. Served by the WaiterManager, it catches
// the item it was given in its hand (BallRef) and bowls it toward its child "tar". Its object
// carries an Animator with the states "BowlingThrowing" and "Sad Idle".
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class Waiter : public Component {
 public:
  /// Seconds of the throwing motion before the item leaves the hand.
  static constexpr float kThrowMotion = 0.6f;
  /// Seconds the thrown item takes to reach the height and side of "tar".
  static constexpr float kFlightTime = 0.5f;

  /// The waiter's hand: where the item is caught and held.
  ObjectRef BallRef;
  /// The item this waiter has taken; none until served.
  ObjectRef Ball;

  /// The bowling throw of Ball: the throwing motion, then the item is let go to physics and
  /// carried across to "tar" while it flies on along the road.
  Routine Throw();

  void Start() override;

 private:
  void LetGo(GameObject& ball) const;
};

}  // namespace cr
