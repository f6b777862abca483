#pragma once
// BallMovement: a carried ball trails the character's stack anchor in x and z, the later balls
// lagging more, and keeps the height it rose to.
#include "platform/scene.h"

namespace cr {

class BallMovement : public Component {
 public:
  /// The ball's 1-based place in the stack: its lag factor.
  int index = 0;
  /// The stack anchor it follows.
  ObjectRef followedCube;
  /// The smoothing's velocity, carried between frames.
  Vec3 velocity{0.0f};

  void Update() override;
};

}  // namespace cr
