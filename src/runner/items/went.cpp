/*
 * Shrinks an item and moves it by a chain of tweens, each finished leg starting the next, until no
 * leg is left and the item is destroyed.
 */
#include "runner/items/went.h"

#include <array>

#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr float kShrink = 0.8f;
constexpr float kShrinkTime = 0.1f;
// Seconds of the legs to way points 0, 1 and 2.
constexpr std::array<float, 3> kLegTimes{0.2f, 0.2f, 0.1f};

}  // namespace

void Went::ThrowToWent(GameObject& ball) {
  world().tweens().Scale(ball, ball.localScale() * kShrink, kShrinkTime).SetOwner(*this);
  MoveToWayPoint(ObjectRef(&ball), 0);
}

void Went::MoveToWayPoint(ObjectRef ball, int wayPoint) {
  GameObject* object = ball.get();
  // The item may have been destroyed while a leg was running.
  if (object == nullptr) return;
  const GameObject* refs = gameObject().FindChild("Refs");
  // Arrival at way point 2 calls this with 3, one past the leg times, which ends the trip.
  if (wayPoint >= static_cast<int>(kLegTimes.size()) || refs == nullptr || wayPoint >= refs->childCount()) {
    world().Destroy(*object);
    return;
  }
  const Vec3 target = refs->GetChild(wayPoint)->position();
  world()
      .tweens()
      .Move(*object, target, kLegTimes[static_cast<std::size_t>(wayPoint)])
      .SetEase(Ease::Linear)
      .SetOwner(*this)
      .OnComplete([this, ball, wayPoint] { MoveToWayPoint(ball, wayPoint + 1); });
}

}  // namespace cr
