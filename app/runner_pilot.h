#pragma once
// RunnerPilot: how the autoplay bot plays a runner level. Before the start tap it buys the
// cheapest upgrade it can afford (one per level, so money is left for the hub), then taps to
// start and keeps its finger on the screen, dragging the runner toward the next loose item and
// around obstacles, and around went machines while the chain holds an item they would swallow.
// At the thrower finish it presses while the arrow points down the lane and lets go when the
// power bar is nearly full.
#include <vector>

#include "bot_finger.h"
#include "bot_sight.h"
#include "platform/world.h"

namespace cr::app {

class RunnerPilot {
 public:
  RunnerPilot();
  /// Plays one frame; `sinceLoad` is the game time since the level was loaded.
  void Fly(World& world, const BotSight& sight, BotFinger& finger, double sinceLoad);
  /// Upgrades bought so far, across levels.
  int upgradesBought() const { return upgradesBought_; }
  /// Forgets the level just played.
  void Reset();

  /// The x span a trigger volume covers across the road, world units.
  struct Span {
    float from;
    float to;
  };

 private:
  void BeforeStart(World& world, BotFinger& finger, double sinceLoad);
  void Steer(World& world, const BotSight& sight, const SwerveInput& mover, BotFinger& finger);
  void Throw(World& world, const BotSight& sight, BotFinger& finger);
  float TargetX(const BotSight& sight, const SwerveInput& mover);

  // Scratch list of one frame's steering, kept so steering allocates nothing.
  std::vector<Span> blocked_;

  bool bought_ = false;
  bool started_ = false;
  double pressedAt_ = -1.0;
  double throwSince_ = -1.0;
  int upgradesBought_ = 0;
};

}  // namespace cr::app
