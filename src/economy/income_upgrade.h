#pragma once
// IncomeUpgrade: gives one of the upgrade panel's buttons its meaning in a runner level. The
// money stage pays a bonus on what the level earns from the start tap on (the money stage's own
// payout included): bonusPerLevel of it for every level of the upgrade bought above the first.
#include "platform/scene.h"

namespace cr {

class IncomeUpgrade : public Component {
 public:
  /// Which of the panel's upgrades (1 to 4) this is; its level is read from "ButtonN_Level".
  int upgrade = 2;
  /// Share of the level's earnings paid on top per level above 1. Default 0.1 (10 %).
  float bonusPerLevel = 0.1f;

  /// The bonus for the stored level, in whole money, on the money earned since the start tap
  /// plus `stagePay`, what the money stage is about to pay.
  int Bonus(int stagePay) const;
  /// The bonus of the scene's IncomeUpgrade; 0 in a level without one.
  static int BonusFor(World& world, int stagePay);

  void Start() override;

 private:
  void RememberBalance();
  float balanceAtStart_ = 0.0f;
};

/// The stored level of upgrade `upgrade` (1 to 4) of the panel; 1 when none is stored yet.
int StoredUpgradeLevel(World& world, int upgrade);

}  // namespace cr
