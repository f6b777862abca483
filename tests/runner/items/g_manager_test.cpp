// The effects service: the plus-text pool (overlap, haptics, oldest-first reuse, an empty
// pool), the effects and the finish row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/items/items_fixture.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

using test::ItemsTest;

using GManagerTest = ItemsTest;

// Checks the effects service on the shared items fixture. CreatePlusText takes a label from the
// front of freeLabels, shows it, and a second later the label goes to the back of that list, so
// tests follow the pool by its size and order while RunSeconds moves time on. Labels placed close
// together replace each other, which is why tests that need several at once spread them out. The
// last tests send objects to the finish row, first directly and then through a finish line
// trigger.
TEST_F(GManagerTest, PoolHoldsThirtyHiddenLabels) {
  ASSERT_EQ(effects->freeLabels().size(), 30u);
  for (const ObjectRef& label : effects->freeLabels()) {
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->parent(), &effects->gameObject());
  }
}

TEST_F(GManagerTest, LabelShowsTheAmountFacingTheFinishCamera) {
  effects->CreatePlusText({1.0f, 2.0f, 3.0f}, 15);
  const GameObject& label = *effects->gameObject().GetChild(0);
  EXPECT_TRUE(label.activeSelf());
  EXPECT_TRUE(test::Near(label.position(), {1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(label.GetChild(0)->GetComponent<WorldText>()->text(), "+$15");
  EXPECT_NEAR(label.eulerAngles().y, kFinishCamYaw, 1e-3f);
  EXPECT_EQ(effects->freeLabels().size(), 29u);
}

// The second label appears 4 units away and hides the first, but a hidden label stays out until
// its own second is over. So 28 are free at 0.5 seconds, 29 at 1.0 when the first returns, and 30
// at 1.5.
TEST_F(GManagerTest, CloseLabelsReplaceEachOtherAndEachReturnsAfterOneSecond) {
  effects->CreatePlusText({0.0f, 0.0f, 0.0f}, 1);
  RunSeconds(0.5);
  effects->CreatePlusText({4.0f, 0.0f, 0.0f}, 2);
  EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"+$2"}));
  EXPECT_EQ(effects->freeLabels().size(), 28u);
  RunSeconds(0.5);
  EXPECT_EQ(effects->freeLabels().size(), 29u);
  EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"+$2"}));
  RunSeconds(0.5);
  EXPECT_EQ(effects->freeLabels().size(), 30u);
  EXPECT_TRUE(ShownLabels().empty());
}

// Five units is already far enough, while the 4 in the test above is not.
TEST_F(GManagerTest, LabelsFiveUnitsApartBothStay) {
  effects->CreatePlusText({0.0f, 0.0f, 0.0f}, 1);
  effects->CreatePlusText({5.0f, 0.0f, 0.0f}, 2);
  EXPECT_EQ(ShownLabels().size(), 2u);
}

TEST_F(GManagerTest, NoHapticTickOnceTheRunnerHasFinished) {
  effects->CreatePlusText({0.0f, 0.0f, 0.0f}, 1);
  EXPECT_EQ(HapticCount(HapticType::LightImpact), 1);
  runner->isFinished = true;
  // Twenty units away, so the first label is not replaced and the count of two proves that the
  // text still appears without its tick.
  effects->CreatePlusText({20.0f, 0.0f, 0.0f}, 1);
  EXPECT_EQ(HapticCount(HapticType::LightImpact), 1);
  EXPECT_EQ(ShownLabels().size(), 2u);
}

TEST_F(GManagerTest, LabelsAreReusedOldestFirst) {
  const std::vector<ObjectRef> created = effects->freeLabels();
  // Each label is back before the next call, as 1.25 seconds is more than its one second. Thirty
  // calls bring the list round to its first order, and the 31st moves the first label to the back.
  for (int i = 0; i < 31; ++i) {
    effects->CreatePlusText({0.0f, 0.0f, 0.0f}, i);
    RunSeconds(1.25);
  }
  std::vector<ObjectRef> rotated(created.begin() + 1, created.end());
  rotated.push_back(created.front());
  EXPECT_TRUE(effects->freeLabels() == rotated);
}

TEST_F(GManagerTest, EmptyPoolShowsNothingAndRecovers) {
  // Ten units apart, so none replaces another. The 31st call finds the pool empty and has to pass
  // without showing or breaking anything.
  for (int i = 0; i < 31; ++i) effects->CreatePlusText({10.0f * static_cast<float>(i), 0.0f, 0.0f}, i);
  EXPECT_EQ(ShownLabels().size(), 30u);
  EXPECT_TRUE(effects->freeLabels().empty());
  RunSeconds(1.0);
  EXPECT_EQ(effects->freeLabels().size(), 30u);
  effects->CreatePlusText({0.0f, 0.0f, 0.0f}, 5);
  EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"+$5"}));
}

TEST_F(GManagerTest, ShowingLabelsAllocatesNothingOnceWarm) {
  // The headless haptics player keeps a record of every tick; the finished runner plays none.
  runner->isFinished = true;
  const auto cycle = [this] {
    // Six units keep all thirty labels up together, and each amount has four digits, so the texts
    // are equally long in every cycle.
    for (int i = 0; i < 30; ++i) effects->CreatePlusText({6.0f * static_cast<float>(i), 0.0f, 0.0f}, 1000 + i);
    // Longer than a label's second, so the whole pool is back before the next cycle.
    RunSeconds(1.25);
  };
  // Two unmeasured rounds let buffers grow to the size they need; only the third is counted.
  cycle();
  cycle();
  const auto before = test::AllocationCount();
  cycle();
  EXPECT_EQ(test::AllocationCount(), before);
}

TEST_F(GManagerTest, EffectsAreCopiedWhereAsked) {
  effects->CreateSmokeVFX({1.0f, 0.0f, 0.0f});
  effects->CreatePunchinStoneVFX({2.0f, 0.0f, 0.0f});
  effects->CreateConfettiVFX({3.0f, 0.0f, 0.0f});
  EXPECT_TRUE(test::Near(world.Find("SmokeVFX(Clone)")->position(), {1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(test::Near(world.Find("PunchinStoneVFX(Clone)")->position(), {2.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(test::Near(world.Find("ConfettiVFX(Clone)")->position(), {3.0f, 0.0f, 0.0f}));
}

TEST_F(GManagerTest, FinishStackPlacesEachItemThreeAndAHalfBeyondTheLast) {
  std::vector<GameObject*> balls;
  for (int n = 1; n <= 3; ++n) {
    GameObject& ball = world.CreateObject("Ball" + std::to_string(n));
    ball.SetPosition({static_cast<float>(n), 1.0f, 10.0f});
    effects->FinishStack(ball);
    balls.push_back(&ball);
    // The next ball is sent soon after the last, so places have to follow from the count and not
    // from where the earlier balls are at that moment.
    RunSeconds(0.1);
  }
  RunSeconds(0.3);
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(test::Near(balls[static_cast<std::size_t>(n - 1)]->position(),
                           kFinishRowStart + Vec3{0.0f, 0.0f, 3.5f * static_cast<float>(n)}));
  EXPECT_EQ(effects->finishStackCount(), 3);
}

TEST_F(GManagerTest, FinishLineSendsPaidItemsToTheRowInCrossingOrder) {
  const auto items = Chain(4);
  MakeTrigger("PlayerFinishLine", "Finish", {0.0f, 1.0f, 40.0f});
  const float money = wallet->money;
  RunTo(40.0f);
  RunSeconds(1.5);
  // The front items are paid out; the last two entries of the list stay for the runner.
  EXPECT_EQ(ChainLength(), 2);
  // The front item crosses first, so items[3] gets the place nearest the start of the row and
  // items[1] the farthest of the three.
  EXPECT_TRUE(test::Near(items[3]->gameObject().position(), kFinishRowStart + Vec3{0.0f, 0.0f, 3.5f}));
  EXPECT_TRUE(test::Near(items[2]->gameObject().position(), kFinishRowStart + Vec3{0.0f, 0.0f, 7.0f}));
  EXPECT_TRUE(test::Near(items[1]->gameObject().position(), kFinishRowStart + Vec3{0.0f, 0.0f, 10.5f}));
  // The three items that went to the row pay 3 together, and the runner's label is left at 1.
  EXPECT_FLOAT_EQ(wallet->money - money, 3.0f);
  EXPECT_EQ(runner->OwnMoney, 1);
  EXPECT_TRUE(runner->isFinished);
}

}  // namespace
}  // namespace cr
