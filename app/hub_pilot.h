#pragma once
// HubPilot: how the autoplay bot plays a hub level. It taps to start, then walks the character
// with the joystick to each area pad it can afford and stands still on it until it is bought,
// and at last walks to the exit.
#include "bot_finger.h"
#include "platform/world.h"

namespace cr::app {

class HubPilot {
 public:
  void Fly(World& world, BotFinger& finger, double sinceLoad);
  void Reset();

 private:
  const GameObject* NextGoal(World& world) const;
  void WalkTo(World& world, BotFinger& finger, const GameObject& goal);

  bool started_ = false;
};

}  // namespace cr::app
