/*
 * Connects the panel's buttons to purchases and hides them at the start tap. The base Start calls
 * the virtual InitObjects, so the listeners are attached during that call, after the base lookups
 * have filled upgrades.
 */
#include "economy/upgrade_system_manager.h"

#include "frame/ui_manager.h"

namespace cr {

void UpgradeSystemManager::Start() {
  UpgradeSystemBaseManager::Start();
  UIManager::OnStart(world()).Subscribe(this, &UpgradeSystemManager::CloseButtons);
}

void UpgradeSystemManager::InitObjects() {
  UpgradeSystemBaseManager::InitObjects();
  using Click = void (UpgradeSystemManager::*)();
  // Entry i serves upgrades[i], so the order must match the index each handler passes to
  // BuyUpgrade.
  static constexpr std::array<Click, kUpgrades> kClicks{
      &UpgradeSystemManager::OnClickUpgrade1, &UpgradeSystemManager::OnClickUpgrade2,
      &UpgradeSystemManager::OnClickUpgrade3, &UpgradeSystemManager::OnClickUpgrade4};
  for (std::size_t i = 0; i < kClicks.size(); ++i)
    if (Button* button = upgrades[i].button.get()) button->onClick.AddListener(this, kClicks[i]);
}

void UpgradeSystemManager::CloseButtons() {
  for (const Upgrade& u : upgrades)
    if (GameObject* object = u.object.get()) object->SetActive(false);
}

}  // namespace cr
