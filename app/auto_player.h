#pragma once
// AutoPlayer: the input of `chainrun sim --autoplay`, a bot that plays whatever level is loaded
// as a player would, with one finger: it looks at the world before each frame and touches,
// drags and lifts. After a win it presses continue, so it plays on through the build. It uses
// nothing random, so a run repeats exactly for a seed.
#include <vector>

#include "bot_finger.h"
#include "bot_sight.h"
#include "bowling_pilot.h"
#include "hub_pilot.h"
#include "platform/input.h"
#include "platform/world.h"
#include "runner_pilot.h"

namespace cr::app {

class AutoPlayer final : public InputSource {
 public:
  explicit AutoPlayer(World& world) : world_(world), sight_(world) {}

  void Poll(double now, std::vector<InputEvent>& out) override;

  /// What the run did: money earned (every rise of the balance), upgrades bought, hub areas
  /// opened, as the report shows them.
  float moneyEarned() const { return moneyEarned_; }
  int upgradesBought() const { return runner_.upgradesBought(); }

 private:
  void NoticeLoad(double now);
  bool ContinueAfterWin(double now);
  void CountEarnings();

  World& world_;
  BotSight sight_;
  BotFinger finger_;
  RunnerPilot runner_;
  HubPilot hub_;
  BowlingPilot bowling_;
  int scene_ = -1;
  double loadedAt_ = 0.0;
  double wonAt_ = -1.0;
  float lastMoney_ = 0.0f;
  float moneyEarned_ = 0.0f;
  bool countingMoney_ = false;
};

}  // namespace cr::app
