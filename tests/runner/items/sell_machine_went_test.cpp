// The sell machine's swallowing with its close after the last of a run, and the went machine's
// path of 0.5 s along its three way points.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation.h"
#include "runner/items/items_fixture.h"
#include "runner/items/sell_machine.h"
#include "runner/items/went.h"

namespace cr {
namespace {

using test::ItemsTest;

class SellMachineTest : public ItemsTest {
 protected:
  SellMachineTest() {
    world.BeginSetupBatch();
    GameObject& object = MakeTrigger("Sell", "Machine_Sell", {0.0f, 1.0f, 50.0f});
    machine = &object.AddComponent<SellMachine>();
    animator = &world.CreateObject("SellMachine", &object).AddComponent<Animator>();
    for (const char* state : {"Idle", "SellMachine", "SellMachine_Close"}) animator->states.push_back({state, 1.0f, false, {}});
    world.CreateObject("ref", &object).SetPosition({9.0f, 0.0f, 50.0f});
    world.EndSetupBatch();
    RunFrames(1);
  }

  GameObject& Ball(float x) {
    GameObject& ball = world.CreateObject("Ball");
    ball.SetPosition({x, 1.0f, 50.0f});
    return ball;
  }

  /// Steps one frame and notes every state the animator entered since the last step (a state
  /// played again starts its clip afresh).
  void Step() {
    RunFrames(1);
    const std::string state(animator->currentState());
    if (state != lastState_ || animator->normalizedTime() < lastTime_) entered.emplace_back(state, world.time());
    lastState_ = state;
    lastTime_ = animator->normalizedTime();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  void Sell(GameObject& ball) {
    machine->SellThis(ball);
    Step();
  }

  SellMachine* machine = nullptr;
  Animator* animator = nullptr;
  std::vector<std::pair<std::string, double>> entered;

 private:
  std::string lastState_ = "Idle";
  float lastTime_ = 0.0f;
};

TEST_F(SellMachineTest, ClosesOnceAfterTheLastOfThreeSlidesIn) {
  std::vector<ObjectRef> balls;
  for (int i = 0; i < 3; ++i) {
    GameObject& ball = Ball(static_cast<float>(i));
    balls.emplace_back(&ball);
    Sell(ball);
    Step(5);  // about 0.1 s apart
  }
  Step(40);
  ASSERT_EQ(entered.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(entered[static_cast<std::size_t>(i)].first, "SellMachine");
  EXPECT_EQ(entered[3].first, "SellMachine_Close");
  // The close comes with the third item's slide: 0.5 s after it was handed over.
  EXPECT_NEAR(entered[3].second - entered[2].second, 0.5, 2.0 * kFrame);
  for (const ObjectRef& ball : balls) EXPECT_FALSE(ball);
  EXPECT_EQ(machine->soldRocks().size(), 3u);
}

TEST_F(SellMachineTest, ItemSlidesAlongXToTheRefThenGoes) {
  GameObject& ball = Ball(0.0f);
  const ObjectRef handle(&ball);
  Sell(ball);
  Step(14);
  ASSERT_TRUE(handle);
  EXPECT_NEAR(ball.position().x, 9.0f * 15.0f / 32.0f, 0.3f);
  EXPECT_FLOAT_EQ(ball.position().z, 50.0f);
  Step(20);
  EXPECT_FALSE(handle);
}

TEST_F(SellMachineTest, ClosesAfterEachWhenTheyComeApart) {
  Sell(Ball(0.0f));
  Step(40);
  Sell(Ball(0.0f));
  Step(40);
  std::vector<std::string> states;
  for (const auto& e : entered) states.push_back(e.first);
  EXPECT_EQ(states, (std::vector<std::string>{"SellMachine", "SellMachine_Close", "SellMachine", "SellMachine_Close"}));
}

class WentTest : public ItemsTest {
 protected:
  WentTest() {
    GameObject& object = MakeWent(50.0f);
    went = object.GetComponent<Went>();
    refs = object.FindChild("Refs");
    RunFrames(1);
  }
  Went* went = nullptr;
  GameObject* refs = nullptr;
};

TEST_F(WentTest, ShrinksAndFollowsTheWayPointsForHalfASecond) {
  GameObject& ball = world.CreateObject("Ball");
  ball.SetPosition({0.0f, 1.0f, 49.0f});
  ball.SetLocalScale(Vec3{2.0f});
  const ObjectRef handle(&ball);
  went->ThrowToWent(ball);
  RunFrames(8);
  EXPECT_TRUE(test::Near(ball.localScale(), Vec3{1.6f}));
  // A way point is read when its leg starts: one moved before then is still reached.
  refs->GetChild(1)->SetPosition({2.0f, 0.0f, 54.0f});
  RunFrames(5);  // 0.2 s
  EXPECT_TRUE(test::Near(ball.position(), refs->GetChild(0)->position()));
  RunFrames(13);  // 0.2 s more
  EXPECT_TRUE(test::Near(ball.position(), {2.0f, 0.0f, 54.0f}));
  RunFrames(5);
  EXPECT_TRUE(handle);
  RunFrames(4);  // past 0.5 s, at the third way point
  EXPECT_FALSE(handle);
}

TEST_F(WentTest, FullyProcessedItemPassesUntouched) {
  const auto items = Chain(2);
  GameObject& gate = MakeGate("Gate", 20.0f);
  MakeTrigger("Press", "Machine_Press", {0.0f, 1.0f, 10.0f}, &gate);
  MakeTrigger("Punch", "Machine_Punch", {0.0f, 1.0f, 20.0f}, &gate);
  MakeColourRoad(MakeGate("ColourGate", 30.0f), 1, 1);
  RunTo(38.0f);
  const int label = runner->OwnMoney;
  RunTo(60.0f);
  EXPECT_TRUE(InChain(*items[0]));
  EXPECT_TRUE(InChain(*items[1]));
  EXPECT_EQ(runner->OwnMoney, label);
  EXPECT_EQ(items[1]->Price, 7);
}

}  // namespace
}  // namespace cr
