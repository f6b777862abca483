#pragma once
// MoneyManager: the player's wallet. Holds the balance, shows it, keeps it under "Money" in the
// store, and plays the reward: coins fly from where money was earned to the wallet icon and are
// counted in as they land.
//
// A payout of n coins animates at most the first 11 (0.05 s apart, each a 1 s flight) and
// credits the rest at once, so all of it is in the balance 1.5 s after the call. The coins come
// from a pool of moneyPoolCount objects made at set-up and cycled; a payout never creates or
// destroys objects. Money is never dropped: a coin that finds the pool empty is credited at
// once, and coins still in flight when the wallet is destroyed (a scene load) are credited then.
#include <string>
#include <vector>

#include "frame/singleton.h"
#include "platform/camera.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace cr {

class MoneyManager : public Singleton<MoneyManager> {
 public:
  // Level-editor values.
  /// The coin template: a small image for the screen layer.
  PrefabRef moneyObject;
  /// Coins made for the pool at set-up. Default 300.
  int moneyPoolCount = 300;
  /// The wallet icon the coins fly to.
  ObjectRef moneyTargetInUI;
  /// The balance label.
  Ref<Text> moneyText;

  /// The balance. Other components read it to test whether the player can afford something; the
  /// wallet itself never refuses a change.
  float money = 0.0f;
  /// Number format of the balance label and of the upgrade panel's prices: "F0" (whole number,
  /// halves away from zero); any other value shows the general form.
  std::string moneyFormat = "F0";
  /// The level's net earnings, truncated toward zero, as of the last save.
  int KazanilanParaPerLevel = 0;

  void Awake() override;
  void OnDestroy() override;

  /// Adds `addingMoney` (negative to spend) to the balance, shows it and saves it.
  void IncreaseMoneyAndWrite(float addingMoney);
  /// Spends `price` on a purchase: `storePurchase` first writes what it buys, then the balance is
  /// lowered and saved. A game stopped between the two writes keeps the purchase and the money,
  /// never loses the money without the purchase.
  template <class StorePurchase>
  void PayFor(float price, StorePurchase&& storePurchase) {
    storePurchase();
    IncreaseMoneyAndWrite(-price);
  }
  /// Refreshes KazanilanParaPerLevel and writes the balance to "Money". Also run on OnSuccess.
  void SaveMoney();
  /// Pays out `count` coins earned at the world point `position`, with flying coins.
  void CreateMoney(int count, bool saveMoneyImmediately, Vec3 position);
  /// Pays `amount` coins earned at the world point `from` into the scene's wallet, saved as each
  /// lands; nothing happens in a scene without a wallet.
  static void PayOut(World& world, int amount, Vec3 from);
  /// Credits `count` coins at once, without flight (the flag has no effect).
  void CreateMoney(int count, bool saveMoneyImmediately);

  /// `value` as text in moneyFormat, written into `out`.
  std::string_view FormatMoney(NumberText& out, double value) const;

  /// Everything credited since this wallet was set up, spending left out: what the level earned
  /// so far, as the success panel shows it.
  float levelEarnings() const { return earned; }

  /// Coins waiting in the pool (for tests and tools).
  int idleCoins() const { return static_cast<int>(moneyList.size()); }

 private:
  Routine CreateMoneyInUI(float time, Vec3 position, bool saveMoney);
  void Land(ObjectRef coin, bool saveMoney);
  void ShowBalance();

  std::vector<ObjectRef> moneyList;
  float moneyObjectValue = 1.0f;
  Ref<Camera> cam;
  /// Sum of every amount added since this wallet was set up.
  float money2 = 0.0f;
  /// Sum of the positive amounts among them.
  float earned = 0.0f;
  /// Coins of started payouts not yet credited.
  int coinsInFlight = 0;
  NumberText labelBuffer{};
};

}  // namespace cr
