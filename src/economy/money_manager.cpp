/*
 * Loads the stored balance at set-up and turns payouts into coins credited one by one. CreateMoney
 * with a position starts one CreateMoneyInUI routine per flying coin; the routine waits its turn,
 * takes a pooled object and moves it to the icon, and Land returns the object and credits the
 * coin. Later changes to the balance go through IncreaseMoneyAndWrite, which keeps label, store
 * and level sums in step.
 */
#include "economy/money_manager.h"

#include "frame/key.h"
#include "frame/ui_manager.h"
#include "frame/vibrations.h"
#include "platform/tween.h"

namespace cr {

namespace {

// The first 11 coins of a payout fly, 0.05 s apart; the rest are credited at once.
constexpr int kFlyingCoins = 11;
constexpr float kCoinSpacing = 0.05f;
constexpr float kFlightTime = 1.0f;

}  // namespace

void MoneyManager::Awake() {
  World& w = world();
  Instance(w);  // remembered now: the first coin paid in play then finds the wallet without the heap
  moneyObjectValue = 1.0f;
  Store& store = w.store();
  if (store.HasKey(Key::Money)) {
    money = store.GetFloat(Key::Money, 0.0f);
    ShowBalance();
  } else {
    store.SetFloat(Key::Money, 0.0f);
    money = 0.0f;
  }
  moneyList.clear();
  if (const Prefab* coin = moneyObject.get()) {
    moneyList.reserve(static_cast<std::size_t>(std::max(moneyPoolCount, 0)));
    for (int i = 0; i < moneyPoolCount; ++i) {
      GameObject& copy = w.Instantiate(*coin, &gameObject());
      copy.SetActive(false);
      moneyList.emplace_back(&copy);
    }
  }
  cam = Camera::Main(w);
  UIManager::OnSuccess(w).Subscribe(this, &MoneyManager::SaveMoney);
}

void MoneyManager::OnDestroy() {
  // Coins still flying when the scene goes (a quick continue) are the player's money all the same.
  if (coinsInFlight > 0) IncreaseMoneyAndWrite(static_cast<float>(coinsInFlight) * moneyObjectValue);
  coinsInFlight = 0;
}

void MoneyManager::IncreaseMoneyAndWrite(float addingMoney) {
  money += addingMoney;
  money2 += addingMoney;
  // Earning 100 and then spending 30 leaves earned at 100 and money2 at 70.
  if (addingMoney > 0.0f) earned += addingMoney;
  ShowBalance();
  SaveMoney();
}

void MoneyManager::SaveMoney() {
  KazanilanParaPerLevel = static_cast<int>(money2);
  world().store().SetFloat(Key::Money, money);
}

void MoneyManager::CreateMoney(int count, bool saveMoneyImmediately, Vec3 position) {
  if (!cam) cam = Camera::Main(world());
  // Without a camera the position is used as a screen point unchanged.
  const Vec3 screenPoint = cam ? cam->WorldToScreenPoint(position) : position;
  // For 14 coins, numbers 0 to 10 start at 0 to 0.5 s and the last 3 are credited in this call.
  for (int i = 0; i < count; ++i) {
    if (i < kFlyingCoins) {
      // Counted before the delay begins, so OnDestroy also credits coins still waiting for their
      // turn.
      ++coinsInFlight;
      StartRoutine(CreateMoneyInUI(static_cast<float>(i) * kCoinSpacing, screenPoint, saveMoneyImmediately));
      Vibrations::Light(world());
    } else {
      IncreaseMoneyAndWrite(moneyObjectValue);
    }
  }
}

void MoneyManager::PayOut(World& world, int amount, Vec3 from) {
  if (MoneyManager* wallet = Instance(world)) wallet->CreateMoney(amount, true, from);
}

void MoneyManager::CreateMoney(int count, bool /*saveMoneyImmediately*/) {
  for (int i = 0; i < count; ++i) IncreaseMoneyAndWrite(moneyObjectValue);
}

std::string_view MoneyManager::FormatMoney(NumberText& out, double value) const {
  return moneyFormat == "F0" ? FormatF0(out, value) : FormatGeneral(out, static_cast<float>(value));
}

Routine MoneyManager::CreateMoneyInUI(float time, Vec3 position, bool saveMoney) {
  co_await Wait(time);
  ObjectRef coin;
  if (!moneyList.empty()) {
    // Taken from the front and returned to the back by Land, so the copies rotate.
    coin = moneyList.front();
    moneyList.erase(moneyList.begin());
  }
  GameObject* object = coin.get();
  // Covers both an empty pool and a pooled copy that has been destroyed; the coin is credited
  // without a flight.
  if (object == nullptr) {
    Land(coin, saveMoney);
    co_return;
  }
  object->SetActive(true);
  // Only x and y come from the screen point; the object keeps its own depth.
  object->SetPosition({position.x, position.y, object->position().z});
  // With no icon the coin stays where it is for the flight time and is still credited at the end.
  const Vec3 target = moneyTargetInUI ? moneyTargetInUI->position() : object->position();
  world().tweens().Move(*object, target, kFlightTime).SetOwner(*this).OnComplete([this, coin, saveMoney] {
    Land(coin, saveMoney);
  });
}

void MoneyManager::Land(ObjectRef coin, bool saveMoney) {
  if (saveMoney) SaveMoney();
  if (GameObject* object = coin.get()) {
    object->SetActive(false);
    moneyList.push_back(coin);
  }
  // Balances the increment in CreateMoney, so OnDestroy does not credit a landed coin again.
  --coinsInFlight;
  world().sounds().Play(SoundEffect::CoinArrive);
  IncreaseMoneyAndWrite(moneyObjectValue);
}

void MoneyManager::ShowBalance() {
  if (moneyText) moneyText->SetText(FormatMoney(labelBuffer, money));
}

}  // namespace cr
