/*
 * Turns the finger's release in the throw area into a single throw, made of a tween, a physics
 * push and a delayed win.
 */
#include "bowling/ball.h"

#include "bowling/player.h"
#include "bowling/power_arrow.h"
#include "bowling/test.h"
#include "frame/ui_base_manager.h"
#include "platform/physics.h"
#include "platform/sound.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

void Ball::Start() {
  World& w = world();
  player = w.FindFirst<Player>();
  test = w.FindFirst<Test>();
  powerArrow = w.FindFirst<PowerArrow>();
}

void Ball::Update() {
  const Player* thrower = player.get();
  const PowerArrow* aim = powerArrow.get();
  if (thrower == nullptr || aim == nullptr || !thrower->throwingBallArea) return;
  // A release counts only once PowerArrow has recorded a press in the area, so lifting an earlier
  // steering touch throws nothing; isBallThrowing then bars a second throw.
  if (!world().input().primaryReleased() || isBallThrowing || !aim->isClicked) return;
  Throw();
  isBallThrowing = true;
}

void Ball::Throw() {
  GameObject& ball = gameObject();
  const Vec3 target = test ? test->target : Vec3(0.0f);
  world().tweens().Move(ball, target, kCarrySeconds).SetEase(Ease::Linear).SetOwner(*this);
  // The push points from the ball to the aim point, so a lane throws alike wherever the level
  // places it.
  if (auto* body = GetComponent<Rigidbody>())
    body->AddForce((target - ball.position()) * launchForce * world().deltaTime(), ForceMode::Force);
  // Update has already checked powerArrow, so only the arrow object can be absent here.
  if (GameObject* arrow = powerArrow->arrow.get()) arrow->SetActive(false);
  world().sounds().Play(SoundEffect::Throw);
  StartRoutine(Success());
}

Routine Ball::Success() {
  // Sets isFinished ahead of the wait, so money can appear during the 3 s before the win.
  if (Player* thrower = player.get()) thrower->ReachFinish();
  co_await Wait(kBeforeSuccess);
  if (UIBaseManager* screens = UIBaseManager::Instance(world())) screens->SuccesGame();
}

}  // namespace cr
