#include "hub/ball_movement.h"

#include "platform/maths.h"
#include "platform/world.h"

namespace cr {

void BallMovement::Update() {
  if (!followedCube) return;
  GameObject& ball = gameObject();
  const Vec3 anchor = followedCube->position();
  const Vec3 target{anchor.x, ball.position().y, anchor.z};
  // Smooth time of 3 physics steps per place in the stack: 0.06 s for the first ball, 0.36 s for
  // the sixth, so the stack trails in a loose line.
  const float smoothTime = world().fixedDeltaTime() * static_cast<float>(index * 3);
  ball.SetPosition(SmoothDamp(ball.position(), target, velocity, smoothTime, kInfinity, world().deltaTime()));
}

}  // namespace cr
