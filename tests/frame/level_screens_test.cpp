// The level screens: level text, the start tap, the end panels and their events, the game
// state and the analytics reports they lead to, and CPI-video mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/key.h"
#include "frame_test_support.h"
#include "level_scenes.h"

namespace cr {
namespace {

// Opens a single level scene and follows a tap or an end-of-level call through the screen
// controller to the panels, the raised events, the game state, the haptics and sounds, and the
// analytics reports. The Count overloads tally reports by event and haptic plays by type. Open
// must run before the fixture's accessors are used, since they dereference what they look up in
// the scene. Without a LevelManager, raising a retry or continue event loads nothing, so repeated
// taps meet the same screen.
int Count(const World& world, AnalyticsEvent event) {
  // The cast only gives access to the accessor on a const world; the reports are read, not
  // changed.
  const auto& reports = const_cast<World&>(world).analytics().reports();
  return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const AnalyticsReport& r) {
    return r.event == event;
  }));
}

int Count(const World& world, HapticType type) {
  const auto& played = const_cast<World&>(world).haptics().played();
  return static_cast<int>(
      std::count_if(played.begin(), played.end(), [&](const HapticPlay& p) { return p.type == type; }));
}

// One level scene, loaded on its own (no launch scene: nothing here needs the level manager).
struct LevelScreens : ::testing::Test {
  World world;
  // Index 0 is the launch scene and index 1 the level scene that Open loads.
  test::CodeScenes build = test::MakeBuild(2);
  test::Finger finger{world};
  test::Recorder recorder{world};

  void SetUp() override {
    InstallUi(world);
    // The world is given the address of the member, so a test may assign a different build to it
    // before calling Open.
    world.SetSceneSource(&build);
  }
  void Open() {
    world.LoadSceneNow(1);
    test::RunFrames(world, 1);
  }
  // Looked up anew on each call, so it gives the current scene's controller after a second Open.
  UIBaseManager& screens() { return *UIBaseManager::Instance(world); }
  CurrentGameState& state() { return *world.FindFirst<CurrentGameState>(); }
  GameObject& child(const char* name) { return *screens().gameObject().FindChild(name); }
};

TEST_F(LevelScreens, LevelTextShowsTheStoredLevelOrOne) {
  Open();
  EXPECT_EQ(test::LevelText(world), "LVL 1");
  world.store().SetInt(Key::Level, 12);
  // The scene is opened again so that the label is set from the new stored level.
  Open();
  EXPECT_EQ(test::LevelText(world), "LVL 12");
}

TEST_F(LevelScreens, StartTapHidesTheButtonRaisesOnStartOnceAndStartsPlay) {
  Open();
  EXPECT_TRUE(child("FullscreenButton").activeSelf()) << "the controller shows the start button";
  EXPECT_EQ(state().state, GameState::Stop);
  finger.Tap();
  EXPECT_FALSE(child("FullscreenButton").activeSelf());
  EXPECT_EQ(state().state, GameState::Play);
  // The button is hidden by now, so this tap must not raise the event a second time.
  finger.Tap();
  EXPECT_EQ(recorder.RaiseCount("OnStart"), 1);
  ASSERT_EQ(Count(world, AnalyticsEvent::LevelStarted), 1);
  EXPECT_EQ(world.analytics().reports().back().level, 0) << "nothing stored yet reports 0";
  EXPECT_EQ(test::LevelText(world), "LVL 1") << "while the screen reads 1";
}

TEST_F(LevelScreens, AnyReleaseStartsPlayEvenWhereNoButtonIs) {
  Open();
  // With the start button hidden and both end panels still inactive, no button is left to take the
  // tap; play has to start from the release itself.
  child("FullscreenButton").SetActive(false);
  finger.Tap({5.0f, 5.0f});
  EXPECT_EQ(state().state, GameState::Play);
  EXPECT_EQ(recorder.RaiseCount("OnStart"), 0);
}

TEST_F(LevelScreens, SuccesGameTwiceShowsThePanelOnceAndRaisesTwice) {
  Open();
  finger.Tap();
  screens().SuccesGame();
  // The repeat leaves the panel, haptic and sound alone but raises the event again, so the
  // completion report is also sent twice.
  screens().SuccesGame();
  EXPECT_TRUE(child("FullscreenSuccess").activeSelf());
  EXPECT_EQ(Count(world, HapticType::Success), 1);
  EXPECT_EQ(world.sounds().played().back().effect, SoundEffect::Success);
  // Counting by effect keeps other sounds in the log out of the result.
  EXPECT_EQ(std::count_if(world.sounds().played().begin(), world.sounds().played().end(),
                          [](const SoundPlay& p) { return p.effect == SoundEffect::Success; }),
            1);
  EXPECT_EQ(recorder.RaiseCount("OnSuccess"), 2);
  EXPECT_EQ(state().state, GameState::Succes);
  EXPECT_EQ(Count(world, AnalyticsEvent::LevelCompleted), 2);
}

TEST_F(LevelScreens, ContinueRaisesOnLoadNextLevelOnce) {
  Open();
  finger.Tap();
  screens().SuccesGame();
  finger.Tap();
  // The panel is still on screen, so it is the button that has to ignore the second tap.
  finger.Tap();
  EXPECT_EQ(recorder.RaiseCount("OnLoadNextLevel"), 1);
}

TEST_F(LevelScreens, FailGameShowsTheFailPanelAndRetryRaisesOnce) {
  Open();
  finger.Tap();
  screens().FailGame();
  screens().FailGame();
  EXPECT_TRUE(child("FullscreenFail").activeSelf());
  // Both end panels fill the screen, so only the one that belongs to the outcome may be active.
  EXPECT_FALSE(child("FullscreenSuccess").activeSelf());
  EXPECT_EQ(Count(world, HapticType::Failure), 1);
  EXPECT_EQ(recorder.RaiseCount("OnFail"), 2);
  EXPECT_EQ(state().state, GameState::Fail);
  EXPECT_EQ(Count(world, AnalyticsEvent::LevelFailed), 2);
  finger.Tap();
  finger.Tap();
  EXPECT_EQ(recorder.RaiseCount("OnRetry"), 1);
}

TEST_F(LevelScreens, CpiVideoHidesTheScreenLayerButTheStartTapStillWorks) {
  // The added step runs after the level scene is built, so the canvas and its children can already
  // be found by name.
  build = test::MakeBuild(2, [](World& w) {
    GameObject& canvas = *w.Find("Canvas");
    canvas.GetComponent<UIManager>()->isCpiVideo = true;
    for (const char* name : {"FullscreenButton", "FullscreenSuccess", "LevelBar"})
      canvas.FindChild(name)->AddComponent<CanvasGroup>();
  });
  Open();
  auto* start = child("FullscreenButton").GetComponent<Image>();
  // An alpha of 0 hides the button while leaving it active, which is why the tap below can still
  // click it.
  EXPECT_EQ(start->effectiveColor().a, 0.0f);
  EXPECT_EQ(child("LevelBar").GetComponentInChildren<Text>()->effectiveColor().a, 0.0f);
  finger.Tap();
  EXPECT_EQ(recorder.RaiseCount("OnStart"), 1);
  screens().SuccesGame();
  EXPECT_EQ(child("FullscreenSuccess").GetComponentInChildren<Image>()->effectiveColor().a, 0.0f);
}

}  // namespace
}  // namespace cr
