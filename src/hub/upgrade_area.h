#pragma once
// UpgradeArea: the upgrade pad (tag "UpgradeSpeed"). One attempt takes the whole price; once the
// bar is full the level rises by one and the price by half of itself, truncated (100, 150, 225,
// 337, 505). A pad tagged "UpgradeSpeed" adds 1 to the character's walking speed per level above
// 1, also when the scene starts. Price and level live under "NeedMoneyCount" and "Level" + the
// pad's name, written at the moment of payment.
#include "hub/price_pad.h"

namespace cr {

class JoystickControl;

class UpgradeArea : public PricePad {
 public:
  /// Current level, from 1.
  int level = 1;
  /// The JoystickControl of the object named "Player".
  Ref<JoystickControl> jControl;

  /// One payment attempt; the character calls it once per stop on the pad.
  void SetMoneyToUpgradeArea() { Attempt(); }

  void Start() override;

 private:
  void StorePurchase() override;
  void FillComplete() override;
  void PlaySuccessHaptic() override;
  void PlayFailureHaptic() override;
  float NextPrice() const;
  bool IsSpeedPad() const;
};

}  // namespace cr
