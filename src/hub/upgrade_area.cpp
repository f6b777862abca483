/*
 * Restores a pad's price and level at start and advances both with each purchase. StorePurchase
 * saves the next values but leaves the fields alone; FillComplete then moves the fields to those
 * same values. In the reverse order the store would end up one purchase ahead of the fields.
 */
#include "hub/upgrade_area.h"

#include "frame/haptic_manager.h"
#include "frame/key.h"
#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/tags.h"
#include "hub/idle_character.h"
#include "hub/joystick_control.h"
#include "platform/world.h"

namespace cr {

void UpgradeArea::Start() {
  if (GameObject* player = NamedObjects::Find(world(), ObjectNames::Player)) {
    idleMoneyManager = player->GetComponent<IdleCharacter>();
    jControl = player->GetComponent<JoystickControl>();
  }
  Store& store = world().store();
  needMoneyCount = store.GetFloat(StoreKey(Key::NeedMoneyCount), needMoneyCount);
  level = store.GetInt(StoreKey(Key::LevelPrefix), level);
  // A saved level of 3 adds 2, the same total as the two single steps FillComplete added when
  // those levels were bought.
  if (IsSpeedPad() && jControl) jControl->movSpeed += static_cast<float>(level - 1);
  FindLabelAndBar();
  ShowPrice();
}

float UpgradeArea::NextPrice() const {
  // From 225, half is 112.5, cut to 112, which gives 337.
  return needMoneyCount + static_cast<float>(static_cast<int>(needMoneyCount * 0.5f));
}

bool UpgradeArea::IsSpeedPad() const { return gameObject().CompareTag(Tags::UpgradeSpeed); }

void UpgradeArea::StorePurchase() {
  Store& store = world().store();
  store.SetFloat(StoreKey(Key::NeedMoneyCount), NextPrice());
  store.SetInt(StoreKey(Key::LevelPrefix), level + 1);
}

void UpgradeArea::FillComplete() {
  if (fillImage) fillImage->SetFillAmount(0.0f);
  needMoneyCount = NextPrice();
  ++level;
  ShowPrice();
  if (IsSpeedPad() && jControl) jControl->movSpeed += 1.0f;
}

void UpgradeArea::PlaySuccessHaptic() { HapticManager::Haptic(world(), HapticType::Success); }
void UpgradeArea::PlayFailureHaptic() { HapticManager::Haptic(world(), HapticType::Failure); }

}  // namespace cr
