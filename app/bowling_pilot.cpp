/*
 * Works the throw in two phases told apart by pressedAt_: negative while aiming, the press time
 * afterwards. A true result claims the frame, so the caller goes on to no other pilot. After the
 * lift it does not press again until Reset.
 */
#include "bowling_pilot.h"

#include <cmath>


namespace cr::app {

namespace {
constexpr Vec2 kTouch{270.0f, 480.0f};
constexpr float kAimTolerance = 4.0f;  // degrees off the lane at which it presses
constexpr double kLongestAim = 4.0;    // seconds it waits for the arrow before pressing anyway
constexpr float kStrongBar = 0.9f;
constexpr double kLongestHold = 3.0;
}  // namespace

bool BowlingPilot::Fly(World& world, const BotSight& sight, BotFinger& finger) {
  const Player* player = sight.First<Player>();
  if (player == nullptr || !player->throwingBallArea || player->isFinished) return false;
  const PowerArrow* aim = sight.First<PowerArrow>();
  const double now = world.time();
  if (aimSince_ < 0.0) aimSince_ = now;
  if (pressedAt_ < 0.0) {
    // A touch left from steering is lifted first, and the press waits for a later frame.
    if (finger.down()) {
      finger.Up();
      return true;
    }
    const GameObject* arrow = aim ? aim->arrow.get() : nullptr;
    float yaw = arrow ? arrow->eulerAngles().y : 0.0f;
    // An angle of 358 becomes -2, which is within the tolerance.
    if (yaw > 180.0f) yaw -= 360.0f;
    if (std::abs(yaw) < kAimTolerance || now - aimSince_ > kLongestAim) {
      finger.Down(kTouch);
      pressedAt_ = now;
    }
    return true;
  }
  const bool strong = aim && aim->currentPowerBarValue >= kStrongBar * aim->maxPowerBarValue;
  if (finger.down() && (strong || now - pressedAt_ > kLongestHold)) finger.Up();
  return true;
}

}  // namespace cr::app
