#pragma once
// BallCollectorManager: the finish slots of a bowling level, one per level. The i-th bowling ball
// to reach the finish rolls to the position of balls[i]; a bowling ball that finds every slot
// taken stays where it stopped.
#include <vector>

#include "platform/scene.h"

namespace cr {

class BallCollectorManager : public Component {
 public:
  /// The finish slots, in the order they are handed out.
  std::vector<ObjectRef> balls;

  /// Items of the loaded scene that can end as bowling balls: those that already are one, balls
  /// when the scene has a ball-piercing machine, and rocks when it has a pressing machine too.
  /// A level with fewer slots than this leaves some bowling balls without one.
  static int ItemsThatCanBecomeBowlingBalls(const World& world);
};

}  // namespace cr
