// The order of engine callbacks within a frame and over a component's life.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/world.h"
#include "support/code_scenes.h"

namespace cr {
namespace {

using Log = std::vector<std::string>;

// Records every callback it receives, tagged with its own label.
class Recorder : public Component {
 public:
  Recorder(Log& log, std::string label) : log_(log), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 protected:
  void Note(const char* what) { log_.push_back(label_ + "." + what); }
  Log& log_;
  std::string label_;
};

// A system that records the phases it joins.
class PhaseRecorder : public System {
 public:
  explicit PhaseRecorder(Log& log) : log_(log) {}
  void OnInput(World&) override { log_.push_back("input"); }
  void OnPhysicsStep(World&, float) override { log_.push_back("physics"); }
  void OnAnimate(World&, float) override { log_.push_back("animate"); }
  void OnLate(World&, float) override { log_.push_back("late"); }
  void OnRender(World&) override { log_.push_back("render"); }

 private:
  Log& log_;
};

class RoutineHost : public Component {
 public:
  explicit RoutineHost(Log& log) : log_(log) {}
  void Start() override { StartRoutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      log_.push_back("routine");
    }
  }

 private:
  Log& log_;
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  Log log;
  World world;
  world.AddSystem(std::make_unique<PhaseRecorder>(log));
  GameObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(log, "r");
  o.AddComponent<RoutineHost>(log);
  world.Step(0.02f);  // frame 1: r starts before the fixed step that is due
  EXPECT_EQ(log, (Log{"r.Awake", "input", "r.Start", "r.FixedUpdate", "physics", "r.Update", "animate", "late", "render"}));
  log.clear();
  world.Step(0.02f);
  const Log expected{"input", "r.FixedUpdate", "physics", "r.Update", "routine", "animate", "late", "render"};
  EXPECT_EQ(log, expected);
}

// Creates an object with a Recorder in the first physics step, as a trigger handler that spawns
// a copy does.
class StepSpawner : public System {
 public:
  explicit StepSpawner(Log& log) : log_(log) {}
  void OnPhysicsStep(World& world, float) override {
    log_.push_back("physics");
    if (spawned_) return;
    spawned_ = true;
    world.CreateObject("copy").AddComponent<Recorder>(log_, "copy");
  }

 private:
  Log& log_;
  bool spawned_ = false;
};

TEST(FrameOrder, ACopyMadeInAFixedStepStartsBeforeTheNextStep) {
  Log log;
  World world;
  world.AddSystem(std::make_unique<StepSpawner>(log));
  world.Step(0.04f);  // two fixed steps
  const Log expected{"physics", "copy.Awake", "copy.Start", "copy.FixedUpdate", "physics", "copy.Update"};
  EXPECT_EQ(log, expected);
}

TEST(FrameOrder, FixedStepsPerFrameFollowTheClock) {
  Log log;
  World world;
  world.AddSystem(std::make_unique<PhaseRecorder>(log));
  auto steps = [&] { return std::count(log.begin(), log.end(), "physics"); };
  world.Step(0.01f);
  EXPECT_EQ(steps(), 0);
  world.Step(0.01f);  // time 0.02: the first step is due
  EXPECT_EQ(steps(), 1);
  world.Step(0.05f);  // time 0.07: steps at 0.04 and 0.06
  EXPECT_EQ(steps(), 3);
  world.Step(10.0f);  // capped to 1/3 s: about 16 steps, not 500
  EXPECT_LE(steps(), 3 + 17);
  EXPECT_NEAR(world.time(), 0.07 + 1.0 / 3.0, 1e-6);
}

// A kind derived from Recorder: added as a plain component, its own hooks must still run.
class LoudRecorder final : public Recorder {
 public:
  using Recorder::Recorder;
  void Update() override { Note("LoudUpdate"); }
};

// A kind whose hooks the engine cannot name directly.
class ShyRecorder final : public Component {
 public:
  explicit ShyRecorder(Log& log) : log_(log) {}

 private:
  void Update() override { log_.push_back("shy.Update"); }
  void FixedUpdate() override { log_.push_back("shy.FixedUpdate"); }
  Log& log_;
};

// Components of one kind next to each other are called as a run; the calls still follow the
// order the components were added in, across kinds, however each was made, and a disabled one
// in the middle of a run is skipped without ending it.
TEST(FrameOrder, UpdatesFollowTheOrderComponentsWereAddedAcrossKinds) {
  Log log;
  World world;
  GameObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(log, "a");
  o.AddComponent<Recorder>(log, "b").SetEnabled(false);
  o.AddComponent<Recorder>(log, "c");
  o.AddComponent(std::make_unique<LoudRecorder>(log, "d"));
  o.AddComponent(std::make_unique<Recorder>(log, "e"));
  o.AddComponent<ShyRecorder>(log);
  o.AddComponent<Recorder>(log, "f");
  o.AddComponent<LoudRecorder>(log, "g");
  world.Step(0.02f);
  log.clear();
  world.Step(0.02f);
  const Log expected{"a.FixedUpdate", "c.FixedUpdate", "d.FixedUpdate", "e.FixedUpdate", "shy.FixedUpdate",
                     "f.FixedUpdate", "g.FixedUpdate", "a.Update",      "c.Update",      "d.LoudUpdate",
                     "e.Update",      "shy.Update",      "f.Update",      "g.LoudUpdate"};
  EXPECT_EQ(log, expected);
}

// A kind that declares no hooks of its own and one that declares only some: each runs the hooks
// it inherits, and the kinds between them in the lists keep their places.
class InheritingRecorder final : public Recorder {
 public:
  using Recorder::Recorder;
};

class HooklessKind final : public Component {};

class FixedOnlyRecorder final : public Component {
 public:
  explicit FixedOnlyRecorder(Log& log) : log_(log) {}
  void FixedUpdate() override { log_.push_back("fixed-only.FixedUpdate"); }

 private:
  Log& log_;
};

TEST(FrameOrder, KindsRunTheHooksTheyInherit) {
  Log log;
  World world;
  GameObject& o = world.CreateObject("o");
  o.AddComponent<InheritingRecorder>(log, "inherited");
  o.AddComponent<HooklessKind>();
  o.AddComponent<FixedOnlyRecorder>(log);
  o.AddComponent<Recorder>(log, "plain");
  world.Step(0.02f);
  log.clear();
  world.Step(0.02f);
  const Log expected{"inherited.FixedUpdate", "fixed-only.FixedUpdate", "plain.FixedUpdate", "inherited.Update",
                     "plain.Update"};
  EXPECT_EQ(log, expected);
}

TEST(Lifecycle, EverySetUpOfALoadRunsBeforeAnyStart) {
  Log log;
  World world;
  test::CodeScenes scenes({[&](World& w) {
    w.CreateObject("a").AddComponent<Recorder>(log, "a");
    w.CreateObject("b").AddComponent<Recorder>(log, "b");
  }});
  world.SetSceneSource(&scenes);
  world.LoadSceneNow(0);
  world.Step(1.0f / 60.0f);
  const Log expected{"a.Awake", "b.Awake", "a.Start", "b.Start", "a.Update", "b.Update"};
  EXPECT_EQ(log, expected);
}

TEST(Lifecycle, DisabledComponentIsSetUpButStartsOnlyOnceEnabled) {
  Log log;
  World world;
  GameObject& o = world.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(log, "r");
  r.SetEnabled(false);
  world.Step(0.1f);
  EXPECT_EQ(log, (Log{"r.Awake"}));
  r.SetEnabled(true);
  world.Step(0.01f);
  EXPECT_EQ(log, (Log{"r.Awake", "r.Start", "r.Update"}));
}

TEST(Lifecycle, InactiveObjectIsSetUpWhenFirstActivated) {
  Log log;
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = world.CreateObject("child", &parent);
  child.AddComponent<Recorder>(log, "c");
  world.Step(0.01f);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"c.Awake"}));
  world.Step(0.01f);  // time 0.02: a fixed step is due, after the Start
  EXPECT_EQ(log, (Log{"c.Awake", "c.Start", "c.FixedUpdate", "c.Update"}));
}

TEST(Lifecycle, ComponentNeverSetUpGetsNoTeardown) {
  Log log;
  World world;
  GameObject& o = world.CreateObject("o");
  o.SetActive(false);
  o.AddComponent<Recorder>(log, "r");
  world.Destroy(o);
  world.Step(0.01f);
  EXPECT_TRUE(log.empty());
}

// Creates a copy during its Update, as a spawner does.
class Spawner : public Component {
 public:
  Spawner(Log& log, LambdaPrefab& prefab) : log_(log), prefab_(prefab) {}
  void Update() override {
    if (done_) return;
    done_ = true;
    world().Instantiate(prefab_, Vec3{0.0f}, kIdentityRotation);
    log_.push_back("spawned");
  }

 private:
  Log& log_;
  LambdaPrefab& prefab_;
  bool done_ = false;
};

TEST(Lifecycle, CopyMadeDuringAFrameStartsInTheNextFrame) {
  Log log;
  World world;
  LambdaPrefab prefab("Coin", [&](GameObject& root) { root.AddComponent<Recorder>(log, "coin"); });
  world.CreateObject("spawner").AddComponent<Spawner>(log, prefab);
  world.Step(0.01f);
  EXPECT_EQ(log, (Log{"coin.Awake", "spawned"}));
  world.Step(0.01f);
  EXPECT_EQ(log, (Log{"coin.Awake", "spawned", "coin.Start", "coin.FixedUpdate", "coin.Update"}));
  EXPECT_NE(world.Find("Coin(Clone)"), nullptr);
}

#ifndef NDEBUG
// Loads a scene at once from its Update, which the frame forbids.
class EagerLoader : public Component {
 public:
  void Update() override { world().LoadSceneNow(0); }
};

TEST(FrameOrderDeathTest, ASceneLoadAtOnceFromInsideAFrameIsRefused) {
  World world;
  test::CodeScenes scenes({[](World&) {}});
  world.SetSceneSource(&scenes);
  world.CreateObject("loader").AddComponent<EagerLoader>();
  EXPECT_DEATH(world.Step(0.02f), "call LoadScene");
}
#endif

}  // namespace
}  // namespace cr
