#pragma once
// HubPilot: how the autoplay bot plays a hub level. It taps to start, then walks the character
// with the joystick to the nearest pad it can pay (an area pad it can afford, or a pad paid in
// parts while it has money) and stands still on it until it is paid, and at last walks to the
// exit. Where a fence stands in the straight way it walks along the fence for a while.
#include "bot_finger.h"
#include "bot_sight.h"
#include "platform/world.h"

namespace cr::app {

class HubPilot {
 public:
  void Fly(World& world, const BotSight& sight, BotFinger& finger, double sinceLoad);
  void Reset();

 private:
  const GameObject* NextGoal(World& world, const GameObject& player, const BotSight& sight) const;
  void WalkTo(World& world, BotFinger& finger, const GameObject& player, const GameObject& goal);

  bool started_ = false;
  double checkedAt_ = 0.0;
  Vec3 checkedPosition_{0.0f};
  double detourUntil_ = 0.0;
  float detourSide_ = 1.0f;
};

}  // namespace cr::app
