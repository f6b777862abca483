/*
 * Works out the money stage's extra pay from the wallet's growth since a remembered balance and
 * from the stored upgrade level. RememberBalance runs at Start and again at the start tap, and the
 * later value replaces the earlier one.
 */
#include "economy/income_upgrade.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "economy/money_manager.h"
#include "frame/key.h"
#include "frame/ui_manager.h"
#include "platform/store.h"
#include "platform/world.h"

namespace cr {

int StoredUpgradeLevel(World& world, int upgrade) {
  static constexpr std::array<std::string_view, 4> kKeys{Key::Button1_Level, Key::Button2_Level, Key::Button3_Level,
                                                         Key::Button4_Level};
  if (upgrade < 1 || upgrade > static_cast<int>(kKeys.size())) return 1;
  // The panel writes 1 at its set-up; a level without the panel may be played first.
  return std::max(1, world.store().GetInt(kKeys[static_cast<std::size_t>(upgrade - 1)], 1));
}

void IncomeUpgrade::Start() {
  RememberBalance();
  // Purchases at the panel come before the tap and are no earnings.
  UIManager::OnStart(world()).Subscribe(this, &IncomeUpgrade::RememberBalance);
}

void IncomeUpgrade::RememberBalance() {
  const MoneyManager* wallet = MoneyManager::Instance(world());
  balanceAtStart_ = wallet ? wallet->money : 0.0f;
}

int IncomeUpgrade::Bonus(int stagePay) const {
  const MoneyManager* wallet = MoneyManager::Instance(world());
  const double balance = wallet ? static_cast<double>(wallet->money) : balanceAtStart_;
  // A balance that has dropped below the remembered one counts as no earnings, so the bonus cannot
  // turn negative.
  const double earned = std::max(0.0, balance - balanceAtStart_ + stagePay);
  const int levelsBought = StoredUpgradeLevel(world(), upgrade) - 1;
  // Remembered 50, balance now 80, stagePay 20, share 0.1 and level 3: 50 earned * 0.1 * 2 levels
  // gives 10.
  return static_cast<int>(std::lround(earned * static_cast<double>(bonusPerLevel) * levelsBought));
}

int IncomeUpgrade::BonusFor(World& world, int stagePay) {
  const IncomeUpgrade* income = world.FindFirst<IncomeUpgrade>();
  return income ? income->Bonus(stagePay) : 0;
}

}  // namespace cr
