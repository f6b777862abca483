// The VIP waiters: which item each waiter takes, the runner's pace, the finish camera's turns,
// and what a waiter does with the item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/finish/finish_scene.h"
#include "runner/finish/waiter.h"
#include "runner/finish/waiter_manager.h"
#include "runner/items/stackable.h"
#include "runner/player/swerve_input.h"

namespace cr::test::finish {
namespace {

// Sets up the VIP stretch without playing a level: a runner with a chain, a separate mover whose
// speeds can be read, the waiter manager, and the finish camera. Tests first add items with Chain
// and waiters with AddWaiter, then call Begin, which makes the manager list the chained items in
// balls. That list is taken once, so items have to be chained before Begin. After that WaiterThrow
// serves one waiter from the list and slows the runner, and WaiterEnd brings the pace back.
struct WaiterArea : FinishScene {
  WaiterArea() {
    AddRunner();
    world.BeginSetupBatch();
    GameObject& mover = world.CreateObject("Mover");
    // Off centre on purpose, so that the move to x = 0 can be seen.
    mover.SetPosition({3.0f, 0.0f, 0.0f});
    mover.AddComponent<CharacterController>();
    swerve = &mover.AddComponent<SwerveInput>();
    swerve->speedInXAxis = 2.0f;
    swerve->speedInZAxis = 15.0f;
    swerve->SetEnabled(false);
    manager = &world.CreateObject("WaiterManager").AddComponent<WaiterManager>();
    world.EndSetupBatch();
    cam = &world.CreateObject("CM vcam_Finish");
    // The pitch is not zero, so a turn that lost it would be noticed.
    cam->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    // Neither of the priorities expected later, 23 and 5, so both changes show.
    cam->AddComponent<VirtualCamera>().SetPriority(16);
  }

  /// A chained item of `price`, linked in at the front of the chain.
  GameObject& Chain(int price) {
    world.BeginSetupBatch();
    GameObject& item = world.CreateObject("Item" + std::to_string(items.size() + 1));
    item.SetPosition({0.0f, 1.0f, 3.0f * static_cast<float>(items.size() + 1)});
    auto& body = item.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    item.AddComponent<SphereCollider>().isTrigger = true;
    item.AddComponent<ParentConstraint>();
    item.AddComponent<PlatformManager>().SetEnabled(false);
    item.AddComponent<Stackable>().Price = price;
    world.CreateObject("Stages", &item).AddComponent<Spin>();
    world.EndSetupBatch();
    // The last entry of platformList is the front of the chain, and the new item is linked to that
    // one. With an empty chain of items this is the runner's own entry.
    GameObject& front = *chain().platformList.back().get();
    front.GetComponent<PlatformManager>()->ParentCons(item);
    // Adds the price to the runner's label by hand, so that there is an amount to take off when a
    // waiter gets the item.
    runner().IncreaseEtiket(price, false, Vec3(0.0f));
    // Kept in chaining order, so items[0] is the one nearest the runner.
    items.push_back(&item);
    return item;
  }

  /// A waiter beside the road at x = 9 with the given world yaw, its hand and its target.
  Waiter& AddWaiter(float yaw = 90.0f) {
    world.BeginSetupBatch();
    GameObject& object = world.CreateObject("Waiter" + std::to_string(waiters.size() + 1));
    object.SetPosition({9.0f, 0.0f, 20.0f + 6.0f * static_cast<float>(waiters.size())});
    object.SetEulerAngles({0.0f, yaw, 0.0f});
    AddAnimator(object, {State("Idle"), State("Sad Idle"), State("BowlingThrowing")});
    auto& waiter = object.AddComponent<Waiter>();
    GameObject& hand = world.CreateObject("BallRef", &object);
    hand.SetLocalPosition({0.0f, 2.0f, 1.0f});
    waiter.BallRef = &hand;
    world.CreateObject("tar", &object).SetLocalPosition({0.0f, 3.0f, 12.0f});
    world.EndSetupBatch();
    waiters.push_back(&waiter);
    return waiter;
  }

  void Begin() {
    manager->StartRoutine(manager->WaiterProcessBegin());
    Run(1.0);
  }
  void Serve(const Waiter& waiter) {
    manager->WaiterThrow(waiter.gameObject());
    Run(0.8);
    manager->WaiterEnd(waiter.gameObject());
    Run(0.3);
  }
  std::string_view state(const Waiter& waiter) const { return waiter.GetComponent<Animator>()->currentState(); }
  int priority() const { return cam->GetComponent<VirtualCamera>()->priority(); }

  SwerveInput* swerve = nullptr;
  WaiterManager* manager = nullptr;
  GameObject* cam = nullptr;
  std::vector<GameObject*> items;
  std::vector<Waiter*> waiters;
};

TEST(WaiterProcessBegin, TakesEveryChainedItemButTheOwnerCentresTheRunnerAndSetsGravity) {
  WaiterArea area;
  area.Chain(2);
  area.Chain(3);
  // A gravity unlike the expected one, so that the check below proves it was set.
  Physics::Of(area.world)->SetGravity({0.0f, -1.0f, 0.0f});
  area.Begin();
  ASSERT_EQ(area.manager->balls.size(), 2u);
  EXPECT_EQ(area.manager->balls[0].get(), area.items[0]);
  EXPECT_EQ(area.manager->balls[1].get(), area.items[1]);
  EXPECT_FLOAT_EQ(area.swerve->speedInXAxis, 0.0f);
  EXPECT_NEAR(area.world.Find("Mover")->position().x, 0.0f, 1e-4f);
  EXPECT_EQ(Physics::Of(area.world)->gravity(), Vec3(0.0f, -9.81f, 0.0f));
}

TEST(WaiterThrow, ThreeItemsAndFourWaitersGoLastMiddleFirstThenASadIdle) {
  WaiterArea area;
  for (int price : {2, 3, 4}) area.Chain(price);
  for (int i = 0; i < 4; ++i) area.AddWaiter();
  area.Begin();
  // Read after Begin and before the first throw, so the difference at the end is what the waiters
  // took.
  const int label = area.runner().OwnMoney;

  // Indexes into items. With three listed, the waiters get 2, then 1, then 0, which are the prices
  // 4, 3 and 2.
  const int expectedItem[] = {2, 1, 0};
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE("waiter " + std::to_string(w + 1));
    Waiter& waiter = *area.waiters[static_cast<std::size_t>(w)];
    GameObject& item = *area.items[static_cast<std::size_t>(expectedItem[w])];
    area.manager->WaiterThrow(waiter.gameObject());
    EXPECT_EQ(waiter.Ball.get(), &item);
    EXPECT_EQ(item.parent(), waiter.BallRef.get());
    // The item has to leave the chain and lose its constraint, gravity, collider and spin at once,
    // or these could pull it away from the hand that is now its parent.
    EXPECT_EQ(area.chain().IndexOf(item), -1);
    EXPECT_FALSE(item.GetComponent<PlatformManager>()->enabled());
    EXPECT_FALSE(item.GetComponent<ParentConstraint>()->enabled());
    EXPECT_FALSE(item.GetComponent<Rigidbody>()->useGravity);
    EXPECT_FALSE(item.GetComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(item.FindChild("Stages")->GetComponent<Spin>()->enabled());
    EXPECT_FLOAT_EQ(area.swerve->speedInZAxis, 5.0f);
    EXPECT_EQ(area.priority(), 23);
    area.Run(0.8);
    area.manager->WaiterEnd(waiter.gameObject());
    EXPECT_FLOAT_EQ(area.swerve->speedInZAxis, 15.0f);
    EXPECT_EQ(area.priority(), 5);
    area.Run(0.3);
    // Prices start at 2, so an item's price is its index plus 2: index 2 costs 4.
    EXPECT_EQ(item.GetComponent<Stackable>()->Price, expectedItem[w] + 2) << "the item keeps its price";
  }
  // 4 + 3 + 2 comes off the label, one price for each item taken.
  EXPECT_EQ(area.runner().OwnMoney, label - 9);

  // The list is empty by now. The waiter sulks, but the runner still slows and the camera still
  // takes over, just as for a served waiter.
  Waiter& last = *area.waiters[3];
  area.manager->WaiterThrow(last.gameObject());
  area.Run(0.1);
  EXPECT_EQ(area.state(last), "Sad Idle");
  EXPECT_FALSE(last.Ball);
  EXPECT_FLOAT_EQ(area.swerve->speedInZAxis, 5.0f);
  EXPECT_EQ(area.priority(), 23);
  // Only the waiter that got nothing may change to the sad state.
  for (int w = 0; w < 3; ++w) EXPECT_NE(area.state(*area.waiters[static_cast<std::size_t>(w)]), "Sad Idle");
}

TEST(WaiterThrow, TheWaiterCatchesThenLetsGoAfterSixTenthsAndTheItemFliesToTar) {
  WaiterArea area;
  GameObject& item = area.Chain(2);
  Waiter& waiter = area.AddWaiter();
  area.Begin();
  area.manager->WaiterThrow(waiter.gameObject());
  area.Run(0.5);
  EXPECT_NEAR(glm::distance(item.position(), waiter.BallRef->position()), 0.0f, 1e-3f);
  EXPECT_EQ(area.state(waiter), "BowlingThrowing");
  EXPECT_EQ(item.parent(), waiter.BallRef.get());
  // This makes 0.65 seconds since the throw, just past the release at 0.6; the checks above were
  // made at 0.5, just before it.
  area.Run(0.15);
  EXPECT_EQ(item.parent(), nullptr);
  EXPECT_TRUE(item.GetComponent<SphereCollider>()->enabled());
  EXPECT_TRUE(item.GetComponent<Rigidbody>()->useGravity);
  EXPECT_FALSE(item.GetComponent<Rigidbody>()->isKinematic);
  area.Run(0.5);
  const Vec3 target = waiter.gameObject().FindChild("tar")->position();
  // Only x is compared: the item is a body under gravity again, so its height is not fixed.
  EXPECT_NEAR(item.position().x, target.x, 1e-3f);
}

struct TurnCase {
  float waiterYaw;
  float turn;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << "waiter at " << c.waiterYaw << " turns " << c.turn; }

class CameraTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CameraTurn, TurnsTheFinishCameraAQuarterTowardTheWaiterAndBack) {
  const TurnCase c = GetParam();
  WaiterArea area;
  Waiter& waiter = area.AddWaiter(c.waiterYaw);
  area.Begin();
  area.manager->WaiterThrow(waiter.gameObject());
  area.Run(0.55);
  // The turn is wrapped before comparing, so that -90 and 270 count as the same yaw.
  EXPECT_NEAR(area.cam->localEulerAngles().y, WrapDegrees(c.turn), 1e-3f);
  EXPECT_NEAR(area.cam->localEulerAngles().x, 20.0f, 1e-3f) << "only the yaw turns";
  area.manager->WaiterEnd(waiter.gameObject());
  area.Run(0.25);
  // A yaw back at zero may read as 0 or as 359.9999. Adding one degree before wrapping moves both
  // away from the seam, to about 1.
  EXPECT_NEAR(WrapDegrees(area.cam->localEulerAngles().y + 1.0f), 1.0f, 1e-3f);
}

// The side changes at exactly 180: 179 still turns +90, while 180 and 270 turn -90. A yaw of 0
// counts with the first group.
INSTANTIATE_TEST_SUITE_P(Yaws, CameraTurn,
                         ::testing::Values(TurnCase{90.0f, 90.0f}, TurnCase{179.0f, 90.0f}, TurnCase{180.0f, -90.0f},
                                           TurnCase{270.0f, -90.0f}, TurnCase{0.0f, 90.0f}));

TEST(WaiterThrow, AnItemWithoutAParentConstraintIsDroppedAndTheWaiterNeitherTakesNorSulks) {
  WaiterArea area;
  Waiter& waiter = area.AddWaiter();
  area.Begin();
  // Put straight into the list after Begin, since an object without a constraint could not come in
  // through Chain.
  area.manager->balls.emplace_back(&area.world.CreateObject("Loose"));
  area.manager->WaiterThrow(waiter.gameObject());
  area.Run(0.1);
  EXPECT_TRUE(area.manager->balls.empty());
  EXPECT_FALSE(waiter.Ball);
  // The list was not empty when the waiter was called, so it does not sulk even though it goes
  // without.
  EXPECT_NE(area.state(waiter), "Sad Idle");
}

TEST(WaiterThrow, AnItemThatLeftTheChainSinceTheListWasTakenIsDroppedWithoutChargingTheLabel) {
  WaiterArea area;
  area.Chain(2);
  GameObject& gone = area.Chain(5);
  Waiter& waiter = area.AddWaiter();
  area.Begin();
  // Done after Begin, so the list still holds the item although the chain no longer does. As the
  // last entry it is the one the next throw picks.
  gone.GetComponent<PlatformManager>()->DeletePlatform();
  // Read after the deletion, so that whatever the deletion does to the label is not blamed on the
  // throw.
  const int label = area.runner().OwnMoney;
  area.manager->WaiterThrow(waiter.gameObject());
  area.Run(0.3);
  EXPECT_FALSE(waiter.Ball);
  EXPECT_EQ(area.runner().OwnMoney, label);
  // The entry that left is gone from the list, and the item of price 2 stays for a later waiter.
  EXPECT_EQ(area.manager->balls.size(), 1u);
}

}  // namespace
}  // namespace cr::test::finish
