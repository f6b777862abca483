// The bowling throw: the finish and throw-area volumes, the press and release, the power bar, the
// win 3 s after the release, and the money revealed below the player.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bowling/bowling_scene.h"

namespace cr::test::bowling {
namespace {

/// A runner on the road before a "Finish" volume at z = 5 and a "ThrowBallArea" volume at z = 10,
/// the ball at z = 14 and the arrow at z = 16 aiming at a wall at z = 40.
struct ThrowStage : BowlingScene {
  ThrowStage() {
    AddPlayer({0.0f, 0.0f, 0.0f});
    AddVolume("Finish", 5.0f);
    AddVolume("ThrowBallArea", 10.0f);
    AddBall({0.0f, 1.0f, 14.0f});
    AddAim({0.0f, 1.0f, 16.0f}, 40.0f);
    Frame();
  }
  /// Moves the runner to `z` and runs long enough for a physics step to see it there.
  void GoTo(float z) {
    auto& controller = *player().GetComponent<CharacterController>();
    controller.Move({0.0f, 0.0f, z - player().gameObject().position().z});
    Run(0.05);
  }
  void Press() {
    touch.Down();
    Frame();
  }
  void Release() {
    touch.Up();
    Frame();
  }
  bool barShown() const { return fill().gameObject().activeInHierarchy(); }
};

TEST(BowlingThrower, TheFinishStopsSteeringAndTheThrowAreaStopsTheRunnerAndOpensTheThrow) {
  ThrowStage stage;
  EXPECT_FALSE(stage.barShown());
  stage.GoTo(5.0f);
  EXPECT_EQ(stage.swerve().speedInXAxis, 0.0f);
  EXPECT_TRUE(stage.swerve().enabled());
  EXPECT_FALSE(stage.player().throwingBallArea);
  EXPECT_FALSE(stage.ball().enabled());
  EXPECT_FALSE(stage.swing().enabled());

  stage.GoTo(10.0f);
  EXPECT_TRUE(stage.player().throwingBallArea);
  EXPECT_FALSE(stage.swerve().enabled());
  EXPECT_TRUE(stage.ball().enabled());
  EXPECT_TRUE(stage.swing().enabled());
  EXPECT_TRUE(stage.barShown());
}

TEST(BowlingThrower, APressAndReleaseInTheAreaThrowOnceAtTheAimAndLaterOnesChangeNothing) {
  ThrowStage stage;
  stage.GoTo(10.0f);
  stage.Press();
  EXPECT_TRUE(stage.aim().isClicked);
  EXPECT_FALSE(stage.swing().enabled());
  stage.Run(0.5);
  EXPECT_FALSE(stage.ball().isBallThrowing);
  stage.Release();
  EXPECT_TRUE(stage.ball().isBallThrowing);
  EXPECT_TRUE(stage.player().isFinished);
  EXPECT_FALSE(stage.aim().arrow->activeSelf());
  const float power = stage.fill().fillAmount();
  EXPECT_GT(power, 0.2f);

  // The ball is carried to the point the marker's ray meets on the wall, at rolling height.
  stage.Run(Ball::kCarrySeconds);
  const Vec3 at = stage.ball().gameObject().position();
  EXPECT_NEAR(at.x, 0.0f, 0.05f);
  EXPECT_NEAR(at.z, 40.0f, 0.3f);

  for (int i = 0; i < 2; ++i) {
    stage.Press();
    stage.Run(0.5);
    stage.Release();
  }
  stage.Run(3.0);
  EXPECT_FLOAT_EQ(stage.fill().fillAmount(), power);
  EXPECT_EQ(stage.raises.successes.size(), 1u);
}

TEST(BowlingThrower, NoThrowForAReleaseBeforeAnyPressInTheAreaOrOutsideIt) {
  struct Case {
    std::string name;
    std::function<void(ThrowStage&)> play;
  };
  const std::vector<Case> cases = {
      {"a finger held from the run, lifted in the area",
       [](ThrowStage& s) {
         s.Press();
         s.GoTo(10.0f);
         s.Release();
       }},
      {"a press and release before the area",
       [](ThrowStage& s) {
         s.Press();
         s.Release();
         s.GoTo(10.0f);
         s.Run(0.5);
       }},
  };
  for (const Case& c : cases) {
    ThrowStage stage;
    c.play(stage);
    EXPECT_FALSE(stage.ball().isBallThrowing) << c.name;
    EXPECT_TRUE(stage.aim().arrow->activeSelf()) << c.name;
    // The next press and release in the area still throw.
    stage.Press();
    stage.Release();
    EXPECT_TRUE(stage.ball().isBallThrowing) << c.name;
  }
}

TEST(BowlingThrower, TheLevelIsWonExactlyThreeSecondsAfterTheRelease) {
  ThrowStage stage;
  stage.GoTo(10.0f);
  stage.Press();
  stage.Release();
  const double released = stage.world.time();
  stage.RunUntil(released + Ball::kBeforeSuccess - kFrame);
  EXPECT_TRUE(stage.raises.successes.empty());
  stage.RunUntil(released + 5.0);
  ASSERT_EQ(stage.raises.successes.size(), 1u);
  EXPECT_DOUBLE_EQ(stage.raises.successes[0], released + Ball::kBeforeSuccess);
}

TEST(BowlingThrower, TheAimKeepsItsLastPointWhileTheRayMeetsNothing) {
  ThrowStage stage;
  const Vec3 aimed = stage.world.FindFirst<cr::Test>()->target;
  EXPECT_NEAR(aimed.z, 40.0f, 0.01f);
  EXPECT_EQ(aimed.y, cr::Test::kAimHeight);
  stage.world.Destroy(*stage.world.Find("Wall"));
  stage.Run(0.1);
  EXPECT_EQ(stage.world.FindFirst<cr::Test>()->target, aimed);
}

TEST(BowlingThrower, ThePowerStepsFromZeroUpToFullAtTheHundredAndFirstStepThenDown) {
  ThrowStage stage;
  stage.GoTo(10.0f);
  // Frames of one power step each: the fill after frame k is the fill of step k.
  std::vector<float> fills;
  stage.touch.Down();
  for (int step = 1; step <= 102; ++step) {
    stage.world.Step(PowerArrow::kStepSeconds);
    fills.push_back(stage.fill().fillAmount());
  }
  EXPECT_FLOAT_EQ(fills[0], 0.0f);
  EXPECT_FLOAT_EQ(fills[1], 0.01f);
  EXPECT_FLOAT_EQ(fills[50], 0.5f);
  EXPECT_FLOAT_EQ(fills[100], 1.0f);
  EXPECT_FLOAT_EQ(fills[101], 0.99f);
}

TEST(BowlingThrower, ThePowerBarMovesAtTheSameSpeedAtAnyFrameRateAndOnlyDuringTheFirstHold) {
  for (const float frame : {1.0f / 30.0f, 1.0f / 64.0f, 1.0f / 144.0f}) {
    ThrowStage stage;
    stage.GoTo(10.0f);
    stage.touch.Down();
    stage.world.Step(frame);
    const double pressed = stage.world.time();
    while (stage.world.time() + 1e-9 < pressed + 1.0) stage.world.Step(frame);
    // 51 steps in the first second: the value climbs from 0 to 50 of 100.
    EXPECT_NEAR(stage.fill().fillAmount(), 0.5f, 0.011f) << "frame " << frame;
    stage.touch.Up();
    while (stage.world.time() + 1e-9 < pressed + 1.05) stage.world.Step(frame);
    const float held = stage.fill().fillAmount();
    stage.touch.Down();
    for (int i = 0; i < 30; ++i) stage.world.Step(frame);
    EXPECT_FLOAT_EQ(stage.fill().fillAmount(), held) << "frame " << frame;
  }
}

TEST(BowlingThrower, MoneyIsRevealedTheFirstFrameAfterTheThrowThatThePlayerIsMoreThanTwoAboveIt) {
  ThrowStage stage;
  GameObject& deep = stage.AddMoney({8.0f, -3.0f, 20.0f});
  GameObject& level = stage.AddMoney({8.0f, -2.0f, 24.0f});
  GameObject& high = stage.AddMoney({8.0f, 4.0f, 28.0f});
  stage.GoTo(10.0f);
  GameObject& runner = stage.player().gameObject();
  const Vec3 at = runner.position();
  runner.SetPosition({at.x, 0.0f, at.z});
  stage.Run(0.5);
  EXPECT_FALSE(deep.activeSelf()) << "nothing is revealed before the throw";

  stage.Press();
  stage.Release();
  stage.Frame();
  EXPECT_TRUE(deep.activeSelf());
  EXPECT_FALSE(level.activeSelf()) << "exactly 2 below is not more than 2";

  runner.SetPosition({at.x, 0.01f, at.z});
  stage.Frame();
  EXPECT_TRUE(level.activeSelf());
  EXPECT_FALSE(high.activeSelf());
}

}  // namespace
}  // namespace cr::test::bowling
