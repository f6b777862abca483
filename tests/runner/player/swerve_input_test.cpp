// The runner's mover: forward run, the finger's sideways drag frame by frame, release, clamping,
// turning, gravity, and the start of the run.
#include <gtest/gtest.h>

#include <cmath>

#include "editor_fields.h"
#include "frame/tutorial_manager.h"
#include "frame/tutorial_types.h"
#include "frame/ui_manager.h"
#include "platform/spin.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/swerve_input.h"
#include "runner_test_world.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

// Slack for positions, angles and speeds built up from float steps. Values that are plain
// differences or clamped edges are compared exactly.
constexpr float kTolerance = 1e-4f;

// A runner whose mover is disabled until the start event. Gains of 1 sideways and 10 forward make
// the numbers easy to follow: at 0.02 s a frame, each dragged pixel is worth 0.02 units of x, and
// each frame adds 0.2 units of z.
struct Swerve : ::testing::Test, test::RunnerWorld {
  test::EditorFields editor;
  GameObject* runner = nullptr;
  SwerveInput* swerve = nullptr;

  Swerve() {
    Build([&] {
      runner = &world.CreateObject("Runner");
      runner->SetPosition(Vec3{0.0f, 1.0f, 0.0f});
      runner->AddComponent<CharacterController>();
      swerve = &runner->AddComponent<SwerveInput>();
      swerve->SetEnabled(false);  // placed disabled, as in a level
    });
    // These writes come after the batch has run the set-up, so set-up cannot overwrite them, and
    // before StartRun, so the first running frame already uses them.
    editor.Set(*swerve, "speedInXAxis", 1.0f);
    editor.Set(*swerve, "speedInZAxis", 10.0f);
  }

  // Runs one frame itself, so on return the runner has already moved 0.2 forward. Tests that count
  // frames must include this one.
  void StartRun() {
    UIManager::OnStart(world).Raise();
    Frames(1);
  }
  float X() const { return runner->position().x; }
};

TEST_F(Swerve, NothingMovesBeforeTheRunStartsThenItRunsForward) {
  Frames(5);
  EXPECT_EQ(runner->position(), Vec3(0.0f, 1.0f, 0.0f));
  StartRun();
  EXPECT_TRUE(swerve->enabled());
  EXPECT_NEAR(runner->position().z, 10.0f * test::kStep, kTolerance);
  Frames(4);
  EXPECT_NEAR(runner->position().z, 5 * 10.0f * test::kStep, kTolerance);
}

// The swerve amount is the finger's travel since the previous frame, not its distance from the
// touch-down point. The first touch at 200 has nothing to compare with and gives 0; the move to
// 250 gives 50; a resting finger gives 0 again while the forward run goes on.
TEST_F(Swerve, TouchDownFrameRecordsOnlyAndAFingerHeldStillSteersNothing) {
  StartRun();
  finger.Down(200.0f);
  Frames(1);
  EXPECT_EQ(swerve->SwerveAmount(), 0.0f);
  EXPECT_NEAR(X(), 0.0f, kTolerance);

  finger.MoveTo(250.0f);
  Frames(1);
  EXPECT_EQ(swerve->SwerveAmount(), 50.0f);
  // 50 pixels x gain 1 x the 0.02 s physics step.
  EXPECT_NEAR(X(), 1.0f, kTolerance);

  const float zBefore = runner->position().z;
  Frames(10);  // the finger rests on the screen
  EXPECT_EQ(swerve->SwerveAmount(), 0.0f);
  EXPECT_NEAR(X(), 1.0f, kTolerance);
  EXPECT_NEAR(runner->position().z - zBefore, 10 * 10.0f * test::kStep, kTolerance);
}

TEST_F(Swerve, ReleaseZeroesTheSwerveInItsOwnFrame) {
  StartRun();
  finger.Down(200.0f);
  Frames(1);
  finger.MoveTo(240.0f);
  Frames(1);
  ASSERT_EQ(swerve->SwerveAmount(), 40.0f);
  const float x = X();
  // The move and the lift reach the same frame. The 60 pixels from 240 to 300 must be dropped,
  // leaving x at the 0.8 it had before.
  finger.MoveTo(300.0f);
  finger.Up();
  Frames(1);
  EXPECT_EQ(swerve->SwerveAmount(), 0.0f);
  EXPECT_NEAR(X(), x, kTolerance);
}

TEST_F(Swerve, ATouchThatLiftsWithinOneFrameLeavesNoDrift) {
  StartRun();
  finger.Down(200.0f);
  Frames(1);
  finger.MoveTo(260.0f);
  Frames(1);
  ASSERT_EQ(swerve->SwerveAmount(), 60.0f);
  // Lift, touch and lift again between two frames.
  finger.Up();
  // All three events are sampled together, and the finger ends up lifted. If the earlier 60
  // survived, each following frame would add another 1.2 units of x.
  finger.Down(100.0f);
  finger.Up();
  Frames(1);
  const float x = X();
  Frames(5);
  EXPECT_EQ(swerve->SwerveAmount(), 0.0f);
  EXPECT_NEAR(X(), x, kTolerance);
}

TEST_F(Swerve, NewSpeedsAndBandApplyFromTheNextFrame) {
  editor.Set(*swerve, "isClampX", true);
  swerve->clampingBoundaryInX = 20.0f;
  StartRun();
  finger.Down(0.0f);
  Frames(1);
  finger.MoveTo(500.0f);  // 10 units to the right
  Frames(1);
  ASSERT_NEAR(X(), 10.0f, kTolerance);

  // What an item at the finish writes.
  swerve->speedInZAxis = 30.0f;
  // The narrower band acts on the position, not just on new drags: with the finger still, x goes
  // from 10 to exactly 6 in one frame, while z gains 30 x 0.02 = 0.6.
  swerve->clampingBoundaryInX = 6.0f;
  const float z = runner->position().z;
  Frames(1);
  EXPECT_NEAR(runner->position().z - z, 30.0f * test::kStep, kTolerance);
  EXPECT_EQ(X(), 6.0f);
}

// One row per mode and side. `dragTo` is the finger's travel in pixels per frame, not an end
// point, and its sign matches that of the expected edge.
struct Clamp {
  const char* name;
  bool pathFollower;
  float dragTo;
  float expected;
};

void PrintTo(const Clamp& c, std::ostream* os) { *os << c.name; }

class SwerveClamp : public Swerve, public ::testing::WithParamInterface<Clamp> {};

TEST_P(SwerveClamp, ADragPastTheBandStopsExactlyAtItsEdge) {
  const Clamp& c = GetParam();
  editor.Set(*swerve, "isClampX", true);
  editor.Set(*swerve, "isPathFollower", c.pathFollower);
  swerve->clampingBoundaryInX = 3.0f;
  StartRun();
  finger.Down(1000.0f);
  Frames(1);
  // Each frame drags 100 pixels, or 2 units, so 40 frames would carry the runner about 80 units
  // without the band. Counting from 1 makes the first move already differ from the touch-down at
  // 1000.
  for (int i = 1; i <= 40; ++i) {
    finger.MoveTo(1000.0f + c.dragTo * static_cast<float>(i));
    Frames(1);
  }
  const Vec3 local = runner->localPosition();
  if (c.pathFollower) {
    EXPECT_EQ(local.y, c.expected) << "path followers swerve along their local y";
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.z, 0.0f) << "a path follower makes no forward move of its own";
  } else {
    EXPECT_EQ(runner->position().x, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SwerveClamp,
                         ::testing::Values(Clamp{"NormalRight", false, 100.0f, 3.0f},
                                           Clamp{"NormalLeft", false, -100.0f, -3.0f},
                                           Clamp{"PathRight", true, 100.0f, 3.0f},
                                           Clamp{"PathLeft", true, -100.0f, -3.0f}),
                         [](const ::testing::TestParamInfo<Clamp>& p) { return std::string(p.param.name); });

// The turn closes a tenth of the remaining angle each frame. The aim here is about 84.2 degrees,
// so the first drag frame turns to about 8.4. After release the aim is 0, not a direction that
// allows for x, and 0.9 of the turn is left, about 7.6.
TEST_F(Swerve, TurnsTowardTheDragAndBackAfterRelease) {
  editor.Set(*swerve, "isRotate", true);
  StartRun();
  finger.Down(200.0f);
  Frames(1);
  EXPECT_NEAR(runner->eulerAngles().y, 0.0f, kTolerance) << "no drag, straight down the road";

  finger.MoveTo(210.0f);
  Frames(1);
  // Toward (10 - x, 0, 1) with x = 0.2 after this frame's step, a tenth of the way (0.02 x 5).
  const float aim = glm::degrees(std::atan2(10.0f - 0.2f, 1.0f));
  EXPECT_NEAR(runner->eulerAngles().y, 0.1f * aim, 1e-3f);

  finger.Up();
  Frames(1);
  EXPECT_NEAR(runner->eulerAngles().y, 0.9f * 0.1f * aim, 1e-3f);
}

// Gravity 50 x 0.02 s takes 1 off the speed each frame, after that frame's move. StartRun's frame
// therefore ends at -1 with the height unchanged, and the next two frames move at -1 and -2, down
// to 0.94.
TEST_F(Swerve, WithoutGroundTheVerticalSpeedFallsByOneEachFrame) {
  editor.Set(*swerve, "applyGravity", true);
  StartRun();
  EXPECT_EQ(swerve->gravity, 50.0f) << "set-up replaces the editor's gravity";
  EXPECT_NEAR(swerve->verticalSpeed, -1.0f, kTolerance);
  EXPECT_NEAR(runner->position().y, 1.0f, kTolerance) << "the new speed moves the next frame";
  Frames(2);
  EXPECT_NEAR(swerve->verticalSpeed, -3.0f, kTolerance);
  EXPECT_NEAR(runner->position().y, 1.0f - (1.0f + 2.0f) * test::kStep, kTolerance);
}

TEST_F(Swerve, OnGroundTheVerticalSpeedIsTheStandingSpeed) {
  Build([&] {
    GameObject& ground = world.CreateObject("Ground");
    ground.SetPosition(Vec3{0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = Vec3{40.0f, 1.0f, 400.0f};
  });
  editor.Set(*swerve, "applyGravity", true);
  editor.Set(*swerve, "speedInYAxis", -2.0f);
  StartRun();
  Frames(10);
  EXPECT_EQ(swerve->verticalSpeed, -2.0f);
  // Ten frames at -2 would sink the runner 0.4 units if nothing held it, so staying within 0.1
  // shows that the ground carries it.
  EXPECT_NEAR(runner->position().y, 1.0f, 0.1f);
}

TEST_F(Swerve, SteadyFramesOfADragAllocateNothing) {
  editor.Set(*swerve, "isRotate", true);
  editor.Set(*swerve, "isClampX", true);
  editor.Set(*swerve, "applyGravity", true);
  swerve->clampingBoundaryInX = 4.0f;
  StartRun();
  finger.Down(200.0f);
  // Warm-up frames let buffers reach their working size before counting starts. The finger's own
  // queue keeps its capacity when cleared, so one queued move per counted frame needs no new
  // memory.
  Frames(10);
  const auto before = test::AllocationCount();
  for (int i = 0; i < 30; ++i) {
    finger.MoveTo(200.0f + static_cast<float>((i % 10) * 15));
    Frames(1);
  }
  EXPECT_EQ(test::AllocationCount(), before);
}

// Adds a hidden swerve hint under the tutorial overlay, and a chain owner beside a starting item
// whose child holds a disabled Spin. The chain list is left empty here, so each test decides
// whether the starting item is in it.
struct StartOfRun : Swerve {
  GameObject* stages = nullptr;
  GameObject* hint = nullptr;
  MainPlatformManager* chain = nullptr;

  StartOfRun() {
    Build([&] {
      GameObject& overlay = world.CreateObject("TutorialUI");
      overlay.AddComponent<TutorialManager>();
      hint = &world.CreateObject(std::string(TutorialTypes::Swerve), &overlay);
      hint->SetActive(false);

      GameObject& owner = world.CreateObject("PlayerTrigger");
      owner.SetTag("Player");
      chain = &owner.AddComponent<MainPlatformManager>();
      GameObject& first = world.CreateObject("first");
      stages = &world.CreateObject("Stages", &first);
      stages->AddComponent<Spin>().SetEnabled(false);
    });
  }
};

TEST_F(StartOfRun, StartsTheStartingItemsSpinAndShowsTheSwerveHintForFourSeconds) {
  chain->platformList.emplace_back(stages->parent());
  Frames(3);
  EXPECT_FALSE(stages->GetComponent<Spin>()->enabled());
  StartRun();
  EXPECT_TRUE(stages->GetComponent<Spin>()->enabled());
  Frames(1);
  EXPECT_TRUE(hint->activeSelf());
  // 4 s is 200 frames. One has already run since StartRun, so 199 more reach the 200th with the
  // hint still up. Rounding keeps the count at 200 whichever way the float step errs.
  Frames(static_cast<int>(std::lround(4.0 / test::kStep)) - 1);
  EXPECT_TRUE(hint->activeSelf());
  Frames(2);  // 0.02 s frames sum to a hair under 4 s, so the hint goes one frame later
  EXPECT_FALSE(hint->activeSelf());
}

// With no first entry to look up, the start must skip the spin and still enable the mover.
TEST_F(StartOfRun, AnEmptyChainStillStartsTheRun) {
  StartRun();
  EXPECT_TRUE(swerve->enabled());
  EXPECT_FALSE(stages->GetComponent<Spin>()->enabled());
}

}  // namespace
}  // namespace cr
