/*
 * Tells the scene loader's registry which economy components exist, binding each level-editor
 * field name to the member it fills and, for the counts and prices, a permitted range. The names
 * are what scenes refer to, so renaming a C++ member is harmless here while changing a string is
 * not.
 */
#include "economy/economy_components.h"

#include "economy/income_upgrade.h"
#include "economy/level_earnings_text.h"
#include "economy/money_manager.h"
#include "economy/upgrade_system_manager.h"
#include "platform/field_codecs.h"

namespace cr {

namespace {

// Prices from nothing to a million: a negative one would pay the player for buying.
constexpr Range kPrices{0, 1e6};

}  // namespace

void RegisterEconomyComponents(Registry& registry) {
  // A pool count of 0 is allowed: coins are then credited without a flight. The money field is
  // overwritten in Awake by the stored balance, or by 0.
  registry.Add<MoneyManager>("MoneyManager")
      .Field("moneyObject", &MoneyManager::moneyObject)
      .Field("moneyPoolCount", &MoneyManager::moneyPoolCount)
      .Within({0, 10000})
      .Field("moneyTargetInUI", &MoneyManager::moneyTargetInUI)
      .Field("moneyText", &MoneyManager::moneyText)
      .Field("money", &MoneyManager::money);
  registry.Add<LevelEarningsText>("LevelEarningsText").Field("label", &LevelEarningsText::label);
  using Panel = UpgradeSystemManager;
  // The members are inherited from UpgradeSystemBaseManager, so int is spelled out instead of
  // being deduced from a base-class member pointer.
  registry.Add<Panel>("UpgradeSystemManager")
      .Field<int>("upgradeButtonCount", &Panel::upgradeButtonCount)
      .Within({1, Panel::kUpgrades})
      .Field<int>("upgrade1BeginMoney", &Panel::upgrade1BeginMoney)
      .Within(kPrices)
      .Field<int>("upgrade1IncreasingMoneyAmountPerLevel", &Panel::upgrade1IncreasingMoneyAmountPerLevel)
      .Within(kPrices)
      .Field<int>("upgrade2BeginMoney", &Panel::upgrade2BeginMoney)
      .Within(kPrices)
      .Field<int>("upgrade2IncreasingMoneyAmountPerLevel", &Panel::upgrade2IncreasingMoneyAmountPerLevel)
      .Within(kPrices)
      .Field<int>("upgrade3BeginMoney", &Panel::upgrade3BeginMoney)
      .Within(kPrices)
      .Field<int>("upgrade3IncreasingMoneyAmountPerLevel", &Panel::upgrade3IncreasingMoneyAmountPerLevel)
      .Within(kPrices)
      .Field<int>("upgrade4BeginMoney", &Panel::upgrade4BeginMoney)
      .Within(kPrices)
      .Field<int>("upgrade4IncreasingMoneyAmountPerLevel", &Panel::upgrade4IncreasingMoneyAmountPerLevel)
      .Within(kPrices);
  // An upgrade number outside 1 to 4 reads as level 1, which gives no bonus.
  registry.Add<IncomeUpgrade>("IncomeUpgrade")
      .Field("upgrade", &IncomeUpgrade::upgrade)
      .Field("bonusPerLevel", &IncomeUpgrade::bonusPerLevel);
}

}  // namespace cr
