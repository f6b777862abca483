#pragma once
// UpgradeSystemManager: the upgrade panel as placed in a level. Adds the button taps (buy one
// level when affordable) and hides the buttons for the rest of the scene at the start tap.
#include "economy/upgrade_system_base_manager.h"

namespace cr {

class UpgradeSystemManager : public UpgradeSystemBaseManager {
 public:
  /// The base set-up, then CloseButtons on OnStart.
  void Start() override;

  void OnClickUpgrade1() { BuyUpgrade(0); }
  void OnClickUpgrade2() { BuyUpgrade(1); }
  void OnClickUpgrade3() { BuyUpgrade(2); }
  void OnClickUpgrade4() { BuyUpgrade(3); }
  /// Deactivates each of the four button objects that still exists.
  void CloseButtons();

 protected:
  /// The base look-ups, then a click listener on each button.
  void InitObjects() override;
};

}  // namespace cr
