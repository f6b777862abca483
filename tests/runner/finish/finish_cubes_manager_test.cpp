// The money tower: the floors growing in, the VIP man's jump onto it and the lighting walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner/finish/finish_scene.h"

namespace cr::test::finish {
namespace {

// Steps a small finish scene frame by frame and checks when and how the money tower changes.
// ShowAllCubes grows the floors from zero scale one after another; GetFloor brings the VIP man
// aboard the carrier, grows the tower and lights the requested number of floors with money,
// confetti and a haptic tick. Tests start these routines on the tower itself or through the N and
// M keys. The runner, VIP man and cameras are added before GetFloor is started.
constexpr Vec3 kGrown{6.0f, 1.5f, 3.0f};

// Compares with a small tolerance, since the scale arrives through an animation and may differ
// from the target in its last digits.
bool Grown(const GameObject& cube) { return glm::length(cube.localScale() - kGrown) < 1e-4f; }

// Counts over the world's whole haptic log, so the result covers everything since the scene was
// made.
int LightTicks(World& world) {
  int n = 0;
  for (const HapticPlay& play : world.haptics().played()) n += play.type == HapticType::LightImpact ? 1 : 0;
  return n;
}

TEST(ShowAllCubes, GrowsOneFloorAndItsMarkerEveryTenthOfASecondAndEndsATenthAfterTheLast) {
  FinishScene scene;
  FinishCubesManager& tower = scene.AddTower(4);
  const RoutineHandle show = tower.StartRoutine(tower.ShowAllCubes());

  // A value of -1 means not seen yet, so the first frame on which a floor is fully grown is
  // recorded and later frames leave it alone.
  std::vector<double> grownAt(4, -1.0);
  double endedAt = -1.0;
  while (scene.world.time() < 1.0) {
    scene.world.Step(kFrame);
    for (int i = 0; i < 4; ++i) {
      if (grownAt[i] < 0.0 && Grown(scene.floor(i))) grownAt[i] = scene.world.time();
      // Nothing of a floor moves before its turn.
      if (scene.world.time() < 0.1 * i) {
        EXPECT_EQ(scene.floor(i).localScale(), Vec3(0.0f)) << "floor " << i;
      }
    }
    if (endedAt < 0.0 && !scene.world.routines().IsRunning(show)) endedAt = scene.world.time();
  }
  for (int i = 0; i < 4; ++i) {
    // Each wait ends on the first frame at or after it, so floor i may lag by up to i + 1 frames.
    EXPECT_NEAR(grownAt[i], 0.1 * (i + 1), kFrame * (i + 1.0)) << "floor " << i;
    EXPECT_FLOAT_EQ(scene.marker(i).localScale().x, 0.25f);
  }
  // Four floors take 0.1 s each and a last wait adds 0.1 s, which makes 0.5. The five waits may
  // each end up to a frame late, hence five frames of tolerance.
  EXPECT_NEAR(endedAt, 0.5, 5 * kFrame);
}

// One walk: the tower's height, the count passed to GetFloor and the floors that should light. The
// expected number is the count limited to 0..floors, so 8 on a tower of 4 lights 4 and -2 lights
// none.
struct WalkCase {
  int floors;
  int count;
  int lit;
};

// Found by GoogleTest by name, so a failing case prints its numbers in words instead of raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.count << " of " << c.floors << " floors, " << c.lit << " lit"; }

class GetFloorWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(GetFloorWalk, LightsOnlyTheFirstCountFloorsAndStillWalksEveryFloor) {
  const WalkCase c = GetParam();
  FinishScene scene;
  scene.AddRunner();
  GameObject& vip = scene.AddVipMan();
  scene.AddFinishCameras();
  FinishCubesManager& tower = scene.AddTower(c.floors);
  const RoutineHandle show = tower.StartRoutine(tower.GetFloor(c.count));

  // The length depends on the floors in the tower and not on the lit ones: ten floors take 2.0 +
  // 2.0 + 0.1 = 4.1 s even when none lights. The second check allows another 0.02 s per floor for
  // waits that end on a frame boundary.
  const double walk = 2.0 + 0.2 * c.floors + 0.1;
  scene.RunUntil(walk - 0.05);
  EXPECT_TRUE(scene.world.routines().IsRunning(show)) << "the walk ended early";
  scene.RunUntil(walk + 0.05 + 0.02 * c.floors);
  EXPECT_FALSE(scene.world.routines().IsRunning(show));

  EXPECT_EQ(scene.moneyStacks(), c.lit);
  EXPECT_EQ(scene.confetti(), c.lit);
  EXPECT_EQ(LightTicks(scene.world), c.lit);
  const GameObject& carrier = *scene.world.Find("VIP_Man_MoneyRef");
  // The carrier stops level with the last lit floor. Floors sit at y = 2 + 4i, so three lit floors
  // leave it at 10, and with none lit it stays at 0.
  const float topLit = c.lit > 0 ? scene.floor(c.lit - 1).position().y : 0.0f;
  EXPECT_FLOAT_EQ(carrier.position().y, topLit);
  // The VIP man rode up on the carrier, whatever was lit; the tower grew in either way.
  EXPECT_EQ(vip.parent(), &carrier);
  EXPECT_NEAR(glm::length(vip.localPosition()), 0.0f, 1e-4f);
  EXPECT_TRUE(scene.world.Find("FinishMoneyStackCubes")->FindChild("MoneyPrefab_Ref")->activeSelf());
  for (int i = 0; i < c.floors; ++i) EXPECT_TRUE(Grown(scene.floor(i))) << "floor " << i;
  EXPECT_TRUE(scene.runner().isFinished);
}

INSTANTIATE_TEST_SUITE_P(Counts, GetFloorWalk,
                         ::testing::Values(WalkCase{10, 3, 3}, WalkCase{10, 0, 0}, WalkCase{4, 8, 4},
                                           WalkCase{4, -2, 0}));

TEST(GetFloor, TheVipManJumpsOnInOneSecondThenTheMoneyStageCameraTakesOver) {
  FinishScene scene;
  scene.AddRunner();
  GameObject& vip = scene.AddVipMan();
  // Turned away on purpose, so that the check for no rotation at the end shows the jump turned him
  // back.
  vip.SetEulerAngles({0.0f, 90.0f, 0.0f});
  scene.AddFinishCameras();
  FinishCubesManager& tower = scene.AddTower(3);
  tower.StartRoutine(tower.GetFloor(1));

  auto* throwingCam = scene.world.Find("CM vcam_Finish_VIPManThrowing")->GetComponent<VirtualCamera>();
  auto* moneyCam = scene.world.Find("CM vcam_Finish_MoneyStage")->GetComponent<VirtualCamera>();
  // No frame has been stepped yet, so this and the jump flag must be set by the part of GetFloor
  // that runs inside StartRoutine.
  EXPECT_FALSE(throwingCam->follow);
  EXPECT_TRUE(vip.GetComponent<Animator>()->GetBool("jump"));
  scene.RunUntil(0.95);
  EXPECT_EQ(moneyCam->priority(), 5);
  EXPECT_FALSE(scene.world.Find("FinishMoneyStackCubes")->FindChild("MoneyPrefab_Ref")->activeSelf());
  scene.RunUntil(1.05);
  // Priority 30 puts it above the other two finish cameras, at 16 and 20; before the jump ends it
  // waits below them at 5.
  EXPECT_EQ(moneyCam->priority(), 30);
  EXPECT_NEAR(Angle(vip.localRotation(), kIdentityRotation), 0.0f, 0.01f);
}

TEST(GetFloor, ALitFloorPulsesWideAndSettlesWithItsMoneyStackInFront) {
  FinishScene scene;
  scene.AddRunner();
  scene.AddVipMan();
  scene.AddFinishCameras();
  FinishCubesManager& tower = scene.AddTower(2);
  tower.StartRoutine(tower.GetFloor(1));

  float widest = 0.0f;
  while (scene.world.time() < 3.0) {
    scene.world.Step(kFrame);
    widest = std::max(widest, scene.floor(0).localScale().x);
  }
  // The pulse is sampled once per frame, so its full width of 8 must be reached exactly on some
  // frame before the floor returns to 6.
  EXPECT_FLOAT_EQ(widest, 8.0f);
  EXPECT_FLOAT_EQ(scene.floor(0).localScale().x, 6.0f);
  const GameObject& stack = *scene.world.Find("FinishMoneyStackCubes")->FindChild("MoneyPrefab_Ref")->GetChild(0);
  EXPECT_EQ(stack.position(), scene.floor(0).position() + Vec3(0.0f, 0.0f, -5.0f));
  EXPECT_EQ(stack.localScale(), Vec3(1.0f));
}

// The N and M shortcuts are for designers: a world made without development keys ignores them.
TEST(FinishCubesManager, KeyNGrowsTheTowerAndKeyMRunsTheShowForEightFloorsWithDevelopmentKeysOnly) {
  for (const bool developmentKeys : {true, false}) {
    SCOPED_TRACE(::testing::Message() << "development keys " << developmentKeys);
    WorldConfig config;
    config.developmentKeys = developmentKeys;
    FinishScene scene(config);
    scene.AddRunner();
    scene.AddVipMan();
    scene.AddFinishCameras();
    scene.AddTower(10);
    scene.Run(0.1);
    scene.touch.Key("n");
    // Ten floors need 10 x 0.1 s and a closing 0.1 s, so 1.2 s is enough for the last one to be
    // grown.
    scene.Run(1.2);
    EXPECT_EQ(Grown(scene.floor(9)), developmentKeys);
    EXPECT_EQ(scene.moneyStacks(), 0);

    scene.touch.Key("m");
    // The walk over ten floors takes 4.1 s, so all eight stacks are placed by now.
    scene.Run(4.5);
    EXPECT_EQ(scene.moneyStacks(), developmentKeys ? 8 : 0);
  }
}

TEST(ShowAllCubes, ATowerShortOfMarkersStillGrowsEveryFloor) {
  FinishScene scene;
  FinishCubesManager& tower = scene.AddTower(3);
  // Leaves two markers for three floors. Floor 2 is the one without a partner, and the run below
  // lasts well past its turn at 0.3 s.
  scene.world.Destroy(scene.marker(2));
  scene.Run(0.1);
  tower.StartRoutine(tower.ShowAllCubes());
  scene.Run(0.6);
  EXPECT_TRUE(Grown(scene.floor(2)));
}

}  // namespace
}  // namespace cr::test::finish
