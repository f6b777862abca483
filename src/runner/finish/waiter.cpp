#include "runner/finish/waiter.h"

#include <string_view>

#include "frame/release_as_solid_body.h"
#include "platform/animation.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr std::string_view kThrowState = "BowlingThrowing";
constexpr std::string_view kTarget = "tar";

}  // namespace

void Waiter::Start() {
  if (GameObject* hand = BallRef.get()) hand->ReserveChildren(1);  // the item it will catch
}

Routine Waiter::Throw() {
  if (GameObject* ball = Ball.get()) ball->SetParent(BallRef.get(), true);
  if (auto* animator = GetComponent<Animator>()) animator->Play(kThrowState);
  co_await Wait(kThrowMotion);
  if (GameObject* ball = Ball.get()) LetGo(*ball);
}

void Waiter::LetGo(GameObject& ball) const {
  ReleaseAsSolidBody(ball);  // so it lands where it is thrown instead of sinking through the ground
  const GameObject* target = gameObject().FindChild(kTarget);
  if (target == nullptr) return;
  const Vec3 aim = target->position();
  world().tweens().MoveX(ball, aim.x, kFlightTime);
  world().tweens().MoveY(ball, aim.y, kFlightTime);
}

}  // namespace cr
