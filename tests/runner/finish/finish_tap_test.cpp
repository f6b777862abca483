// The finish throw: press and release, the throw's force, and the money stage that follows.
#include <gtest/gtest.h>

#include "frame/key.h"
#include "runner/finish/finish_scene.h"
#include "runner/finish/labut.h"
#include "support/alloc_counter.h"

namespace cr::test::finish {
namespace {

/// The throw stage as the runner leaves it: the ball of `mass` kg in the VIP man's hand, the
/// arrow, the hint, the cameras and a three-floor tower, with FinishTap not yet enabled.
struct ThrowStage : FinishScene {
  // The order matters: the throwing camera looks up the VIP man to follow, and the ball is created
  // under his hand and then added to the chain owner's list, so the runner and the VIP man must
  // exist first. Pass false for fillFollowsBar when a test sets the power itself.
  explicit ThrowStage(bool fillFollowsBar = true, float mass = 25.0f) {
    AddRunner();
    AddVipMan();
    AddArrow(fillFollowsBar);
    label = &AddTutorial();
    AddFinishCameras();
    AddTower(3);
    ball = &AddBallInHand(mass);
  }
  // FinishTap is placed disabled. The extra frame lets it start before a test sends input, so that
  // the next press is seen as a new one.
  void Begin() {
    tap().SetEnabled(true);
    world.Step(kFrame);
  }
  void Frame() { world.Step(kFrame); }
  // The ball starts as a child of the hand, so having no parent is the sign that it was let go.
  bool released() const { return ball->parent() == nullptr; }
  GameObject* hint() const { return world.Find("TutorialUI")->FindChild("TapTap"); }

  Text* label = nullptr;
  GameObject* ball = nullptr;
};

TEST(FinishTap, TheAimSwingsUntilThePressThenThePowerBarMovesUntilTheRelease) {
  ThrowStage stage;
  stage.Begin();
  EXPECT_TRUE(stage.swing().enabled());
  EXPECT_FALSE(stage.powerBar().enabled());

  stage.touch.Down();
  stage.Frame();
  EXPECT_FALSE(stage.swing().enabled());
  EXPECT_TRUE(stage.powerBar().enabled());
  EXPECT_EQ(stage.label->text(), "Release");
  stage.Run(0.5);
  // The bar's animation moves its marker from 0 to 1 in one second, so half a second of holding
  // leaves the fill well above 0.3.
  EXPECT_GT(stage.fill().fillAmount(), 0.3f);
  EXPECT_FALSE(stage.tap().locked());

  stage.touch.Up();
  stage.Frame();
  // Read in the frame of the release, as the reference for the check a second later that the bar
  // has not moved on.
  const float power = stage.fill().fillAmount();
  EXPECT_TRUE(stage.tap().locked());
  EXPECT_FALSE(stage.powerBar().enabled());
  EXPECT_EQ(stage.world.Find("VIP_Man")->GetComponent<Animator>()->currentState(), "BowlingThrowing");
  stage.Run(1.0);
  // The bar stays where it stopped: that is the power thrown with.
  EXPECT_FLOAT_EQ(stage.fill().fillAmount(), power);
}

TEST(FinishTap, TheBallLeavesTheHandSixTenthsOfASecondAfterTheReleaseAsAFreeSolidBody) {
  ThrowStage stage;
  // The hint is placed inactive, so it is switched on here; otherwise the last check would pass
  // without the throw hiding anything.
  stage.hint()->SetActive(true);
  stage.Begin();
  stage.touch.Down();
  stage.touch.Up();
  stage.Frame();
  const double releasedAt = stage.world.time();
  // Brackets the 0.6 s delay: still held at 0.55, gone by 0.62.
  stage.RunUntil(releasedAt + 0.55);
  EXPECT_FALSE(stage.released());
  stage.RunUntil(releasedAt + 0.62);
  ASSERT_TRUE(stage.released());
  auto* collider = stage.ball->GetComponent<SphereCollider>();
  auto* body = stage.ball->GetComponent<Rigidbody>();
  // From here on the checks undo, one by one, how AddBallInHand left the ball: collider off and a
  // trigger, body kinematic, without gravity and frozen.
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(collider->isTrigger);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
  EXPECT_FALSE(stage.hint()->activeSelf());
}

// Both events arrive before a single step, so the press must not hide the release that came with
// it.
TEST(FinishTap, APressAndAReleaseInOneFrameThrowAtOnce) {
  ThrowStage stage;
  stage.Begin();
  stage.touch.Down();
  stage.touch.Up();
  stage.Frame();
  EXPECT_TRUE(stage.tap().locked());
}

TEST(FinishTap, AFingerHeldFromBeforeTheStageThrowsNothingWhenItLifts) {
  ThrowStage stage;
  // This press happens while FinishTap is still disabled, so once the stage begins it sees a
  // finger that is down but no press of its own.
  stage.touch.Down();
  stage.Frame();
  stage.Begin();
  stage.Run(0.5);
  stage.touch.Up();
  stage.Frame();
  // Longer than the 0.6 s between release and throw, so a throw wrongly started by the lift would
  // have shown by now.
  stage.Run(1.0);
  EXPECT_FALSE(stage.tap().locked());
  EXPECT_FALSE(stage.released());
  EXPECT_TRUE(stage.swing().enabled()) << "the aim still swings, waiting for a press";

  // A full press and release afterwards must still work, which shows the stray lift was ignored
  // and did not use up the throw.
  stage.touch.Down();
  stage.Frame();
  stage.touch.Up();
  stage.Frame();
  EXPECT_TRUE(stage.tap().locked());
}

TEST(FinishTap, InputAfterTheReleaseIsIgnored) {
  ThrowStage stage;
  stage.Begin();
  stage.touch.Down();
  stage.touch.Up();
  stage.Frame();
  // Still within the 0.6 s before the ball leaves the hand, when a second press could restart the
  // aim or the bar.
  stage.Run(0.2);
  stage.touch.Down();
  stage.Frame();
  EXPECT_FALSE(stage.powerBar().enabled());
  EXPECT_FALSE(stage.swing().enabled());
}

TEST(FinishTap, WithTheHintAlreadyLearnedThePressStillRelabelsIt) {
  ThrowStage stage;
  // Stored before the stage begins, so that FinishTap finds the hint already learned when it
  // starts.
  stage.world.store().SetInt(Key::Tuto, 1);
  stage.Begin();
  stage.touch.Down();
  stage.Frame();
  EXPECT_EQ(stage.label->text(), "Release");
  EXPECT_FALSE(stage.hint()->activeSelf());
}

struct PowerCase {
  float power;
  float factor;
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << "power " << c.power << ", factor " << c.factor; }

class ThrowForce : public ::testing::TestWithParam<PowerCase> {};

TEST_P(ThrowForce, PushesTheBallTowardRefOnceInTheStepAfterItIsLetGo) {
  const PowerCase c = GetParam();
  // At 0.8 and 1.0 the factor equals 1 + power, while 0.1 gives 1.3 and not 1.1: a weak throw
  // still gets a minimum push.
  EXPECT_FLOAT_EQ(FinishTap::StrengthFactor(c.power), c.factor);

  constexpr float kMass = 100.0f;
  constexpr float kStep = 0.02f;  // one physics step per frame
  // The fill must not follow the bar's animation here, or the power set by hand below would be
  // overwritten.
  ThrowStage stage(false, kMass);
  stage.Begin();
  stage.fill().SetFillAmount(c.power);
  // Press and release share one frame, so the bar has no time to charge and the throw uses the
  // fill as set.
  stage.touch.Down();
  stage.touch.Up();
  while (!stage.released()) stage.world.Step(kStep);
  auto* body = stage.ball->GetComponent<Rigidbody>();
  // Letting go and pushing are separate steps: in the frame of the release the ball does not move
  // yet.
  EXPECT_FLOAT_EQ(body->velocity().z, 0.0f);

  // factor x 500000 x 0.02 newtons for one 0.02 s step on 100 kg.
  const float expected = c.factor * 500000.0f * kStep * kStep / kMass;
  // The speed must be the same in all five frames, which shows the force acted for one step and
  // not on every one. With this mass the factors 1.3, 1.8 and 2.0 give 2.6, 3.6 and 4.0 units per
  // second.
  for (int frame = 0; frame < 5; ++frame) {
    stage.world.Step(kStep);
    EXPECT_NEAR(body->velocity().z, expected, 1e-3f) << "frame " << frame;
    // The hand is at (0, 2, 1) and "ref" at (0, 2, 31), so the push points straight along z and
    // nothing should go sideways.
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
  }
  auto* spin = stage.ball->FindChild("Stages")->GetComponent<Spin>();
  EXPECT_TRUE(spin->enabled());
  EXPECT_FLOAT_EQ(spin->speed, 400.0f);
}

INSTANTIATE_TEST_SUITE_P(Powers, ThrowForce,
                         ::testing::Values(PowerCase{0.1f, 1.3f}, PowerCase{0.8f, 1.8f}, PowerCase{1.0f, 2.0f}));

TEST(FinishTap, FloorsAreTheEarningsOverThirtyRoundedUp) {
  // 31 needs a second floor because any part of thirty counts as a whole one, and a negative sum
  // gives no floors instead of a negative count.
  const std::pair<int, int> cases[] = {{0, 0}, {30, 1}, {31, 2}, {90, 3}, {-12, 0}};
  for (const auto& [earned, floors] : cases) EXPECT_EQ(FinishTap::FloorsFor(earned), floors) << earned;
}

class MoneyStageFloors : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MoneyStageFloors, TheTowerLightsAFloorPerThirtyEarnedInTheLevel) {
  const auto [earned, floors] = GetParam();
  ThrowStage stage;
  stage.Earn(static_cast<float>(earned));
  // Starts the money stage directly, without a throw, so the earnings are the one thing that
  // varies between cases.
  stage.runner().StartRoutine(stage.tap().Finisito());
  // The show begins after 2.2 s and its walk over three floors takes about 2.7 s, so 8 s covers it
  // with room to spare.
  stage.Run(8.0);
  EXPECT_EQ(stage.moneyStacks(), floors);
}

INSTANTIATE_TEST_SUITE_P(Earnings, MoneyStageFloors,
                         ::testing::Values(std::pair{0, 0}, std::pair{30, 1}, std::pair{31, 2}, std::pair{90, 3}));

TEST(Finisito, PaysTheLabelBuildsTheTowerAfter2Point2SecondsAndWinsAfter5Point2) {
  ThrowStage stage;
  stage.runner().IncreaseEtiket(12, false, Vec3(0.0f));
  stage.Run(0.5);
  // Taken after the label was raised and before the stage starts, so the difference is exactly
  // what the stage pays out.
  const float before = stage.wallet->money;
  const double start = stage.world.time();
  stage.runner().StartRoutine(stage.tap().Finisito());
  // The label is emptied as soon as the routine starts, before any frame; the wallet has the 12 by
  // 2.15 s.
  EXPECT_EQ(stage.runner().OwnMoney, 0);

  stage.RunUntil(start + 2.15);
  EXPECT_FLOAT_EQ(stage.wallet->money, before + 12.0f);
  // GetFloor puts the VIP man under the carrier, so his parent shows whether the tower show has
  // started.
  EXPECT_EQ(stage.world.Find("VIP_Man")->parent(), nullptr) << "the tower show has not begun";
  stage.RunUntil(start + 2.25);
  EXPECT_NE(stage.world.Find("VIP_Man")->parent(), nullptr);
  stage.RunUntil(start + 5.15);
  EXPECT_TRUE(stage.raises.successes.empty());
  // The hint is not marked as learned until the level is won, so both are checked just before and
  // just after 5.2 s.
  EXPECT_EQ(stage.world.store().GetInt(Key::Tuto, 0), 0);
  stage.RunUntil(start + 5.25);
  ASSERT_EQ(stage.raises.successes.size(), 1u);
  EXPECT_NEAR(stage.raises.successes[0], start + 5.2, 2 * kFrame);
  EXPECT_EQ(stage.world.store().GetInt(Key::Tuto, 0), 1);
  EXPECT_TRUE(stage.world.Find("Canvas")->FindChild("FullscreenSuccess")->activeSelf());
}

TEST(Finisito, AfterAThrowTheLevelIsWonAbout7Point8SecondsAfterTheRelease) {
  ThrowStage stage;
  stage.Begin();
  stage.touch.Down();
  stage.Run(0.3);
  stage.touch.Up();
  stage.Frame();
  const double releasedAt = stage.world.time();
  stage.RunUntil(releasedAt + 7.7);
  EXPECT_TRUE(stage.raises.successes.empty());
  stage.RunUntil(releasedAt + 8.0);
  ASSERT_EQ(stage.raises.successes.size(), 1u);
  // The money stage itself takes 5.2 s, which leaves 2.6 s from the release to its start: 0.6 s
  // until the ball leaves the hand and 2 s more. Four frames of tolerance cover the waits in
  // between.
  EXPECT_NEAR(stage.raises.successes[0], releasedAt + 7.8, 4 * kFrame);
}

TEST(Finisito, AStageStartedTwiceInALevelPaysAndWinsOnce) {
  ThrowStage stage;
  stage.runner().IncreaseEtiket(5, false, Vec3(0.0f));
  stage.Run(0.5);
  const float before = stage.wallet->money;
  stage.runner().StartRoutine(stage.tap().Finisito());
  stage.Run(1.0);
  // The second start comes 1 s in, while the first is still waiting to show the tower. The 8 s
  // that follow would be enough for it to pay and win again if it were let through.
  stage.runner().StartRoutine(stage.tap().Finisito());
  stage.Run(8.0);
  EXPECT_EQ(stage.raises.successes.size(), 1u);
  EXPECT_FLOAT_EQ(stage.wallet->money, before + 5.0f);
  // Earnings of 5 round up to one floor, so a second show would be visible as extra stacks.
  EXPECT_EQ(stage.moneyStacks(), 1);
}

TEST(FinishTap, TheSwingingAimAndTheChargingBarAllocateNothingFrameToFrame) {
  ThrowStage stage;
  // Pins are added so that their own per-frame work is part of the measurement.
  for (int i = 0; i < 3; ++i) stage.world.CreateObject("Pin").AddComponent<Labut>();
  stage.Begin();
  // One second of warm-up lets first-time allocations happen before the count is taken.
  stage.Run(1.0);
  const auto swinging = AllocationCount();
  stage.Run(1.0);
  EXPECT_EQ(AllocationCount(), swinging);

  stage.touch.Down();
  // The press changes the label and starts the bar, which may allocate once; the count starts
  // after that. The second measured below spans a whole loop of the bar's animation, including its
  // wrap back to the start.
  stage.Run(0.5);
  const auto charging = AllocationCount();
  stage.Run(1.0);
  EXPECT_EQ(AllocationCount(), charging);
}

}  // namespace
}  // namespace cr::test::finish
