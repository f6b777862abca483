#pragma once
// Went: the went machine, which swallows an item that is not pressed, punched and coloured. The
// item has already left the chain and lost its price (Stackable); the machine shrinks it, moves
// it along the three way points under its child "Refs" and destroys it, 0.5 s in all.
#include "platform/scene.h"

namespace cr {

class Went : public Component {
 public:
  /// Moves `ball` along the way points, each read when its leg starts, then destroys it.
  void ThrowToWent(GameObject& ball);

 private:
  void MoveToWayPoint(ObjectRef ball, int wayPoint);
};

}  // namespace cr
