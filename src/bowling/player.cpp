/*
 * Reacts to the trigger volumes the runner enters and, once the ball is thrown, looks each frame
 * for money to show.
 */
#include "bowling/player.h"

#include "bowling/ball.h"
#include "bowling/game_manager.h"
#include "frame/swerve_movement.h"
#include "frame/tags.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace cr {

void Player::Start() {
  gameManager = world().FindFirst<GameManager>();
  swerve = GetComponent<SwerveMovement>();
}

void Player::Update() {
  if (isFinished) RevealMoneyBelow();
}

void Player::OnTriggerEnter(Collider& other) {
  const GameObject& entered = other.gameObject();
  if (entered.CompareTag(Tags::Finish)) {
    if (SwerveMovement* mover = swerve.get()) mover->StopSwerving();
  } else if (entered.CompareTag(Tags::ThrowBallArea)) {
    EnterThrowArea();
  }
}

void Player::EnterThrowArea() {
  throwingBallArea = true;
  const GameManager* manager = gameManager.get();
  const GameObject* ball = manager ? manager->bowlingBall.get() : nullptr;
  // Enabling the component is what lets Ball::Update start watching for the release.
  if (Ball* thrower = ball ? ball->GetComponent<Ball>() : nullptr) thrower->SetEnabled(true);
  if (SwerveMovement* mover = swerve.get()) mover->SetEnabled(false);
}

void Player::RevealMoneyBelow() const {
  const GameManager* manager = gameManager.get();
  if (manager == nullptr) return;
  const float height = gameObject().position().y;
  for (const ObjectRef& money : manager->moneyList) {
    GameObject* object = money.get();
    // With the player at height 5, an object at y 2.9 is shown and one at y 3 isn't, as the
    // comparison is strict. Objects already active are skipped, and the test repeats each frame
    // because the player's height can change.
    if (object != nullptr && !object->activeSelf() && object->position().y + kMoneyDepth < height)
      object->SetActive(true);
  }
}

}  // namespace cr
