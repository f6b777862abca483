// Stages, paint and price of an item as it passes presses, punching machines and colour roads,
// and the worked example of an item that comes out worth 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render.h"
#include "runner/items/items_fixture.h"
#include "runner/items/sell_machine.h"
#include "runner/items/went.h"

namespace cr {
namespace {

using test::ItemsTest;

class StagesTest : public ItemsTest {
 protected:
  /// A press or punching machine on its own gate, across the road at z.
  GameObject& Machine(const std::string& tag, float z) {
    GameObject& gate = MakeGate(tag + "Gate" + std::to_string(static_cast<int>(z)), z);
    return MakeTrigger(tag, tag, {0.0f, 1.0f, z}, &gate);
  }
  /// Degrees between the turn of "Stages" and -120 degrees about x.
  static float FromPunchTilt(const Stackable& item) {
    return Angle(StagesOf(item).localRotation(), EulerToQuat({-120.0f, 0.0f, 0.0f}));
  }
  /// Runs until the first item of a chain (5 units ahead of the mover) has just entered the
  /// 1-unit-deep volume at z.
  void RunIntoVolumeAt(float z) { RunTo(z - 5.5f); }
};

TEST_F(StagesTest, PressTakesItsPriceOncePerItem) {
  const auto items = Chain(1);
  Machine("Machine_Press", 20.0f);
  Machine("Machine_Press", 40.0f);
  RunTo(50.0f);
  EXPECT_TRUE(items[0]->pressed());
  EXPECT_EQ(items[0]->Price, 3);
  EXPECT_EQ(runner->OwnMoney, 3);
}

TEST_F(StagesTest, PressSplitsTheChipsOffOntoTheRoad) {
  const auto items = Chain(1);
  GameObject& stages = StagesOf(*items[0]);
  GameObject& chips = *stages.GetChild(0)->GetChild(0);
  Machine("Machine_Press", 20.0f);
  RunTo(20.0f);
  EXPECT_EQ(ShownStage(*items[0]), 1);
  EXPECT_TRUE(chips.activeSelf());
  EXPECT_EQ(chips.parent(), nullptr);
  EXPECT_FLOAT_EQ(chips.position().y, 3.0f);
  const float left = chips.position().z;
  RunTo(40.0f);
  EXPECT_FLOAT_EQ(chips.position().z, left);
}

struct Order {
  const char* name;
  std::vector<const char*> machines;  // in the order the item meets them
  int shownAtOnce;                    // model shown the frame after the last machine
  int shownLater;                     // model shown once the punch's turn is over
  bool tilted;                        // "Stages" is turned -120 degrees about x
};

void PrintTo(const Order& order, std::ostream* os) { *os << order.name; }

class StageOrderTest : public StagesTest, public ::testing::WithParamInterface<Order> {};

TEST_P(StageOrderTest, ShownModel) {
  const Order& order = GetParam();
  const auto items = Chain(1);
  Stackable& item = *items[0];
  float z = 20.0f;
  for (const char* tag : order.machines) {
    Machine(tag, z);
    RunIntoVolumeAt(z);
    RunFrames(1);
    z += 20.0f;
  }
  EXPECT_EQ(ShownStage(item), order.shownAtOnce);
  RunSeconds(0.25);
  EXPECT_EQ(ShownStage(item), order.shownLater);
  EXPECT_EQ(FromPunchTilt(item) < 0.01f, order.tilted) << FromPunchTilt(item);
}

INSTANTIATE_TEST_SUITE_P(Orders, StageOrderTest,
                         ::testing::Values(Order{"PressedThenPunched", {"Machine_Press", "Machine_Punch"}, 1, 2, true},
                                           Order{"PunchedThenPressed", {"Machine_Punch", "Machine_Press"}, 2, 2, true},
                                           Order{"PunchedOnly", {"Machine_Punch"}, 0, 0, true},
                                           Order{"PressedOnly", {"Machine_Press"}, 1, 1, false}));

TEST_F(StagesTest, ColourRoadPaysOncePerGateAndPaintsAfterHalfASecond) {
  const auto items = Chain(1);
  Stackable& item = *items[0];
  // The item follows the runner sideways, so it can cross from one bath into the other.
  item.gameObject().GetComponent<ParentConstraint>()->translationAxis = ConstraintAxes{false, true, true};
  mover->gameObject().SetPosition({-3.0f, 1.0f, 0.0f});
  RunFrames(20);
  MakeColourRoad(MakeGate("ColourGate1", 20.0f), 1, 1);
  RunIntoVolumeAt(20.0f);
  RunFrames(1);
  EXPECT_EQ(item.Price, 3);
  EXPECT_FALSE(item.colourful());
  mover->gameObject().SetPosition({3.0f, 1.0f, mover->gameObject().position().z});
  RunFrames(20);
  ASSERT_GT(item.gameObject().position().x, 2.0f);
  EXPECT_EQ(item.Price, 3);
  RunSeconds(0.25);
  EXPECT_TRUE(item.colourful());
  const GameObject& stages = StagesOf(item);
  EXPECT_EQ(stages.GetChild(0)->GetComponent<MeshRenderer>()->material().get(), main[1]);
  EXPECT_EQ(stages.GetChild(1)->GetComponent<MeshRenderer>()->material().get(), main[1]);
  const auto& slots = stages.GetChild(2)->GetChild(0)->GetComponent<MeshRenderer>()->materials;
  EXPECT_EQ(slots[0].get(), main[1]);
  EXPECT_EQ(slots[1].get(), second[1]);
  // Still raw: the chip group takes the colour too.
  for (GameObject* chip : stages.GetChild(0)->GetChild(0)->children())
    EXPECT_EQ(chip->GetComponent<MeshRenderer>()->material().get(), main[1]);

  MakeColourRoad(MakeGate("ColourGate2", 40.0f), 3, 3);
  RunIntoVolumeAt(40.0f);
  RunSeconds(0.6);
  EXPECT_EQ(item.Price, 5);
  EXPECT_EQ(stages.GetChild(0)->GetComponent<MeshRenderer>()->material().get(), main[3]);
  EXPECT_EQ(runner->OwnMoney, 5);
}

TEST_F(StagesTest, PaintingDipsTheItemIntoTheBathAndBackOut) {
  const auto items = Chain(1);
  items[0]->gameObject().GetComponent<ParentConstraint>()->translationAxis = ConstraintAxes{true, false, true};
  const float y = items[0]->gameObject().position().y;
  MakeColourRoad(MakeGate("ColourGate", 20.0f), 0, 0);
  RunIntoVolumeAt(20.0f);
  RunSeconds(0.2);
  EXPECT_NEAR(items[0]->gameObject().position().y, y - 3.0f, 1e-4f);
  RunSeconds(0.5);
  EXPECT_NEAR(items[0]->gameObject().position().y, y, 1e-4f);
}

// The runner's own lead item rides on the runner, outside the chain list.
TEST_F(StagesTest, RunnersOwnItemCountsOnTheLabelAndDipsLess) {
  Stackable& lead = MakeItem("LeadItem", {0.0f, 1.0f, 3.5f});
  lead.isPlayer = true;
  lead.gameObject().SetTag("Rock");
  lead.gameObject().SetParent(&mover->gameObject(), true);
  lead.GetComponent<ParentConstraint>()->SetEnabled(false);
  RunFrames(1);
  const float y = lead.gameObject().localPosition().y;
  Machine("Machine_Press", 20.0f);
  MakeColourRoad(MakeGate("ColourGate", 30.0f), 1, 1);
  RunTo(17.0f);
  EXPECT_EQ(runner->OwnMoney, 2);
  RunTo(27.0f);
  RunSeconds(0.2);
  EXPECT_NEAR(lead.gameObject().localPosition().y, y - 1.0f, 1e-4f);
  RunSeconds(0.5);
  EXPECT_NEAR(lead.gameObject().localPosition().y, y, 1e-4f);
  EXPECT_EQ(lead.Price, 5);
  EXPECT_EQ(runner->OwnMoney, 4);
}

// An item of price 1 passes a press, a punching machine and a colour road at the default gate
// price 2, passes a went machine untouched and is sold for 7.
TEST_F(StagesTest, WorkedExampleWorthSevenSoldForSeven) {
  const auto items = Chain(2);
  Stackable& front = *items[1];
  const ObjectRef frontObject(&front.gameObject());
  Machine("Machine_Press", 20.0f);
  Machine("Machine_Punch", 40.0f);
  MakeColourRoad(MakeGate("ColourGate", 60.0f), 2, 2);
  MakeWent(90.0f);

  // The front item is 8 units ahead of the mover; its labels show 5 units right of and above it.
  std::vector<std::string> frontLabels;
  for (float z : {20.0f, 40.0f, 60.0f}) {
    RunTo(z - 8.5f);
    RunFrames(1);
    for (const std::string& text : ShownLabels(front.gameObject().position() + Vec3{5.0f, 5.0f, 0.0f}))
      frontLabels.push_back(text);
  }
  EXPECT_EQ(frontLabels, (std::vector<std::string>{"+$2", "+$2", "+$2"}));
  RunTo(75.0f);
  EXPECT_EQ(front.Price, 7);
  EXPECT_EQ(runner->OwnMoney, 14);

  RunTo(90.0f);
  EXPECT_TRUE(frontObject);
  EXPECT_TRUE(InChain(front));
  EXPECT_EQ(front.Price, 7);

  const float money = wallet->money;
  MakeTrigger("Sell", "Machine_Sell", {0.0f, 1.0f, 120.0f}).AddComponent<SellMachine>();
  RunTo(113.0f);
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(wallet->money - money, 7.0f);
  EXPECT_EQ(runner->OwnMoney, 7);
  EXPECT_FALSE(frontObject);
}

TEST_F(StagesTest, WentSwallowsWhatLacksAStep) {
  const auto items = Chain(2);
  Machine("Machine_Press", 20.0f);
  Machine("Machine_Punch", 30.0f);
  MakeWent(50.0f);
  const ObjectRef nearer(&items[0]->gameObject());
  const ObjectRef front(&items[1]->gameObject());
  const float money = wallet->money;
  RunTo(50.0f);
  RunSeconds(0.6);
  EXPECT_FALSE(nearer);
  EXPECT_FALSE(front);
  EXPECT_EQ(runner->OwnMoney, 0);
  EXPECT_FLOAT_EQ(wallet->money, money);
}

}  // namespace
}  // namespace cr
