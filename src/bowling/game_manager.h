#pragma once
// GameManager: the bowling mode's shared state, one per level. The player enables the thrown
// ball's Ball component at the throw area and reveals the money objects after the throw; the
// collected items hand out the finish slots through finishBallCounter.
#include <vector>

#include "platform/scene.h"

namespace cr {

class GameManager : public Component {
 public:
  /// Finish slots handed out so far; the next bowling ball to arrive takes slot
  /// finishBallCounter of the level's BallCollectorManager.
  int finishBallCounter = 0;
  /// The ball that is thrown; carries a Ball component placed disabled.
  ObjectRef bowlingBall;
  /// Money objects, placed inactive, revealed once the ball is thrown and the player is more
  /// than 2 units above them.
  std::vector<ObjectRef> moneyList;
};

}  // namespace cr
