// The runner's own lead item: it rides on the runner outside the chain list, with its own
// collider and a wide pick-up volume on a child, and its starting price was never on the label.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runner/finish/finish_tap.h"
#include "runner/items/items_fixture.h"

namespace cr {
namespace {

class LeadItemTest : public test::ItemsTest {
 protected:
  /// The lead item 3.5 units ahead of the mover, with a pick-up volume as wide as the road's
  /// middle and shallower than its own collider, so the two meet a machine in different steps.
  Stackable& MakeLead() {
    Stackable& lead = MakeItem("LeadItem", {0.0f, 1.0f, 3.5f});
    lead.isPlayer = true;
    GameObject& item = lead.gameObject();
    item.SetTag("Rock");
    item.SetParent(&mover->gameObject(), true);
    item.GetComponent<ParentConstraint>()->SetEnabled(false);
    world.BeginSetupBatch();
    auto& pickUp = world.CreateObject("PickUp", &item).AddComponent<BoxCollider>();
    pickUp.isTrigger = true;
    pickUp.size = Vec3{4.5f, 2.0f, 1.0f};
    world.EndSetupBatch();
    RunFrames(1);
    return lead;
  }
  /// Runs to `z`, returning the lowest amount the runner's label held on the way.
  int LowestLabelOnTheWayTo(float z) {
    int lowest = runner->OwnMoney;
    GameObject& moverObject = mover->gameObject();
    while (moverObject.position().z < z) {
      RunTo(moverObject.position().z + 0.1f);
      lowest = std::min(lowest, runner->OwnMoney);
    }
    return lowest;
  }
};

struct WentCase {
  const char* name;
  bool pressed;
  int labelBefore;  // what the machines added to the label before the went machine
};

void PrintTo(const WentCase& c, std::ostream* os) { *os << c.name; }

class LeadItemInWent : public LeadItemTest, public ::testing::WithParamInterface<WentCase> {};

// A went machine swallows the not fully processed lead item: the label gives back what the
// machines added to it and never its starting price, and the machine takes the item once
// although both of its volumes pass through.
TEST_P(LeadItemInWent, CostsTheLabelOnlyWhatMachinesAddedAndCountsOnce) {
  const WentCase c = GetParam();
  const ObjectRef lead(&MakeLead().gameObject());
  if (c.pressed) MakeTrigger("Press", "Machine_Press", {0.0f, 1.0f, 15.0f}, &MakeGate("PressGate", 15.0f));
  MakeWent(30.0f);
  RunTo(20.0f);
  EXPECT_EQ(runner->OwnMoney, c.labelBefore);
  const int haptics = HapticCount(HapticType::LightImpact);  // the press's "+$" text plays one
  EXPECT_EQ(LowestLabelOnTheWayTo(40.0f), 0);
  EXPECT_EQ(runner->OwnMoney, 0);
  EXPECT_EQ(HapticCount(HapticType::LightImpact) - haptics, 1);
  RunSeconds(1.0);
  EXPECT_FALSE(lead) << "swallowed";
}

INSTANTIATE_TEST_SUITE_P(RawAndPressed, LeadItemInWent,
                         ::testing::Values(WentCase{"raw", false, 0}, WentCase{"pressed", true, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

// With every chained item lost before the multiplier row, the lead item's pin starts the money
// stage, once: the runner stops there and what the label held is paid.
TEST_F(LeadItemTest, AloneAtTheMultiplierRowStartsTheMoneyStageOnce) {
  runner->gameObject().AddComponent<FinishTap>().SetEnabled(false);
  Stackable& lead = MakeLead();
  MakeTrigger("Press", "Machine_Press", {0.0f, 1.0f, 10.0f}, &MakeGate("PressGate", 10.0f));
  GameObject& firstPin = MakeTrigger("X1", "X_Finish", {0.0f, 1.0f, 30.0f});
  GameObject& nextPin = MakeTrigger("X2", "X_Finish", {0.0f, 1.0f, 40.0f});
  GameObject& tower = *world.Find("FinishMoneyStackCubes");
  const float money = wallet->money;
  ASSERT_EQ(ChainLength(), 1);

  RunTo(20.0f);
  EXPECT_EQ(runner->OwnMoney, 2);
  RunTo(28.0f);
  EXPECT_FALSE(mover->enabled());
  EXPECT_FLOAT_EQ(tower.position().z, 30.0f);
  EXPECT_EQ(finishCam->priority(), 1);
  RunTo(38.0f);
  EXPECT_EQ(nextPin.tag(), "X_Finish") << "the lead item reacts to one pin";
  EXPECT_EQ(firstPin.tag(), "X_Finish") << "no pin is used up by the lead item";
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(wallet->money - money, 2.0f);
  EXPECT_EQ(runner->OwnMoney, 0);
  EXPECT_EQ(lead.Price, 3);
}

}  // namespace
}  // namespace cr
