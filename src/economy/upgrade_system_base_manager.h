#pragma once
// UpgradeSystemBaseManager: reads and shows the four upgrades of the upgrade panel.
//
// The panel's direct children "Upgrade1" .. "Upgrade4" are the buttons (placed inactive above
// upgradeButtonCount), each with the children "Level" and "MoneyAmount" (text labels), "Image"
// and "Money" (images). Levels and next prices live in the store under "ButtonN_Level" (int,
// from 1) and "ButtonN_Money" (float); a stored 0 counts as absent and is set again from the
// level editor's first price. A button is bright when the stored balance covers its price and
// faded (alpha 0.6) when not; it stays clickable either way.
#include <array>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class UpgradeSystemBaseManager : public Component {
 public:
  static constexpr int kUpgrades = 4;

  /// How many buttons, from the first, are shown (1..4; any other value shows none). Default 2.
  int upgradeButtonCount = 2;
  int upgrade1BeginMoney = 0;
  int upgrade1IncreasingMoneyAmountPerLevel = 0;
  int upgrade2BeginMoney = 0;
  int upgrade2IncreasingMoneyAmountPerLevel = 0;
  int upgrade3BeginMoney = 0;
  int upgrade3IncreasingMoneyAmountPerLevel = 0;
  int upgrade4BeginMoney = 0;
  int upgrade4IncreasingMoneyAmountPerLevel = 0;

  /// Looks up the buttons, shows the stored upgrades and the first buttons.
  void Start() override;

  /// Re-colours all four buttons against the stored balance.
  void SetUpgradeSystem();
  void SetUpgrade1UpgradeSystem() { SetUpgradeLook(0); }
  void SetUpgrade2UpgradeSystem() { SetUpgradeLook(1); }
  void SetUpgrade3UpgradeSystem() { SetUpgradeLook(2); }
  void SetUpgrade4UpgradeSystem() { SetUpgradeLook(3); }
  /// Spends `number` from the scene's wallet.
  void SetMoney(float number);

 protected:
  /// One upgrade's objects, found when the scene starts.
  struct Upgrade {
    ObjectRef object;      ///< "UpgradeN"
    Ref<Text> levelText;   ///< its child "Level"
    Ref<Text> moneyText;   ///< its child "MoneyAmount"
    Ref<Button> button;    ///< the button on it
    Ref<Image> image;      ///< its child "Image"
    Ref<Image> moneyImage; ///< its child "Money"
  };

  virtual void InitObjects();
  /// Writes first levels and prices where none are stored, and shows them.
  void ConfigureInitializedObjects();
  /// Activates upgrades 1..upgradeButtonCount.
  void ShowFirstButtons();
  /// Buys one level of upgrade `index` (0-based) when the stored balance covers its price.
  void BuyUpgrade(int index);

  static std::string_view LevelKey(int index);
  static std::string_view PriceKey(int index);
  int BeginMoney(int index) const;
  int IncreasingMoney(int index) const;

  std::array<Upgrade, kUpgrades> upgrades;

 private:
  void SetUpgradeLook(int index);
  void ShowLevel(int index, int level);
  void ShowPrice(int index, float price);
};

}  // namespace cr
