/*
 * Binds the hub's component classes to the names and fields that scene data can set. The one
 * public function passes the same registry through three file-local helpers, each of which adds
 * one group of components. In a chain, a limit such as Within or AtLeast belongs to the field
 * named just before it, so moving a field means moving its limit along with it.
 */
#include "hub/hub_components.h"

#include "hub/area_barrier.h"
#include "hub/ball_distributor_manager.h"
#include "hub/ball_movement.h"
#include "hub/buy_new_area.h"
#include "hub/buy_new_thing.h"
#include "hub/hub_exit.h"
#include "hub/idle_character.h"
#include "hub/item_pointer.h"
#include "hub/joystick_control.h"
#include "hub/money_instantiate_system.h"
#include "hub/money_thrower.h"
#include "hub/upgrade_area.h"
#include "platform/registry.h"

namespace cr {

namespace {

void RegisterCharacter(Registry& registry) {
  registry.Add<JoystickControl>("JoystickControl")
      .Field("movSpeed", &JoystickControl::movSpeed)
      .Field("rotSpeed", &JoystickControl::rotSpeed);
  // The carry limit sizes two reservations in IdleCharacter::Start, so its upper bound also bounds
  // the memory set aside there.
  registry.Add<IdleCharacter>("IdleCharacter")
      .Field("moneyInstantiateSystem", &IdleCharacter::moneyInstantiateSystem)
      .Field("maxBallCount", &IdleCharacter::maxBallCount)
      .Within({0, 1000})
      .Field("fullText", &IdleCharacter::fullText);
}

void RegisterPads(Registry& registry) {
  // Prices from nothing to a million: a negative one would pay the player for buying.
  constexpr Range kPrices{0, 1e6};
  registry.Add<BuyNewArea>("BuyNewArea").Field("needMoneyCount", &BuyNewArea::needMoneyCount).Within(kPrices);
  registry.Add<UpgradeArea>("UpgradeArea")
      .Field("needMoneyCount", &UpgradeArea::needMoneyCount)
      .Within(kPrices)
      .Field("level", &UpgradeArea::level);
  // The limit comes from the class's constant while the message spells the number out, so a change
  // to one needs a change to the other.
  registry.Add<BuyNewThing>("BuyNewThing")
      .Field("cost", &BuyNewThing::cost)
      .AtLeast(BuyNewThing::kMinimumCost,
               "a pay-in-parts price below 20 is paid in steps of 0 and never completes; use 20 or more");
}

void RegisterGoods(Registry& registry) {
  registry.Add<BallDistributorManager>("BallDistributorManager").Field("rafBalls", &BallDistributorManager::rafBalls);
  // A component without editor fields is still added, so that its name is known to the registry.
  registry.Add<BallMovement>("BallMovement");
  registry.Add<MoneyThrower>("MoneyThrower").Field("money", &MoneyThrower::money);
  registry.Add<MoneyInstantiateSystem>("MoneyInstantiateSystem");
  registry.Add<ItemPointer>("ItemPointer")
      .Field("target", &ItemPointer::target)
      .Field("arrow", &ItemPointer::arrow)
      .Field("sign", &ItemPointer::sign);
  registry.Add<HubExit>("HubExit");
  registry.Add<AreaBarrier>("AreaBarrier").Field("area", &AreaBarrier::area);
}

}  // namespace

void RegisterHubComponents(Registry& registry) {
  RegisterCharacter(registry);
  RegisterPads(registry);
  RegisterGoods(registry);
}

}  // namespace cr
