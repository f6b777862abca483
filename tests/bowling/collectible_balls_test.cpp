// The bowling mode's items: their forms through the machines, the finish slots, the slide off the
// lane, and the obstacle that cuts the chain. Items, machines, the finish volume and the obstacle
// are copies of the shipped templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bowling/bowling_scene.h"
#include "platform/effects.h"
#include "platform/spin.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"

namespace cr::test::bowling {
namespace {

using Form = StackableObjects::BallType;
using Machine = TransformDoorManager::TransformType;

/// The one model child of `item` that is active, or "" when none or several are.
std::string ShownModel(const GameObject& item) {
  std::string shown;
  for (const char* name : {"Rock01", "Ball", "BowlingBall"}) {
    // The lookup result is used without a null check, so the item must have all three model
    // children, as the shipped template does.
    if (!item.FindChild(name)->activeSelf()) continue;
    // A second active model gives "", which matches no expected name, so a change of form that
    // leaves the old model showing fails.
    if (!shown.empty()) return "";
    shown = name;
  }
  return shown;
}

TEST(CollectibleBalls, EachMachineTakesAnItemOneStepAlongRockBallBowlingBall) {
  struct Case {
    std::string name;
    Form from;
    std::vector<Machine> machines;  // at z = 10, 20, ...
    Form to;
    std::string model;
  };
  // The press only turns a rock into a ball and the piercer only a ball into a bowling ball; any
  // other pairing leaves the form alone. That is why order matters: in the second case the piercer
  // passes the rock by, the press then makes it a ball, and no piercer follows.
  const std::vector<Case> cases = {
      {"rock, press, piercer", Form::TypeOne, {Machine::Pressing, Machine::BallPiercing}, Form::TypeThree, "BowlingBall"},
      {"rock, piercer, press", Form::TypeOne, {Machine::BallPiercing, Machine::Pressing}, Form::TypeTwo, "Ball"},
      {"ball, press, press", Form::TypeTwo, {Machine::Pressing, Machine::Pressing}, Form::TypeTwo, "Ball"},
      {"rock, paint machine", Form::TypeOne, {Machine::PaintingMachine}, Form::TypeOne, "Rock01"},
      {"bowling ball, press, piercer", Form::TypeThree, {Machine::Pressing, Machine::BallPiercing}, Form::TypeThree,
       "BowlingBall"},
  };
  for (const Case& c : cases) {
    BowlingScene scene;
    // The first machine stands at z = 10 and the second at 20, so the carry to 40 takes the item
    // through both.
    for (std::size_t i = 0; i < c.machines.size(); ++i)
      scene.AddMachine(10.0f * static_cast<float>(i + 1), c.machines[i]);
    StackableObjects& item = scene.AddItem({0.0f, 1.1f, 0.0f}, c.from);
    scene.Carry(item.gameObject(), 40.0f);
    EXPECT_EQ(item.ballType, c.to) << c.name;
    EXPECT_EQ(ShownModel(item.gameObject()), c.model) << c.name;
  }
}

TEST(CollectibleBalls, APressedRockLeavesItsBurstOfRockPiecesAtThePressAndTheMachineSmokes) {
  BowlingScene scene;
  GameObject& press = scene.AddMachine(10.0f, Machine::Pressing);
  StackableObjects& item = scene.AddItem({0.0f, 1.1f, 0.0f}, Form::TypeOne);
  GameObject* burst = item.gameObject().FindChild("Rock01")->FindChild("RockParticle");
  ASSERT_NE(burst, nullptr);
  EXPECT_FALSE(burst->activeSelf());
  // The burst is expected to outlive its place under the rock model, so it is held by a reference
  // that can be tested for being alive before each use, not by the raw pointer.
  const ObjectRef pieces = burst;

  // Stopping just past the press catches the burst and the smoke while they are still playing.
  scene.Carry(item.gameObject(), 11.0f);
  ASSERT_TRUE(pieces);
  // With no parent, the burst neither follows the item nor is hidden with the rock model.
  EXPECT_EQ(pieces->parent(), nullptr);
  EXPECT_TRUE(pieces->activeSelf());
  EXPECT_TRUE(pieces->GetComponent<ParticleEffect>()->isPlaying());
  EXPECT_TRUE(press.FindChild("Pressing")->FindChild("SmokeVFX")->GetComponent<ParticleEffect>()->isPlaying());
  const float left = pieces->position().z;
  EXPECT_NEAR(left, 10.0f, 2.5f);

  scene.Carry(item.gameObject(), 40.0f);
  ASSERT_TRUE(pieces);
  // Exact equality is meant: the item has moved on by 29 units and nothing may have dragged the
  // pieces along.
  EXPECT_EQ(pieces->position().z, left);
}

/// Items lying before the finish volume at z = 50, carried into it one after another.
struct FinishStage : BowlingScene {
  // The slots are made before the finish volume, and both before any item, so an arriving ball
  // finds the collector in place.
  explicit FinishStage(int slots) {
    AddSlots(slots);
    AddTemplate("BowlingFinish", {0.0f, 0.0f, 50.0f});
  }
  /// Carries `item` into the finish and returns the time it got there.
  double Arrive(StackableObjects& item) {
    // The carry ends half a unit past the volume's centre. The item may have entered the volume
    // some frames earlier, so the returned time is the latest the arrival can be.
    Carry(item.gameObject(), 50.5f);
    return world.time();
  }
};

TEST(CollectibleBalls, BowlingBallsTakeTheSlotsInArrivalOrderOverTwoSecondsAndOneWithoutASlotStays) {
  FinishStage stage(3);
  std::vector<StackableObjects*> balls;
  // The balls lie side by side at x = 0, 2, 4 and 6, so each can be carried in alone and told
  // apart by its x.
  for (int i = 0; i < 4; ++i) balls.push_back(&stage.AddItem({2.0f * static_cast<float>(i), 1.1f, 40.0f}, Form::TypeThree));
  // Arrival order: the second, the first, the fourth, then the third with every slot taken.
  const std::vector<int> order = {1, 0, 3, 2};
  std::vector<double> arrived;
  for (const int i : order) arrived.push_back(stage.Arrive(*balls[static_cast<std::size_t>(i)]));
  EXPECT_EQ(stage.game->finishBallCounter, 3);

  // Slots follow arrival, not creation: ball 1 goes to slot 0 at z = 100, ball 0 to slot 1 at 103
  // and ball 3 to slot 2 at 106.
  for (std::size_t k = 0; k < 3; ++k) {
    GameObject& ball = balls[static_cast<std::size_t>(order[k])]->gameObject();
    const Vec3 slot = BowlingScene::SlotAt(static_cast<int>(k));
    // The later carries and the earlier passes of this loop have advanced the clock, so a ball's
    // halfway moment may already be over; it is checked only while still ahead.
    if (stage.world.time() < arrived[k] + 1.0) {
      stage.RunUntil(arrived[k] + 1.0);
      EXPECT_GT(glm::length(ball.position() - slot), 0.1f) << "slot " << k << " is reached only after 2 s";
    }
    // One extra frame makes sure that a step has run at or after the end of the move.
    stage.RunUntil(arrived[k] + StackableObjects::kToSlotSeconds + kFrame);
    EXPECT_EQ(ball.position(), slot) << "slot " << k;
    EXPECT_TRUE(ball.GetComponent<BoxCollider>()->enabled());
  }
  // Ball 2 came last and found no slot. It must stay at its own x of 4 and at the end of its
  // carry, neither sent to a slot nor slid off the lane.
  const GameObject& unslotted = balls[2]->gameObject();
  stage.Run(2.0);
  EXPECT_NEAR(unslotted.position().z, 50.5f, 0.01f);
  EXPECT_EQ(unslotted.position().x, 4.0f);
  EXPECT_EQ(stage.game->finishBallCounter, 3);
}

TEST(CollectibleBalls, ABowlingBallThatCrossesTheFinishAgainKeepsItsOneSlot) {
  FinishStage stage(3);
  StackableObjects& ball = stage.AddItem({0.0f, 1.1f, 40.0f}, Form::TypeThree);
  stage.Arrive(ball);
  // The move to the slot has to be over, or it would go on overwriting the position set below.
  stage.Run(StackableObjects::kToSlotSeconds + 0.1);
  GameObject& object = ball.gameObject();
  object.SetPosition({0.0f, 1.1f, 45.0f});
  stage.Arrive(ball);
  stage.Run(0.5);
  // Two slots are still free, so a second count or a second move here could only come from the
  // repeated crossing.
  EXPECT_EQ(stage.game->finishBallCounter, 1);
  EXPECT_NEAR(object.position().z, 50.5f, 0.01f);
}

TEST(CollectibleBalls, ARockOrABallAtTheFinishSlidesToXFiftyOverOneSecondWithItsColliderOff) {
  // Each form gets a fresh stage, so the clock, the slots and the counter start anew.
  for (const Form form : {Form::TypeOne, Form::TypeTwo}) {
    FinishStage stage(3);
    StackableObjects& item = stage.AddItem({0.0f, 1.1f, 40.0f}, form);
    const double arrived = stage.Arrive(item);
    const GameObject& object = item.gameObject();
    EXPECT_FALSE(object.GetComponent<BoxCollider>()->enabled());
    // Only children that have a Spin are checked; the others are passed over.
    for (const GameObject* child : object.children()) {
      if (const Spin* spin = child->GetComponent<Spin>()) {
        EXPECT_FALSE(spin->enabled()) << child->name();
      }
    }
    // Halfway through, x must lie strictly between start and end, which shows a gradual slide and
    // not a jump.
    stage.RunUntil(arrived + 0.5);
    EXPECT_GT(object.position().x, 0.0f);
    EXPECT_LT(object.position().x, StackableObjects::kSlideAwayX);
    stage.RunUntil(arrived + StackableObjects::kSlideSeconds + kFrame);
    EXPECT_EQ(object.position().x, StackableObjects::kSlideAwayX);
    // Three slots were free, so the zero comes from the item's form and not from a full rack.
    EXPECT_EQ(stage.game->finishBallCounter, 0);
  }
}

TEST(CollectibleBalls, AnObstacleTakesTheItemAndEveryLaterEntryOutOfTheChainWhateverTheirForms) {
  BowlingScene scene;
  GameObject& runner = scene.AddTemplate("BowlingPlayer", {0.0f, 0.0f, 0.0f});
  GameObject& owner = *runner.FindChild("PlayerTrigger");
  std::vector<GameObject*> items;
  // Each item is attached through the PlatformManager of the current tail, which is first the
  // runner's trigger and then the item added last, so the chain grows in list order.
  GameObject* last = &owner;
  for (const Form form : {Form::TypeThree, Form::TypeOne, Form::TypeTwo}) {
    // The index comes from the items made so far, which puts them at z = 30, 35 and 40.
    GameObject& item = scene.AddItem({0.0f, 1.1f, 30.0f + 5.0f * static_cast<float>(items.size())}, form).gameObject();
    last->GetComponent<PlatformManager>()->ParentCons(item);
    items.push_back(last = &item);
  }
  scene.Run(0.1);
  // This is a reference to the live list, so the size read after the collision shows the cut. It
  // counts 4 at first: the runner's own entry and the three items.
  const auto& chain = owner.GetComponent<MainPlatformManager>()->platformList;
  ASSERT_EQ(chain.size(), 4u);

  // The obstacle meets the entry nearest the runner.
  GameObject& obstacle = scene.AddTemplate("obs", {20.0f, 0.0f, 0.0f});
  // Read after the chain has run, since being chained may have moved the item from where it was
  // placed.
  const Vec3 first = items[0]->position();
  obstacle.SetPosition({first.x, 0.0f, first.z});
  scene.Run(0.1);
  EXPECT_EQ(chain.size(), 1u);
  for (const GameObject* item : items) EXPECT_TRUE(item->CompareTag("Platform")) << item->name();
}

}  // namespace
}  // namespace cr::test::bowling
