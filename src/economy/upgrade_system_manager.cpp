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
  static constexpr std::array<Click, kUpgrades> kClicks{
      &UpgradeSystemManager::OnClickUpgrade1, &UpgradeSystemManager::OnClickUpgrade2,
      &UpgradeSystemManager::OnClickUpgrade3, &UpgradeSystemManager::OnClickUpgrade4};
  const Ref<UpgradeSystemManager> self = this;
  for (std::size_t i = 0; i < kClicks.size(); ++i) {
    Button* button = upgrades[i].button.get();
    if (button == nullptr) continue;
    button->onClick.AddListener([self, click = kClicks[i]] {
      if (UpgradeSystemManager* panel = self.get()) (panel->*click)();
    });
  }
}

void UpgradeSystemManager::CloseButtons() {
  for (const Upgrade& u : upgrades)
    if (GameObject* object = u.object.get()) object->SetActive(false);
}

}  // namespace cr
