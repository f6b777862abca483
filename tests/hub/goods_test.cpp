// The hub's moving goods: the shelf hands balls to a character standing at it and restocks,
// carried balls stack and trail, the money thrower throws pick-ups that pay one coin each, and
// the payment spawner's short money stream; once the pools are filled, throwing, collecting and
// payment streams take nothing from the heap.
#include <gtest/gtest.h>

#include <cstdint>

#include "hub/ball_movement.h"
#include "hub/hub_scene.h"
#include "hub/money_thrower.h"
#include "support/alloc_counter.h"

namespace cr::test::hub {
namespace {

/// Which shelf balls are on the shelf, as a string of 1 (there) and 0 (taken).
std::string Shelf(const BallDistributorManager& shelf) {
  std::string s;
  for (const ObjectRef& ball : shelf.rafBalls) s += ball->activeSelf() ? '1' : '0';
  return s;
}

TEST(BallShelf, HandsOutInOrderThenRestocksFromTheEndEverySixSeconds) {
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  BallDistributorManager& shelf = s.AddShelf(4, {0.0f, 0.0f, 0.0f});
  s.StartLevel();
  std::vector<std::string> seen{Shelf(shelf)};
  while (s.world.time() < 5.5) {
    s.world.Step(kFrame);
    if (Shelf(shelf) != seen.back()) seen.push_back(Shelf(shelf));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1111", "0111", "0011", "0001", "0000"}));
  EXPECT_EQ(s.character().stackingBallList.size(), 4u);

  // Restocks at 6 s and 12 s bring back the row's last ball, taken again at once; the sixth
  // ball fills the stack and the next check shows the notice.
  double restocked = 0.0;
  while (s.world.time() < 12.5) {
    s.world.Step(kFrame);
    if (Shelf(shelf) == "0001" && restocked == 0.0) restocked = s.world.time();
  }
  EXPECT_GE(restocked, 6.0);
  EXPECT_LT(restocked, 6.1);
  EXPECT_EQ(s.character().stackingBallList.size(), 6u);
  EXPECT_TRUE(s.character().fullText->activeSelf());
  s.Walk({1.0f, 0.0f}, 0.5);
  EXPECT_FALSE(s.character().fullText->activeSelf()) << "leaving the shelf hides the notice";
}

TEST(BallShelf, StacksEachBallAtAnchorHeightPlusStepsAndTrailsTheCharacter) {
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  s.AddShelf(6, {0.0f, 0.0f, 0.0f});
  s.StartLevel();
  s.Run(3.0);
  const auto& balls = s.character().stackingBallList;
  ASSERT_EQ(balls.size(), 6u);
  const float anchor = s.character().ballStackPoint->position().y;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const float n = static_cast<float>(i + 1);
    // The anchor's world height is added to the local offset: with a unit-scale anchor the ball
    // stands that height again above it.
    EXPECT_NEAR(balls[i]->position().y, anchor + anchor + 7.6f * n, 1e-3f) << "ball " << i + 1;
    EXPECT_EQ(balls[i]->parent(), nullptr);
    EXPECT_EQ(balls[i]->GetComponent<BallMovement>()->index, static_cast<int>(i + 1));
  }
  s.Walk({1.0f, 0.0f}, 0.5);
  EXPECT_GT(balls[0]->position().x, balls[5]->position().x) << "later balls lag more";
  s.Run(3.0);
  EXPECT_NEAR(balls[5]->position().x, s.player().position().x, 1e-2f);
}

TEST(BallShelf, AHandOverIntoAFullStackLeavesTheBallOnTheShelf) {
  HubScene s;
  s.AddCharacter({20.0f, 0.0f, 0.0f}, 0);
  BallDistributorManager& shelf = s.AddShelf(2, {0.0f, 0.0f, 0.0f});
  s.Run(0.1);
  shelf.GetBall();
  EXPECT_EQ(Shelf(shelf), "11");
  EXPECT_TRUE(s.character().stackingBallList.empty());
}

TEST(MoneyThrower, ThrowsTenPickUpsEveryThreeSecondsIntoTheLandingBox) {
  HubScene s;
  s.world.BeginSetupBatch();
  GameObject& thrower = s.world.CreateObject("Thrower");
  thrower.SetPosition({4.0f, 2.0f, 30.0f});
  thrower.AddComponent<MoneyThrower>().money.prefab = &s.moneyTemplate();
  s.world.EndSetupBatch();
  s.Run(3.0);
  EXPECT_EQ(CountNamed(s.world, "MoneyPickUp(Clone)"), 0) << "not before 3 s have passed";
  s.Run(0.1);
  EXPECT_EQ(CountNamed(s.world, "MoneyPickUp(Clone)"), 10);
  s.Run(1.1);
  std::vector<GameObject*> picks;
  s.world.FindAllWithTag("Money", picks);
  ASSERT_EQ(picks.size(), 10u);
  for (GameObject* pick : picks) {
    const Vec3 p = pick->position();
    EXPECT_FLOAT_EQ(p.y, MoneyThrower::kLandingHeight);
    EXPECT_GE(p.x, -1.0f);
    EXPECT_LE(p.x, 9.0f);
    EXPECT_GE(p.z, 18.0f);
    EXPECT_LE(p.z, 21.0f);
  }
  s.Run(2.0);
  EXPECT_EQ(CountNamed(s.world, "MoneyPickUp(Clone)"), 20);
}

TEST(MoneyPickUp, TouchingOneWhileWalkingPaysOneCoin) {
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  s.world.Instantiate(s.moneyTemplate(), {5.0f, 0.47f, 0.0f}, kIdentityRotation);
  s.world.Instantiate(s.moneyTemplate(), {8.0f, 0.47f, 0.0f}, kIdentityRotation);
  s.StartLevel();
  s.Walk({1.0f, 0.0f}, 1.0);
  EXPECT_EQ(CountNamed(s.world, "MoneyPickUp(Clone)"), 0);
  // Two ticks per pick-up: the character's touch and the wallet's coin taking off.
  EXPECT_EQ(Haptics(s.world, HapticType::LightImpact), 4);
  s.Run(2.0);
  EXPECT_FLOAT_EQ(s.wallet->money, 2.0f);
}

TEST(PaymentSpawner, EmitsEightCopiesAllGoneSixtyFiveHundredthsAfterTheLast) {
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  s.Run(0.1);
  s.character().InstantiateMoney();
  int made = 0;
  int last = 0;
  double lastMade = 0.0;
  double allGone = 0.0;
  while (s.world.time() < 3.5) {
    s.world.Step(kFrame);
    const int copies = CountNamed(s.world, "PathMoney(Clone)");
    if (copies > last) {
      made += copies - last;
      lastMade = s.world.time();
    }
    if (copies == 0 && last > 0) allGone = s.world.time();
    last = copies;
  }
  EXPECT_EQ(made, 8);
  EXPECT_GE(allGone - lastMade, 0.65 - 1e-9);
  EXPECT_LE(allGone - lastMade, 0.65 + kFrame);
  EXPECT_EQ(CountNamed(s.world, "MoneyInstantiateSystem(Clone)"), 0) << "the spawner goes after 3 s";
}

TEST(HubMoney, ThrowsCollectionsAndPaymentStreamsAllocateNothingOnceThePoolsAreFilled) {
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, -20.0f});
  s.world.BeginSetupBatch();
  GameObject& thrower = s.world.CreateObject("Thrower");
  thrower.SetPosition({0.0f, 2.0f, 10.0f});
  thrower.AddComponent<MoneyThrower>().money.prefab = &s.moneyTemplate();
  s.world.EndSetupBatch();
  s.StartLevel();

  std::vector<GameObject*> lying;
  lying.reserve(64);
  std::uint64_t allocations = 0;
  // Runs to `until`, then collects every pick-up lying there and shows a payment stream; from
  // the second round on, everything in between is counted.
  auto round = [&](double until, bool counted) {
    const std::uint64_t before = AllocationCount();
    while (s.world.time() < until) s.world.Step(kFrame);
    const std::uint64_t stepped = AllocationCount();
    lying.clear();
    s.world.FindAllWithTag("Money", lying);
    const std::uint64_t found = AllocationCount();
    for (GameObject* pick : lying) s.character().SetMoney(*pick->GetComponent<SphereCollider>());
    s.character().InstantiateMoney();
    if (counted) allocations += (stepped - before) + (AllocationCount() - found);
    return lying.size();
  };
  EXPECT_EQ(round(4.5, false), 10u);
  for (const double until : {7.5, 10.5, 13.5}) EXPECT_EQ(round(until, true), 10u) << "round to " << until;
  EXPECT_EQ(round(14.5, true), 0u) << "collected pick-ups are gone from play";
  EXPECT_EQ(allocations, 0u);
  s.Run(2.0);
  EXPECT_FLOAT_EQ(s.wallet->money, 40.0f);
}

}  // namespace
}  // namespace cr::test::hub
