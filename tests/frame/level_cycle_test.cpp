// The level cycle: which scene the stored level chooses, what is stored, and when the one scene
// load happens after a continue, a retry or the launch scene's start tap.
#include <gtest/gtest.h>

#include "frame/key.h"
#include "frame_test_support.h"
#include "level_scenes.h"

namespace cr {
namespace {

// Drives the stored level through retries, continues and start taps, and compares the stored
// number, the scene index and the recorded load times. SetUp opens the launch scene, whose
// LevelManager answers the events in the later scenes too. A test stores a level, raises an event
// or taps, then runs at least a second so that the delayed load can happen. Store writes are
// expected at once, scene changes only after the wait.
struct LevelCycle : ::testing::Test {
  // Declared first so that it is destroyed last: the finger and recorder destructors still call
  // into it.
  World world;
  test::CodeScenes build = test::MakeBuild(11);  // highest build index 10
  test::Finger finger{world};
  test::Recorder recorder{world};

  void SetUp() override {
    InstallUi(world);
    world.SetSceneSource(&build);
    world.LoadSceneNow(0);
    test::RunFrames(world, 1);
  }
  Store& store() { return world.store(); }
  // Counts from a mark taken by the test, which leaves out loads made before it.
  int loadsSince(std::size_t before) const { return static_cast<int>(recorder.loads.size() - before); }
};

TEST_F(LevelCycle, RetryLoadsTheSceneTheStoredLevelChooses) {
  struct Case {
    int stored;
    int scene;
    int storedAfter;
  };
  // Ten level scenes repeat: the scene is (level - 1) mod 10, plus 1, so 20 gives 10 and 21 gives
  // 1. Levels below 1 are first raised to 1 and stored that way, while levels past 10 stay stored
  // unwrapped.
  const Case cases[] = {{0, 1, 1},   {1, 1, 1},   {7, 7, 7},   {10, 10, 10},
                        {11, 1, 11}, {20, 10, 20}, {21, 1, 21}, {-4, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored Level " << c.stored);
    store().SetInt(Key::Level, c.stored);
    UIManager::OnRetry(world).Raise();
    // The fallback -99 is no expected value, so a missing key cannot pass for a stored level.
    EXPECT_EQ(store().GetInt(Key::Level, -99), c.storedAfter) << "written at once, before the wait";
    test::RunSeconds(world, 1);
    EXPECT_EQ(world.sceneIndex(), c.scene);
    EXPECT_EQ(store().GetInt(Key::Level, -99), c.storedAfter);
  }
}

TEST_F(LevelCycle, ContinueAddsOneThenLoadsThatLevelsScene) {
  struct Case {
    bool stored;
    int before;
    int after;
    int scene;
  };
  // The case with nothing stored must come first, because the later ones write the key. A missing
  // level counts as 0 and becomes 1; 10 becomes 11, which wraps round to scene 1.
  const Case cases[] = {{false, 0, 1, 1}, {true, 1, 2, 2}, {true, 10, 11, 1}, {true, 20, 21, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored Level " << c.before);
    if (c.stored) store().SetInt(Key::Level, c.before);
    UIManager::OnLoadNextLevel(world).Raise();
    test::RunSeconds(world, 1);
    EXPECT_EQ(store().GetInt(Key::Level, -99), c.after);
    EXPECT_EQ(world.sceneIndex(), c.scene);
    test::RunFrames(world, 1);
    EXPECT_EQ(test::LevelText(world), "LVL " + std::to_string(c.after));
  }
}

TEST_F(LevelCycle, ExactlyOneLoadOneSecondAfterTheTap) {
  finger.Tap();  // the launch scene's start button
  // Tap steps two frames and the click falls in the second, so the time read here is that of the
  // click.
  const double tapTime = world.time();
  const std::size_t before = recorder.loads.size();
  finger.Tap();  // the button works once
  // Two seconds also cover the moment when a load started by the second tap would fall due.
  test::RunSeconds(world, 2);
  ASSERT_EQ(loadsSince(before), 1);
  EXPECT_EQ(recorder.loads.back().first, 1);
  // The frame length adds up exactly in binary, so the load time can be compared without a
  // tolerance.
  EXPECT_DOUBLE_EQ(recorder.loads.back().second, tapTime + 1.0);
  EXPECT_EQ(store().GetInt(Key::Level, -99), 1) << "first run: the start tap stores level 1";
}

TEST_F(LevelCycle, ContinueTappedTwiceStillLoadsOnceAndCountsOnce) {
  store().SetInt(Key::Level, 3);
  finger.Tap();
  test::RunSeconds(world, 1);
  ASSERT_EQ(world.sceneIndex(), 3);
  test::RunFrames(world, 1);
  // Shows the success panel without playing, so the next tap lands on its continue button.
  UIBaseManager::Instance(world)->SuccesGame();

  finger.Tap();  // continue, on the success panel
  const double tapTime = world.time();
  const std::size_t before = recorder.loads.size();
  finger.Tap();
  test::RunSeconds(world, 2);
  ASSERT_EQ(loadsSince(before), 1);
  EXPECT_DOUBLE_EQ(recorder.loads.back().second, tapTime + 1.0);
  EXPECT_EQ(world.sceneIndex(), 4);
  // A second count would have stored 5 here.
  EXPECT_EQ(store().GetInt(Key::Level, -99), 4);
}

TEST_F(LevelCycle, RetryOnTheFailPanelReloadsTheSameLevel) {
  store().SetInt(Key::Level, 5);
  // This tap is on the launch scene's start button and leads to scene 5, where the fail panel is
  // then opened.
  finger.Tap();
  test::RunSeconds(world, 1);
  test::RunFrames(world, 1);
  UIBaseManager::Instance(world)->FailGame();
  const std::size_t before = recorder.loads.size();
  finger.Tap();  // retry
  const double tapTime = world.time();
  test::RunSeconds(world, 2);
  ASSERT_EQ(loadsSince(before), 1);
  EXPECT_DOUBLE_EQ(recorder.loads.back().second, tapTime + 1.0);
  EXPECT_EQ(world.sceneIndex(), 5);
  EXPECT_EQ(store().GetInt(Key::Level, -99), 5);
}

TEST_F(LevelCycle, StartScreenShowsTheStoredLevel) {
  EXPECT_EQ(test::LevelText(world), "LVL 1") << "nothing stored yet";
  // 12 lies past the ten level scenes, so the label must show the stored number and not the scene
  // it wraps to, 2.
  store().SetInt(Key::Level, 12);
  world.LoadSceneNow(0);
  test::RunFrames(world, 1);
  EXPECT_EQ(test::LevelText(world), "LVL 12");
}

TEST_F(LevelCycle, TheLevelManagerIsSetUpOncePerRun) {
  store().SetInt(Key::Level, 2);
  for (int i = 0; i < 3; ++i) {
    UIManager::OnRetry(world).Raise();
    test::RunSeconds(world, 1);
  }
  int menus = 0;
  for (const auto& r : world.analytics().reports()) menus += r.event == AnalyticsEvent::MainMenuLoaded ? 1 : 0;
  EXPECT_EQ(menus, 1);
  std::vector<LevelManager*> managers;
  world.FindAll(managers, true);
  // Level scenes are built without a LevelManager, so the one found is the launch scene's, still
  // alive after three loads.
  EXPECT_EQ(managers.size(), 1u);
}

TEST(LevelCycleWithoutLevels, ABuildWithOnlyTheLaunchSceneStaysPut) {
  World world;
  // Index 0 is the only scene, so there is no level scene for the retry to choose.
  test::CodeScenes build({&test::BuildLaunchScene});
  world.SetSceneSource(&build);
  world.LoadSceneNow(0);
  UIManager::OnRetry(world).Raise();
  test::RunSeconds(world, 2);
  EXPECT_EQ(world.sceneIndex(), 0);
}

}  // namespace
}  // namespace cr
