#pragma once
// BowlingPilot: the autoplay bot's throw in the bowling mode. The run itself is steered like a
// runner level's; in the throw area it presses while the aim arrow points down the lane, holds
// until the power bar is nearly full and lets go.
#include "bot_finger.h"
#include "bot_sight.h"
#include "platform/world.h"

namespace cr::app {

class BowlingPilot {
 public:
  /// Throws when the bowling runner stands in the throw area; false when it does not.
  bool Fly(World& world, const BotSight& sight, BotFinger& finger);
  void Reset() { pressedAt_ = -1.0; aimSince_ = -1.0; }

 private:
  double pressedAt_ = -1.0;
  double aimSince_ = -1.0;
};

}  // namespace cr::app
