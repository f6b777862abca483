/*
 * Runs the upgrade panel on top of the store, which holds the levels, prices and balance it
 * decides by. Start finds the button objects, fills in absent levels and prices, colours the
 * buttons and then activates the first ones. BuyUpgrade changes the store and the wallet, then
 * refreshes the labels and colours from the new values. The lookups must come first, because the
 * later steps reach the screen through the references in upgrades; a reference that was not found
 * is skipped.
 */
#include "economy/upgrade_system_base_manager.h"

#include <string>

#include "economy/money_manager.h"
#include "frame/key.h"

namespace cr {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPressedGrey{0.76f, 0.76f, 0.76f, 1.0f};
constexpr float kFadedAlpha = 0.6f;

// Gives null when the parent, the child or the component is missing, so callers need only one
// test.
template <class T>
T* ChildComponent(GameObject* parent, std::string_view name) {
  GameObject* child = parent ? parent->FindChild(name) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

void Paint(Image* image, float alpha) {
  if (image) image->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace

void UpgradeSystemBaseManager::Start() {
  InitObjects();
  SetUpgradeSystem();
  ShowFirstButtons();
}

void UpgradeSystemBaseManager::InitObjects() {
  for (int i = 0; i < kUpgrades; ++i) {
    Upgrade& u = upgrades[static_cast<std::size_t>(i)];
    // Object names count from 1 while indices count from 0: index 0 is "Upgrade1".
    GameObject* object = gameObject().FindChild("Upgrade" + std::to_string(i + 1));
    u.object = object;
    u.levelText = ChildComponent<Text>(object, "Level");
    u.moneyText = ChildComponent<Text>(object, "MoneyAmount");
    // The button sits on the upgrade object itself, not on a child like the labels and images.
    u.button = object ? object->GetComponent<Button>() : nullptr;
    u.image = ChildComponent<Image>(object, "Image");
    u.moneyImage = ChildComponent<Image>(object, "Money");
  }
  // Has to follow the loop, since it writes to the labels just found.
  ConfigureInitializedObjects();
}

void UpgradeSystemBaseManager::ConfigureInitializedObjects() {
  Store& store = world().store();
  for (int i = 0; i < kUpgrades; ++i) {
    if (store.GetInt(LevelKey(i), 0) == 0) store.SetInt(LevelKey(i), 1);
    ShowLevel(i, store.GetInt(LevelKey(i), 0));
  }
  for (int i = 0; i < kUpgrades; ++i) {
    // A price already stored wins over the editor's first price, so editing that value does not
    // affect a player who has one. A first price of 0 makes the first purchase free.
    if (store.GetFloat(PriceKey(i), 0.0f) == 0.0f) store.SetFloat(PriceKey(i), static_cast<float>(BeginMoney(i)));
    ShowPrice(i, store.GetFloat(PriceKey(i), 0.0f));
  }
}

void UpgradeSystemBaseManager::SetUpgradeSystem() {
  SetUpgrade1UpgradeSystem();
  SetUpgrade2UpgradeSystem();
  SetUpgrade3UpgradeSystem();
  SetUpgrade4UpgradeSystem();
}

void UpgradeSystemBaseManager::SetUpgradeLook(int index) {
  const Store& store = world().store();
  // Compares stored values, so it works without a wallet in the scene. An equal balance is enough.
  const bool affordable = store.GetFloat(Key::Money, 0.0f) >= store.GetFloat(PriceKey(index), 0.0f);
  const Upgrade& u = upgrades[static_cast<std::size_t>(index)];
  if (Button* button = u.button.get()) {
    ButtonColors colors = button->colors();
    // The first button keeps white when pressed even if it is affordable; only the other three
    // turn grey.
    colors.pressed = affordable && index > 0 ? kPressedGrey : kWhite;
    button->SetColors(colors);
  }
  const float alpha = affordable ? 1.0f : kFadedAlpha;
  Paint(u.object ? u.object->GetComponent<Image>() : nullptr, alpha);
  Paint(u.image.get(), alpha);
  Paint(u.moneyImage.get(), alpha);
}

void UpgradeSystemBaseManager::ShowFirstButtons() {
  if (upgradeButtonCount < 1 || upgradeButtonCount > kUpgrades) return;
  // This only activates; buttons past the count keep the state they were placed in.
  for (int i = 0; i < upgradeButtonCount; ++i)
    if (GameObject* object = upgrades[static_cast<std::size_t>(i)].object.get()) object->SetActive(true);
}

void UpgradeSystemBaseManager::SetMoney(float number) {
  if (MoneyManager* wallet = MoneyManager::Instance(world())) wallet->IncreaseMoneyAndWrite(-number);
}

// Buying at price 100 with a step of 50 and a balance of 220 leaves 120 in the wallet and a next
// price of 150, so this button fades while one priced 110 stays bright.
void UpgradeSystemBaseManager::BuyUpgrade(int index) {
  Store& store = world().store();
  const float price = store.GetFloat(PriceKey(index), 0.0f);
  // Without a wallet there is nothing to pay with; buying anyway would hand out the level free.
  if (store.GetFloat(Key::Money, 0.0f) < price || MoneyManager::Instance(world()) == nullptr) return;
  const int level = store.GetInt(LevelKey(index), 0) + 1;
  // Stored before the wallet is charged, so a stop between the two cannot take the money without
  // giving the level.
  store.SetInt(LevelKey(index), level);
  SetMoney(price);
  const float nextPrice = price + static_cast<float>(IncreasingMoney(index));
  store.SetFloat(PriceKey(index), nextPrice);
  ShowPrice(index, nextPrice);
  ShowLevel(index, level);
  // All four are coloured again because the lower balance can put the other upgrades out of reach
  // too. It must follow the writes of both balance and price, which it reads back from the store.
  SetUpgradeSystem();
}

void UpgradeSystemBaseManager::ShowLevel(int index, int level) {
  if (Text* text = upgrades[static_cast<std::size_t>(index)].levelText.get()) text->SetText("LVL " + std::to_string(level));
}

void UpgradeSystemBaseManager::ShowPrice(int index, float price) {
  Text* text = upgrades[static_cast<std::size_t>(index)].moneyText.get();
  if (text == nullptr) return;
  NumberText buffer;
  const MoneyManager* wallet = MoneyManager::Instance(world());
  // Prices follow the wallet's number format; without a wallet they are shown as whole numbers.
  text->SetText(wallet ? wallet->FormatMoney(buffer, price) : FormatF0(buffer, price));
}

std::string_view UpgradeSystemBaseManager::LevelKey(int index) {
  static constexpr std::array<std::string_view, kUpgrades> kKeys{Key::Button1_Level, Key::Button2_Level,
                                                                 Key::Button3_Level, Key::Button4_Level};
  // The index is not checked here, so callers must pass 0 to 3.
  return kKeys[static_cast<std::size_t>(index)];
}

std::string_view UpgradeSystemBaseManager::PriceKey(int index) {
  static constexpr std::array<std::string_view, kUpgrades> kKeys{Key::Button1_Money, Key::Button2_Money,
                                                                 Key::Button3_Money, Key::Button4_Money};
  return kKeys[static_cast<std::size_t>(index)];
}

int UpgradeSystemBaseManager::BeginMoney(int index) const {
  const std::array<int, kUpgrades> begin{upgrade1BeginMoney, upgrade2BeginMoney, upgrade3BeginMoney,
                                         upgrade4BeginMoney};
  return begin[static_cast<std::size_t>(index)];
}

int UpgradeSystemBaseManager::IncreasingMoney(int index) const {
  const std::array<int, kUpgrades> increase{
      upgrade1IncreasingMoneyAmountPerLevel, upgrade2IncreasingMoneyAmountPerLevel,
      upgrade3IncreasingMoneyAmountPerLevel, upgrade4IncreasingMoneyAmountPerLevel};
  return increase[static_cast<std::size_t>(index)];
}

}  // namespace cr
