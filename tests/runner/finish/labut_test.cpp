// Bowling pins: the knock check, its single payment, and pins knocked during the money stage.
#include <gtest/gtest.h>

#include <string>

#include "runner/finish/finish_scene.h"
#include "runner/finish/labut.h"

namespace cr::test::finish {
namespace {

struct Lane : FinishScene {
  Labut& AddPin(Vec3 at) {
    GameObject& pin = world.CreateObject("Pin");
    pin.SetPosition(at);
    return pin.AddComponent<Labut>();
  }
  /// The label that is out of the pool and shown.
  const GameObject* ShownLabel() const {
    for (GameObject* label : world.Find("GManager")->children())
      if (label->activeSelf()) return label;
    return nullptr;
  }
};

struct KnockCase {
  float moved;
  int paid;
};

void PrintTo(const KnockCase& c, std::ostream* os) { *os << "moved " << c.moved << " pays " << c.paid; }

class LabutKnock : public ::testing::TestWithParam<KnockCase> {};

TEST_P(LabutKnock, APinMovedItsDistPaysItsPriceOnceWithAFloatingTextAboveIt) {
  const KnockCase c = GetParam();
  Lane lane;
  Labut& pin = lane.AddPin({2.0f, 0.0f, 40.0f});
  lane.Run(0.1);
  const float before = lane.wallet->money;

  pin.gameObject().SetPosition({2.0f, 0.0f, 40.0f + c.moved});
  lane.Run(0.1);
  EXPECT_FLOAT_EQ(lane.wallet->money, before + static_cast<float>(c.paid));
  EXPECT_EQ(pin.paid(), c.paid > 0);
  const GameObject* label = lane.ShownLabel();
  ASSERT_EQ(label != nullptr, c.paid > 0);
  if (label == nullptr) return;
  EXPECT_EQ(label->GetChild(0)->GetComponent<WorldText>()->text(), "+$3");
  EXPECT_EQ(label->position(), Vec3(2.0f, 3.0f, 40.0f + c.moved));

  // Standing it back where it was and knocking it again pays nothing more.
  pin.gameObject().SetPosition({2.0f, 0.0f, 40.0f});
  lane.Run(0.1);
  pin.gameObject().SetPosition({2.0f, 0.0f, 30.0f});
  lane.Run(0.1);
  EXPECT_FLOAT_EQ(lane.wallet->money, before + 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, LabutKnock, ::testing::Values(KnockCase{5.0f, 3}, KnockCase{4.9f, 0}));

class PinDuringMoneyStage : public ::testing::TestWithParam<std::pair<double, int>> {};

TEST_P(PinDuringMoneyStage, PaysWheneverKnockedButCountsForTheTowerOnlyBeforeTheFloorsAreTaken) {
  const auto [knockAt, floors] = GetParam();
  Lane lane;
  lane.AddRunner();
  lane.AddVipMan();
  lane.AddFinishCameras();
  lane.AddTower(3);
  Labut& pin = lane.AddPin({0.0f, 0.0f, 40.0f});
  lane.Run(0.1);
  lane.Earn(29.0f);  // one floor; the pin's 3 make it two if it pays in time
  const double start = lane.world.time();
  lane.runner().StartRoutine(lane.tap().Finisito());
  lane.RunUntil(start + knockAt);
  pin.gameObject().SetPosition({0.0f, 0.0f, 50.0f});
  lane.RunUntil(start + 6.0);
  EXPECT_FLOAT_EQ(lane.wallet->money, 32.0f);
  EXPECT_EQ(lane.moneyStacks(), floors);
}

INSTANTIATE_TEST_SUITE_P(KnockTimes, PinDuringMoneyStage,
                         ::testing::Values(std::pair{1.0, 2}, std::pair{2.5, 1}));

TEST(Labut, PinsStruckByTheBowledBallFallAndPay) {
  Lane lane;
  lane.AddRunner();
  lane.AddVipMan();
  lane.AddArrow(false);
  lane.AddTutorial();
  lane.AddFinishCameras();
  lane.AddTower(3);
  lane.AddBallInHand(25.0f);
  GameObject& floor = lane.world.CreateObject("LaneFloor");
  floor.SetPosition({0.0f, -0.5f, 30.0f});
  auto& ground = floor.AddComponent<BoxCollider>();
  ground.size = {12.0f, 1.0f, 80.0f};
  // A triangle of four rows of pins 24 units down the lane.
  std::vector<Labut*> pins;
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i <= row; ++i) {
      lane.world.BeginSetupBatch();
      GameObject& pin = lane.world.CreateObject("Pin");
      pin.SetPosition({(static_cast<float>(i) - 0.5f * static_cast<float>(row)) * 1.2f, 1.0f,
                       24.0f + 1.1f * static_cast<float>(row)});
      auto& collider = pin.AddComponent<CapsuleCollider>();
      collider.radius = 0.4f;
      collider.height = 2.0f;
      pin.AddComponent<Rigidbody>().mass = 1.0f;
      // Pins of this size fall about their own height: a lane sets Dist to suit its pins.
      auto& labut = pin.AddComponent<Labut>();
      labut.Dist = 2.0f;
      pins.push_back(&labut);
      lane.world.EndSetupBatch();
    }
  lane.Run(0.5);
  for (const Labut* pin : pins) EXPECT_FALSE(pin->paid()) << "pins stand still before the throw";

  lane.tap().SetEnabled(true);
  lane.Run(0.1);
  lane.fill().SetFillAmount(1.0f);
  lane.touch.Down();
  lane.touch.Up();
  lane.Run(3.0);
  int paid = 0;
  for (const Labut* pin : pins) paid += pin->paid() ? 1 : 0;
  EXPECT_GE(paid, 6);
  EXPECT_FLOAT_EQ(lane.wallet->money, 3.0f * static_cast<float>(paid));
}

}  // namespace
}  // namespace cr::test::finish
