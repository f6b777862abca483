// Routines: resume times, one-frame waits, and the stop rules.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/world.h"

namespace cr {
namespace {

// Sixty steps make one second, so a wait of 0.1 s spans six frames and one of 0.05 s spans three.
constexpr float kDt = 1.0f / 60.0f;

// The size of `stamps` counts the resumes that reached a push, and each entry holds the world time
// of that frame.
struct Host : Component {
  std::vector<double> stamps;
  Routine WaitThenStamp(float seconds) {
    co_await Wait(seconds);
    stamps.push_back(world().time());
  }
  // Waits before it stamps, so starting it adds nothing and each later frame adds one entry. The
  // loop has no exit, so only a stop from outside can end it.
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      stamps.push_back(world().time());
    }
  }
};

struct Fixture : ::testing::Test {
  // Declared first because `object` and `host` are references into this world, and members are
  // initialised in declaration order.
  World world;
  GameObject& object = world.CreateObject("host");
  Host& host = object.AddComponent<Host>();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
};

TEST_F(Fixture, WaitResumesInTheFirstFrameAtOrPastItsEnd) {
  world.Step(kDt);  // started at time 1/60
  host.StartRoutine(host.WaitThenStamp(0.1f));
  // The wait began at 1/60 and ends at 1/60 + 6/60 = 7/60. Five more frames only reach 6/60, so no
  // stamp may exist yet.
  Run(5);
  EXPECT_TRUE(host.stamps.empty());
  Run(1);  // time 7 frames = 1 frame + 0.1 s
  ASSERT_EQ(host.stamps.size(), 1u);
  EXPECT_NEAR(host.stamps[0], 7.0 * kDt, 1e-9);
}

TEST_F(Fixture, ZeroWaitAndNextFrameResumeInTheNextFrame) {
  host.StartRoutine(host.WaitThenStamp(0.0f));
  EXPECT_TRUE(host.stamps.empty()) << "a routine never resumes in the frame it waited in";
  Run(1);
  EXPECT_EQ(host.stamps.size(), 1u);
}

TEST(RoutineThreads, ARoutineStartedOnALoaderThreadRunsOnAfterThatThreadEnds) {
  std::unique_ptr<World> world;
  Host* host = nullptr;
  std::thread loader([&] {
    world = std::make_unique<World>();
    host = &world->CreateObject("host").AddComponent<Host>();
    host->StartRoutine(host->Forever());
  });
  // Joining before the first step orders the loader's writes to `world` and `host` ahead of this
  // thread's reads of them.
  loader.join();
  for (int i = 0; i < 3; ++i) world->Step(kDt);
  EXPECT_EQ(host->stamps.size(), 3u);
  world.reset();  // frees the frame made on the loader thread
}

TEST_F(Fixture, RoutineRunsAtOnceUpToItsFirstWait) {
  struct Immediate : Component {
    int reached = 0;
    Routine Body() {
      ++reached;
      co_await Wait(1.0f);
      ++reached;
    }
  };
  auto& c = object.AddComponent<Immediate>();
  RoutineHandle h = c.StartRoutine(c.Body());
  // No frame has been stepped yet, so this first increment can only have come from inside
  // StartRoutine.
  EXPECT_EQ(c.reached, 1);
  EXPECT_TRUE(world.routines().IsRunning(h));
}

TEST_F(Fixture, DisablingTheHostKeepsItsRoutinesRunning) {
  host.StartRoutine(host.Forever());
  // Disables the component alone. The object stays active, which is what lets the routine go on.
  host.SetEnabled(false);
  Run(3);
  EXPECT_EQ(host.stamps.size(), 3u);
}

TEST_F(Fixture, DeactivatingOrDestroyingTheHostStopsThem) {
  RoutineHandle h = host.StartRoutine(host.Forever());
  Run(2);
  object.SetActive(false);
  // Checked before any step: deactivation stops the routine at once rather than at the next frame.
  EXPECT_FALSE(world.routines().IsRunning(h));
  object.SetActive(true);
  Run(2);
  // Two stamps came before the deactivation. Activating the object again does not bring the
  // routine back, so the next two frames add none.
  EXPECT_EQ(host.stamps.size(), 2u);

  h = host.StartRoutine(host.Forever());
  world.Destroy(object);
  Run(1);
  EXPECT_FALSE(world.routines().IsRunning(h));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// A member routine that another component starts and hosts, as a manager starts a waiter's throw.
struct Thrower : Component {
  int thrown = 0;
  Routine Throw() {
    co_await Wait(0.1f);
    ++thrown;  // would touch a freed component if the routine outlived its owner
  }
};

TEST_F(Fixture, AMemberRoutineHostedElsewhereEndsWithItsOwnerOrItsHost) {
  struct Case {
    const char* name;
    bool destroyOwner;  // else the host goes
  };
  for (const Case& c : {Case{"owner destroyed", true}, Case{"host destroyed", false}}) {
    World w;
    auto& manager = w.CreateObject("manager").AddComponent<Host>();
    GameObject& thrower = w.CreateObject("thrower");
    auto& owner = thrower.AddComponent<Thrower>();
    const RoutineHandle h = manager.StartRoutine(owner.Throw());
    w.Step(kDt);
    // One of the wait's six frames has passed, so the routine is still suspended when its owner or
    // its host goes.
    w.Destroy(c.destroyOwner ? thrower : manager.gameObject());
    w.Step(kDt);
    EXPECT_FALSE(w.routines().IsRunning(h)) << c.name;
    // Ten frames outlast what is left of the 0.1 s wait, so a routine that had survived would have
    // resumed by now.
    for (int i = 0; i < 10; ++i) w.Step(kDt);
    // When the owner was destroyed, `owner` refers to a component that is gone, so its counter may
    // be read only in the other case.
    if (!c.destroyOwner) {
      EXPECT_EQ(owner.thrown, 0) << c.name;
    }
    EXPECT_EQ(w.routines().runningCount(), 0u) << c.name;
  }
}

TEST_F(Fixture, AMemberRoutineHostedElsewhereKeepsRunningWhenItsOwnerIsDeactivated) {
  auto& manager = host;
  GameObject& thrower = world.CreateObject("thrower");
  auto& owner = thrower.AddComponent<Thrower>();
  manager.StartRoutine(owner.Throw());
  thrower.SetActive(false);  // only the host's activity decides, as for any routine
  Run(10);
  EXPECT_EQ(owner.thrown, 1);
}

TEST_F(Fixture, StopFromInsideTheRoutineEndsItAtItsNextWait) {
  struct SelfStopper : Component {
    int passes = 0;
    Routine Body() {
      for (;;) {
        ++passes;
        // This runs inside StartRoutine, on the first pass. The body still carries on to the
        // co_await below, and never returns from it, so `passes` stays at 1.
        gameObject().SetActive(false);  // stops this very routine
        co_await NextFrame();
      }
    }
  };
  auto& c = object.AddComponent<SelfStopper>();
  c.StartRoutine(c.Body());
  Run(3);
  EXPECT_EQ(c.passes, 1);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(Fixture, RoutineOnASurvivorOutlivesASceneLoad) {
  struct Scenes : SceneSource {
    int sceneCount() const override { return 2; }
    void BuildScene(World& w, int) override { w.CreateObject("scenery"); }
    const Prefab* FindPrefab(std::string_view) const override { return nullptr; }
  } scenes;
  world.SetSceneSource(&scenes);
  world.DontDestroyOnLoad(object);
  host.StartRoutine(host.WaitThenStamp(0.05f));
  world.LoadScene(1);
  // The 0.05 s wait needs three frames. The fourth leaves a margin and would also reveal a second
  // stamp.
  Run(4);
  EXPECT_EQ(host.stamps.size(), 1u);
}

}  // namespace
}  // namespace cr
