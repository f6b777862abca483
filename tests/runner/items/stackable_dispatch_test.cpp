// The item's machine dispatch, row by row: the front item of a chain of three enters one trigger
// volume, and its price, the runner's label, the wallet, its place in the chain and the haptics
// come out as that tag's row says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/animation.h"
#include "runner/finish/finish_tap.h"
#include "runner/items/items_fixture.h"
#include "runner/items/sell_machine.h"
#include "runner/items/went.h"

namespace cr {
namespace {

using test::ItemsTest;

struct Row {
  const char* tag;
  const char* name;   // of the trigger's object
  int depth;          // 0: a root object; 1: a gate's child; 2: a gate's grandchild
  int price;          // the item's Price afterwards
  int label;          // change of the runner's label
  int wallet;         // change of the wallet once the coins have landed
  bool chained;       // the item is still in the chain
  bool destroyed;     // the item is gone 1.5 s later
  bool finishSpeed;   // the mover runs at the finish speed in the finish band
  int medium, rigid, light;  // haptics played by the entry
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.tag << " " << row.name; }

class DispatchTest : public test::ItemsTest, public ::testing::WithParamInterface<Row> {
 protected:
  // The runner stands still: the finish rows' speed is only written, so one item meets the volume.
  DispatchTest() { mover->SetEnabled(false); }

  GameObject& Volume(const Row& row, Vec3 at) {
    world.BeginSetupBatch();
    GameObject* parent = nullptr;
    if (row.depth >= 1) parent = &MakeGate("Gate", at.z);
    if (row.depth == 2) parent = &world.CreateObject("ColorRoad", parent);
    GameObject& volume = MakeTrigger(row.name, row.tag, at, parent, Vec3{1.0f});
    if (std::string(row.tag) == "Machine_Sell") volume.AddComponent<SellMachine>();
    if (std::string(row.tag) == "Went") {
      volume.AddComponent<Went>();
      GameObject& refs = world.CreateObject("Refs", &volume);
      for (int i = 0; i < 3; ++i) world.CreateObject("WayPoint", &refs).SetPosition(at + Vec3{0.0f, -1.0f, 1.0f + static_cast<float>(i)});
    }
    world.EndSetupBatch();
    return volume;
  }
};

TEST_P(DispatchTest, FrontItemEntersOneVolume) {
  const Row& row = GetParam();
  const auto items = Chain(3);
  Stackable& front = *items.back();
  const ObjectRef frontObject(&front.gameObject());
  const int label = runner->OwnMoney;
  const float money = wallet->money;
  const int medium = HapticCount(HapticType::MediumImpact);
  const int rigid = HapticCount(HapticType::RigidImpact);
  const int light = HapticCount(HapticType::LightImpact);

  Volume(row, front.gameObject().position());
  RunFrames(3);
  EXPECT_EQ(HapticCount(HapticType::MediumImpact) - medium, row.medium);
  EXPECT_EQ(HapticCount(HapticType::RigidImpact) - rigid, row.rigid);
  EXPECT_EQ(HapticCount(HapticType::LightImpact) - light, row.light);
  EXPECT_EQ(front.Price, row.price);
  EXPECT_EQ(runner->OwnMoney - label, row.label);
  EXPECT_EQ(InChain(front), row.chained);
  EXPECT_EQ(mover->speedInZAxis == 30.0f && mover->clampingBoundaryInX == 6.0f, row.finishSpeed);

  RunSeconds(1.5);
  EXPECT_EQ(wallet->money - money, static_cast<float>(row.wallet));
  EXPECT_EQ(!frontObject, row.destroyed);
  EXPECT_EQ(CopyCount("Ball"), row.destroyed ? 2 : 3) << "ball collider copies";
  EXPECT_EQ(ChainLength(), row.chained ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    MachineTable, DispatchTest,
    ::testing::Values(
        // tag, name, depth, price, label, wallet, chained, destroyed, finish speed, haptics
        Row{"Obstacle", "Block", 0, 1, -1, 0, false, false, false, 1, 1, 0},
        Row{"Machine_Press", "Press", 1, 3, 2, 0, true, false, false, 0, 0, 1},
        Row{"Machine_Punch", "Punch", 1, 3, 2, 0, true, false, false, 0, 0, 1},
        Row{"ColorChangerByRoad", "2", 2, 3, 2, 0, true, false, false, 0, 0, 1},
        Row{"Machine_Paint", "Paint", 0, 1, 0, 0, true, false, false, 0, 0, 0},
        Row{"Machine_Sell", "Sell", 0, 0, -1, 1, false, true, false, 0, 0, 1},
        Row{"Went", "Went", 0, 0, -1, 0, false, true, false, 0, 0, 1},
        Row{"X_Finish", "X2", 0, 1, -1, 0, false, false, true, 0, 1, 0},
        Row{"Finish", "FinishLineDead", 0, 1, 0, 0, true, false, true, 0, 0, 0},
        Row{"Finish", "PlayerFinishLine", 0, 0, -1, 1, false, false, true, 0, 0, 1}));

TEST_F(ItemsTest, MachinesShowTheirWorkAtTheirAnchors) {
  const auto items = Chain(1);
  world.BeginSetupBatch();
  GameObject& gate = MakeGate("Gate", 40.0f);
  GameObject& press = MakeTrigger("Press", "Machine_Press", {0.0f, 1.0f, 20.0f}, &gate);
  auto& pressAnimator = press.AddComponent<Animator>();
  pressAnimator.states.push_back({"Pressing01", 1.0f, false, {}});
  world.CreateObject("vfx", &press).SetPosition({1.0f, 2.0f, 20.0f});
  GameObject& punch = MakeTrigger("Punch", "Machine_Punch", {0.0f, 1.0f, 30.0f}, &gate);
  auto& punchAnimator = punch.AddComponent<Animator>();
  punchAnimator.states.push_back({"PunchingMachine03", 1.0f, false, {}});
  world.CreateObject("vfx", &punch);
  world.CreateObject("vfx2", &punch);
  world.EndSetupBatch();

  RunTo(20.0f);
  EXPECT_EQ(pressAnimator.currentState(), "Pressing01");
  EXPECT_EQ(CopyCount("SmokeVFX"), 1);
  RunTo(30.0f);
  EXPECT_EQ(punchAnimator.currentState(), "PunchingMachine03");
  EXPECT_EQ(CopyCount("SmokeVFX"), 2);
  EXPECT_EQ(CopyCount("PunchinStoneVFX"), 1);
  EXPECT_EQ(items[0]->Price, 5);
}

TEST_F(ItemsTest, ObstacleCutsFromTheItemToTheFrontAndPushesTheRunner) {
  const auto items = Chain(4);
  const float moverX = mover->gameObject().position().x;
  world.BeginSetupBatch();
  GameObject& obstacle = MakeTrigger("obs", "Obstacle", items[1]->gameObject().position() + Vec3{-1.5f, 0.0f, 0.0f},
                                     nullptr, Vec3{3.0f, 1.0f, 1.0f});
  world.CreateObject("vfx", &obstacle);
  world.EndSetupBatch();
  RunFrames(3);

  // Entry 2 and everything in front of it fly off; the runner keeps entry 1.
  EXPECT_EQ(ChainLength(), 2);
  EXPECT_TRUE(InChain(*items[0]));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(items[static_cast<std::size_t>(i)]->gameObject().tag(), "Platform");
  EXPECT_EQ(runner->OwnMoney, 1);
  EXPECT_EQ(HapticCount(HapticType::RigidImpact), 3);
  EXPECT_EQ(CopyCount("SmokeVFX"), 1);
  // The obstacle lies to the left: the runner goes right and back, 150 units/s for one step.
  EXPECT_NEAR(mover->gameObject().position().x - moverX, 3.0f, 1e-3f);
}

TEST_F(ItemsTest, ObstacleSparesTheItemNearestTheRunner) {
  const auto items = Chain(2);
  MakeTrigger("Saw", "Obstacle", items[0]->gameObject().position(), nullptr, Vec3{1.0f});
  RunFrames(3);
  EXPECT_EQ(ChainLength(), 2);
  EXPECT_TRUE(InChain(*items[0]));
  EXPECT_FALSE(InChain(*items[1]));
  EXPECT_EQ(HapticCount(HapticType::MediumImpact), 1);
}

TEST_F(ItemsTest, LooseItemIgnoresObstaclesButNotMachines) {
  Stackable& loose = MakeItem("Loose", {10.0f, 1.0f, 50.0f});
  RunFrames(1);
  MakeTrigger("Block", "Obstacle", {10.0f, 1.0f, 50.0f}, nullptr, Vec3{1.0f});
  RunFrames(3);
  EXPECT_EQ(HapticCount(HapticType::MediumImpact), 0);
  EXPECT_EQ(loose.gameObject().tag(), "Platform");

  GameObject& gate = MakeGate("Gate", 60.0f);
  MakeTrigger("Press", "Machine_Press", {10.0f, 1.0f, 50.0f}, &gate, Vec3{1.0f});
  RunFrames(3);
  EXPECT_TRUE(loose.pressed());
  EXPECT_EQ(loose.Price, 3);
  // The label counts chained items only; the gain comes with the item when it joins.
  EXPECT_EQ(runner->OwnMoney, 0);
}

TEST_F(ItemsTest, SellMachineTakesItemsWhileThreeEntriesRemain) {
  const auto items = Refs(Chain(2));
  MakeTrigger("Sell", "Machine_Sell", {0.0f, 1.0f, 30.0f}).AddComponent<SellMachine>();
  RunTo(40.0f);
  // The front item goes while the list holds three entries; the next one would leave two.
  EXPECT_FALSE(InChain(items[1]));
  EXPECT_TRUE(InChain(items[0]));
  EXPECT_EQ(runner->OwnMoney, 1);
}

TEST_F(ItemsTest, SellMachineNeverTakesTheRunnersOwnItem) {
  const auto chained = Chain(3);
  chained[2]->isPlayer = true;
  const auto items = Refs(chained);
  MakeTrigger("Sell", "Machine_Sell", {0.0f, 1.0f, 30.0f}).AddComponent<SellMachine>();
  RunTo(40.0f);
  EXPECT_TRUE(InChain(items[2]));
  EXPECT_FALSE(InChain(items[1]));
  EXPECT_FALSE(InChain(items[0]));
  EXPECT_EQ(runner->OwnMoney, 1);
}

TEST_F(ItemsTest, LastMultiplierPinStartsTheMoneyStageOnce) {
  runner->gameObject().AddComponent<FinishTap>().SetEnabled(false);
  const auto items = Chain(2);
  runner->IncreaseEtiket(5, false, Vec3{0.0f});
  GameObject& first = MakeTrigger("X1", "X_Finish", {0.0f, 1.0f, 20.0f});
  GameObject& last = MakeTrigger("X2", "X_Finish", {0.0f, 1.0f, 30.0f});
  GameObject& tower = *world.Find("FinishMoneyStackCubes");
  const float money = wallet->money;

  RunTo(13.0f);  // the front item meets the first pin
  EXPECT_EQ(first.tag(), "Untagged");
  EXPECT_EQ(items[1]->gameObject().tag(), "Untagged");
  EXPECT_EQ(ChainLength(), 2);
  EXPECT_TRUE(mover->enabled());
  EXPECT_EQ(finishCam->priority(), 16);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(std::abs(items[1]->gameObject().position().x), 11.0f);

  // The used pin takes no second item; the next one takes the last and empties the chain.
  RunTo(26.0f);
  EXPECT_EQ(last.tag(), "Untagged");
  EXPECT_EQ(ChainLength(), 1);
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(finishCam->priority(), 1);
  EXPECT_FLOAT_EQ(tower.position().z, 30.0f);
  EXPECT_EQ(runner->OwnMoney, 0);
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(wallet->money - money, 5.0f);
}

}  // namespace
}  // namespace cr
