// The game-status events: raise order, duplicates, subscribers that end with their scene, and
// one completion report however many scenes came before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/key.h"
#include "frame_test_support.h"
#include "level_scenes.h"

namespace cr {
namespace {

// Raises the status events, by hand or through a played run of levels, and reads the effect from
// three places: a log the listeners append to, the recorder's raise count and the world's
// analytics reports. Events are fetched per world, so a fresh World starts with empty subscriber
// lists. A Listener needs its log pointer set before an event reaches it, since Heard dereferences
// it.
struct Listener : Component {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void Heard() { log->push_back(name); }
};

TEST(GameStatusEvents, RaisingWithNoSubscribersDoesNothing) {
  World world;
  test::Recorder recorder(world);
  UIManager::OnFail(world).Raise();
  EXPECT_EQ(recorder.RaiseCount("OnFail"), 1) << "the raise is still reported";
  EXPECT_TRUE(world.analytics().reports().empty());
}

TEST(GameStatusEvents, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  World world;
  std::vector<std::string> log;
  auto add = [&](const char* name) -> Listener& {
    auto& l = world.CreateObject(name).AddComponent<Listener>();
    l.log = &log;
    l.name = name;
    return l;
  };
  // "b" is subscribed ahead of "a", so a list ordered by name would fail the expected b, a, b.
  Listener& b = add("b");
  Listener& a = add("a");
  UIManager::OnStart(world).Subscribe(&b, &Listener::Heard);
  UIManager::OnStart(world).Subscribe(&a, &Listener::Heard);
  UIManager::OnStart(world).Subscribe(&b, &Listener::Heard);
  UIManager::OnStart(world).Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b"}));
  log.clear();
  UIManager::OnSuccess(world).Raise();
  EXPECT_TRUE(log.empty()) << "each event keeps its own list";
}

TEST(GameStatusEvents, ASubscriberEndsWithItsScene) {
  World world;
  // The first scene brings a LogManager, which turns raises into reports; the second has none, so
  // a report after the load could only come from a leftover subscriber.
  test::CodeScenes build({&test::BuildLevelScene, [](World& w) { w.CreateObject("empty"); }});
  world.SetSceneSource(&build);
  world.LoadSceneNow(0);
  world.LoadScene(1);
  test::RunFrames(world, 1);
  UIManager::OnStart(world).Raise();
  UIManager::OnSuccess(world).Raise();
  EXPECT_TRUE(world.analytics().reports().empty()) << "the first scene's LogManager is gone";
}

TEST(GameStatusEvents, WinningTheThirdSceneOfARunReportsCompletionOnce) {
  World world;
  InstallUi(world);
  test::CodeScenes build = test::MakeBuild(5);
  test::Finger finger(world);
  world.SetSceneSource(&build);
  world.LoadSceneNow(0);
  test::RunFrames(world, 1);
  finger.Tap();  // start screen: level 1
  for (int played = 1; played <= 3; ++played) {
    test::RunSeconds(world, 1);
    ASSERT_EQ(world.sceneIndex(), played);
    test::RunFrames(world, 1);
    // Marked after the scene has loaded, so the two reports checked below sit at before and before
    // + 1 whatever earlier scenes logged.
    const auto before = world.analytics().reports().size();
    finger.Tap();  // start
    // Called directly because no level is really played; it shows the success panel, whose button
    // takes the next tap.
    UIBaseManager::Instance(world)->SuccesGame();
    finger.Tap();  // continue
    const auto& reports = world.analytics().reports();
    ASSERT_EQ(reports.size(), before + 2) << "one start and one completion in scene " << played;
    EXPECT_EQ(reports[before].event, AnalyticsEvent::LevelStarted);
    EXPECT_EQ(reports[before].level, played);
    EXPECT_EQ(reports[before + 1].event, AnalyticsEvent::LevelCompleted);
  }
}

}  // namespace
}  // namespace cr
