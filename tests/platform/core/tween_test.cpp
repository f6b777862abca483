// Tweens through a real world: values over time, callback order, timing within the frame,
// jumps, rotations, numbers, kills, destroyed targets and owners, sequences, and allocations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween.h"
#include "platform/world.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// World::Step is what advances the tweens here. `tw` refers to the world's own tween system, so
// `world` has to be declared, and so built, before it.
struct TweenTest : ::testing::Test {
  World world;
  Tweens& tw = world.tweens();
  GameObject& obj = world.CreateObject("obj");
  std::vector<std::string> log;

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  // Callbacks that append to the log, so tests can compare whole call orders.
  Callback<void()> Note(const char* what) {
    // Keeps the bare pointer rather than a copy of the text, so `what` must outlive the tween. The
    // callers pass string literals, which do.
    return [this, what] { log.emplace_back(what); };
  }
};

// The part of x above the next lower whole number: 2.25 gives 0.25. The jump test uses it to find
// how far along the current arc the ball is.
float Frac(float x) { return x - std::floor(x); }

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions an absolute value near 1 means the rotations agree.
bool SameRotation(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// --- Values over time ----------------------------------------------------------------------------

TEST_F(TweenTest, LinearAndOutQuadHitTheirCurvesAtKnownFrames) {
  struct Case {
    Ease ease;
    // When false, SetEase is not called, so that case checks the ease a tween has from the start.
    bool setEase;
    std::function<float(float)> curve;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, true, [](float t) { return t; }},
      {Ease::OutQuad, false, [](float t) { return t * (2.0f - t); }},  // the default ease
  };
  for (const Case& c : cases) {
    GameObject& target = world.CreateObject("target");
    Tween tween = tw.Move(target, {10.0f, -4.0f, 2.0f}, 0.5f);  // 30 frames
    if (c.setEase) tween.SetEase(c.ease);
    for (int frame = 1; frame <= 29; ++frame) {
      world.Step(kDt);
      // At frame 15, t is 0.5. Linear then gives x = 5, while the default gives 0.5 * 1.5 = 0.75,
      // so x = 7.5 and y = -3.
      const float e = c.curve(static_cast<float>(frame) / 30.0f);
      ASSERT_NEAR(target.position().x, 10.0f * e, 1e-4f) << "frame " << frame;
      ASSERT_NEAR(target.position().y, -4.0f * e, 1e-4f) << "frame " << frame;
      ASSERT_TRUE(tw.IsActive(tween));
    }
    world.Step(kDt);
    EXPECT_EQ(target.position(), Vec3(10.0f, -4.0f, 2.0f)) << "the 30th frame lands on the end";
    EXPECT_FALSE(tw.IsActive(tween));
  }
}

TEST_F(TweenTest, EndValueIsSetExactlyWhateverTheRounding) {
  obj.SetPosition({0.1f, 0.2f, 0.3f});
  const Vec3 end{0.7f, -1.3f, 123.456f};
  // 0.37 s is 22.2 frames, so no frame falls exactly on the end, and the elastic curve overshoots
  // on the way. The exact comparison below fails if the last write is an interpolated value
  // instead of `end` itself.
  tw.Move(obj, end, 0.37f).SetEase(Ease::OutElastic);
  Run(40);
  EXPECT_EQ(obj.position(), end);
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesPennerAtTheMiddle) {
  struct Case {
    Ease ease;
    float middle;  // value at t = 0.5
  };
  // Each In and Out pair mirrors the other, so their middles add up to 1, as -0.0876975 and
  // 1.0876975 do for Back. The InOut curves are symmetric and pass through 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.5f},        {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},    {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},     {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},
  };
  for (const Case& c : cases) {
    const int id = static_cast<int>(c.ease);
    EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f) << "ease " << id;
    EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f) << "ease " << id;
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.middle, 1e-5f) << "ease " << id;
    // Samples just inside both ends, to catch a curve whose exact 0 and 1 are special cases with a
    // gap beside them. The tolerance leaves room for the exponential curve, where 2^-10 is about
    // 0.001 near the start.
    EXPECT_NEAR(ApplyEase(c.ease, 1e-4f), 0.0f, 2e-3f) << "ease " << id << " jumps at the start";
    EXPECT_NEAR(ApplyEase(c.ease, 1.0f - 1e-4f), 1.0f, 2e-3f) << "ease " << id << " jumps at the end";
  }
}

TEST_F(TweenTest, EachStarterDrivesItsOwnProperty) {
  GameObject& parent = world.CreateObject("parent");
  // The offset makes local and world positions differ by 5 in x, so a starter that wrote in the
  // wrong space would miss its expected end.
  parent.SetPosition({5.0f, 0.0f, 0.0f});
  struct Case {
    const char* name;
    std::function<Tween(GameObject&)> start;
    std::function<Vec3(GameObject&)> read;
    Vec3 end;
  };
  // Each `read` takes the value in the space its `end` is given in. LocalJump starts and lands on
  // the same point, local zero, which is (5,0,0) in the world, so only the height of its arc tells
  // the halfway check that it is still moving.
  const std::vector<Case> cases = {
      {"Move", [&](GameObject& o) { return tw.Move(o, {1, 2, 3}, 0.1f); },
       [](GameObject& o) { return o.position(); }, {1, 2, 3}},
      {"LocalMove", [&](GameObject& o) { return tw.LocalMove(o, {1, 2, 3}, 0.1f); },
       [](GameObject& o) { return o.localPosition(); }, {1, 2, 3}},
      {"MoveY", [&](GameObject& o) { return tw.MoveY(o, 7, 0.1f); },
       [](GameObject& o) { return o.position(); }, {5, 7, 0}},
      {"Scale", [&](GameObject& o) { return tw.Scale(o, 2.5f, 0.1f); },
       [](GameObject& o) { return o.localScale(); }, {2.5f, 2.5f, 2.5f}},
      {"ScaleZ", [&](GameObject& o) { return tw.ScaleZ(o, 4, 0.1f); },
       [](GameObject& o) { return o.localScale(); }, {1, 1, 4}},
      {"LocalJump", [&](GameObject& o) { return tw.LocalJump(o, {0, 0, 0}, 3, 1, 0.1f); },
       [](GameObject& o) { return o.position(); }, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new child for each case, so no value left by an earlier tween can satisfy a later check.
    GameObject& child = world.CreateObject(c.name, &parent);  // local (0,0,0), world (5,0,0)
    Tween tween = c.start(child);
    // 0.1 s is six frames: three stop halfway, and the next three reach the end.
    Run(3);
    EXPECT_TRUE(tw.IsActive(tween)) << c.name;
    EXPECT_NE(c.read(child), c.end) << c.name << " is still on its way";
    Run(3);
    EXPECT_EQ(c.read(child), c.end) << c.name;
    EXPECT_FALSE(tw.IsActive(tween)) << c.name;
  }
}

TEST_F(TweenTest, AxisTweensWriteOnlyTheirAxis) {
  tw.MoveX(obj, 4.0f, 0.2f).SetEase(Ease::Linear);
  tw.MoveY(obj, -2.0f, 0.2f).SetEase(Ease::Linear);
  for (int frame = 1; frame <= 12; ++frame) {
    // Reads x and y back as the tweens left them and changes only z. If either axis tween wrote a
    // whole vector from its own start, the z set here would be lost in the step below.
    Vec3 p = obj.position();
    p.z = static_cast<float>(frame);  // something else (physics, say) moves z meanwhile
    obj.SetPosition(p);
    world.Step(kDt);
    ASSERT_EQ(obj.position().z, static_cast<float>(frame));
  }
  EXPECT_EQ(obj.position(), Vec3(4.0f, -2.0f, 12.0f)) << "both axis tweens land together";
}

// --- Timing within the frame -----------------------------------------------------------------------

TEST_F(TweenTest, StartValueIsReadAtTheFirstAdvance) {
  tw.Move(obj, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  obj.SetPosition({4.0f, 0.0f, 0.0f});  // moved after the start call, before the tween phase
  world.Step(kDt);
  // With the start read as 4, one frame of a linear second covers 6/60 of a unit, so x is 4.1. A
  // start taken at the call would give 10/60 instead.
  EXPECT_NEAR(obj.position().x, 4.0f + 6.0f * kDt, 1e-4f);
}

TEST_F(TweenTest, TweenStartedInUpdateAdvancesInThatFrame) {
  struct Starter : Component {
    bool done = false;
    void Update() override {
      // Update runs every frame, so without this flag a new tween would start in each one.
      if (done) return;
      done = true;
      world().tweens().MoveX(gameObject(), 1.0f, 1.0f).SetEase(Ease::Linear);
    }
  };
  obj.AddComponent<Starter>();
  world.Step(kDt);
  EXPECT_NEAR(obj.position().x, kDt, 1e-6f) << "one frame of progress in the frame it started";
}

TEST_F(TweenTest, TweenStartedFromATweenCallbackBeginsInTheNextFrame) {
  GameObject& other = world.CreateObject("other");
  // The first tween has no duration, so its completion runs within the tween phase of the first
  // step. That puts the second start in the middle of the phase, which is the case under test.
  tw.MoveX(obj, 1.0f, 0.0f).OnComplete([&] { tw.MoveX(other, 1.0f, 1.0f).SetEase(Ease::Linear); });
  world.Step(kDt);
  EXPECT_EQ(obj.position().x, 1.0f) << "zero duration completes at its first advance";
  EXPECT_EQ(other.position().x, 0.0f) << "not advanced in the frame it was started";
  world.Step(kDt);
  EXPECT_NEAR(other.position().x, kDt, 1e-6f);
}

// --- Callbacks -------------------------------------------------------------------------------------

TEST_F(TweenTest, UpdateThenCompleteOnceWithTheEndValueInTheLastUpdate) {
  std::vector<float> seen;
  // Two frames long. The other three frames of the run show that neither callback fires again
  // after completion.
  tw.MoveX(obj, 3.0f, 2.0f * kDt)
      .OnUpdate([&] {
        seen.push_back(obj.position().x);
        log.emplace_back("update");
      })
      .OnComplete(Note("complete"));
  Run(5);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "complete"}));
  ASSERT_EQ(seen.size(), 2u);
  // The last update already sees the exact end value, so a listener need not wait for the
  // completion to read it.
  EXPECT_EQ(seen.back(), 3.0f);
}

TEST_F(TweenTest, ZeroDurationUpdatesOnceThenCompletes) {
  tw.Scale(obj, 2.0f, 0.0f).OnUpdate(Note("update")).OnComplete(Note("complete"));
  Run(3);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "complete"}));
  EXPECT_EQ(obj.localScale(), Vec3(2.0f));
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndKillWithCompletionLandsAtTheEnd) {
  GameObject& other = world.CreateObject("other");
  Tween stopped = tw.MoveX(obj, 10.0f, 1.0f).OnComplete(Note("stopped complete"));
  Tween finished = tw.MoveX(other, 10.0f, 1.0f).OnUpdate(Note("update")).OnComplete(Note("complete"));
  Run(2);
  // Drops the two updates logged by the run above, so the entries compared below come from the
  // Kill calls alone.
  log.clear();
  const float stoppedAt = obj.position().x;
  tw.Kill(stopped);
  tw.Kill(finished, true);
  // No step lies between Kill and this check: killing with completion makes the last update and
  // the completion inside the call.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "complete"}));
  EXPECT_EQ(other.position().x, 10.0f);
  EXPECT_FALSE(tw.IsActive(stopped));
  EXPECT_FALSE(tw.IsActive(finished));
  Run(3);
  EXPECT_EQ(obj.position().x, stoppedAt);
  EXPECT_EQ(log.size(), 2u) << "nothing more once killed";
}

TEST_F(TweenTest, KillFromItsOwnUpdate) {
  struct Case {
    bool complete;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, {"update"}},
      {true, {"update", "update", "complete"}},  // the jump to the end updates once more
  };
  for (const Case& c : cases) {
    log.clear();
    // Declared before the tween because the callback refers to it. The handle is assigned once the
    // chain returns, and the callback first runs in a later step, so it finds the finished handle.
    TweenHandle self;
    self = tw.MoveX(obj, 5.0f, 1.0f)
               .OnUpdate([&, complete = c.complete] {
                 log.emplace_back("update");
                 // With completion, this call jumps to the end and so runs the same update again,
                 // from where Kill is called a second time. The expected log has two updates and
                 // one completion, so the nested call must add nothing.
                 tw.Kill(self, complete);
               })
               .OnComplete(Note("complete"));
    Run(3);
    EXPECT_EQ(log, c.expected) << "complete " << c.complete;
  }
}

TEST_F(TweenTest, StaleHandleNeverReachesTheRecordsNextTween) {
  TweenHandle old = tw.MoveX(obj, 1.0f, 0.0f);
  Run(2);  // completed, record back in the pool
  Tween next = tw.MoveX(obj, 2.0f, 1.0f);
  // Had the old handle still matched the record, this would land the new tween at x = 2 and end
  // it, which the checks below rule out.
  tw.Kill(old, true);
  // Wraps the stale handle in a Tween so the setters can be tried through it too. They must leave
  // the new tween's callbacks and ease as they are.
  Tween(tw, old).OnComplete(Note("old complete")).SetEase(Ease::InExpo);
  EXPECT_TRUE(tw.IsActive(next));
  Run(1);
  EXPECT_LT(obj.position().x, 2.0f);
  EXPECT_TRUE(log.empty());
}

// --- Jumps -------------------------------------------------------------------------------------

TEST_F(TweenTest, JumpFollowsTheArcFormula) {
  struct Case {
    int jumps;
    Ease ease;
  };
  const Case cases[] = {{2, Ease::Linear}, {1, Ease::OutQuad}, {3, Ease::InOutSine}};
  for (const Case& c : cases) {
    GameObject& ball = world.CreateObject("ball");
    const Vec3 start{1.0f, 2.0f, -1.0f};
    const Vec3 end{7.0f, 4.0f, 5.0f};
    const float power = 5.0f;
    ball.SetPosition(start);
    tw.Jump(ball, end, power, c.jumps, 1.0f).SetEase(c.ease);
    float highest = -1e9f;
    // Stops one frame short of the end, since the landing is compared exactly after the loop.
    for (int frame = 1; frame < 60; ++frame) {
      world.Step(kDt);
      const float s = ApplyEase(c.ease, static_cast<float>(frame) / 60.0f);
      // `s` is the eased progress over the whole path, and `w` the progress within one arc, which
      // starts from 0 again at each jump. With two linear jumps, s = 0.25 gives w = 0.5.
      const float w = Frac(s * static_cast<float>(c.jumps));
      // The parabola 4w(1 - w) is 0 at both ends of an arc and 1 at its middle, and is added to
      // the straight climb from start to end. At w = 0.5 and s = 0.25 this is 2 + 5 + 2 * 0.25 =
      // 7.5.
      const float y = start.y + 4.0f * power * w * (1.0f - w) + (end.y - start.y) * s;
      ASSERT_NEAR(ball.position().y, y, 1e-3f) << c.jumps << " jumps, frame " << frame;
      ASSERT_NEAR(ball.position().x, start.x + (end.x - start.x) * s, 1e-3f);
      ASSERT_NEAR(ball.position().z, start.z + (end.z - start.z) * s, 1e-3f);
      highest = std::max(highest, ball.position().y);
    }
    // The path itself climbs from 2 to 4, so the top of an arc passes start plus power, which is
    // 7. A single jump peaks at about 2 + 5 + 1 = 8.
    EXPECT_GT(highest, start.y + power) << "the arcs rise about `power` above the path";
    world.Step(kDt);
    EXPECT_EQ(ball.position(), end);
  }
}

TEST_F(TweenTest, LocalJumpArcsInTheParentsSpace) {
  GameObject& hand = world.CreateObject("hand");
  // Lifting the parent by 10 separates the two spaces, so an arc computed from world heights would
  // not give the local values below.
  hand.SetPosition({0.0f, 10.0f, 0.0f});
  GameObject& ball = world.CreateObject("ball", &hand);
  ball.SetLocalPosition({0.0f, -4.0f, 2.0f});
  tw.LocalJump(ball, {0.0f, 0.0f, 0.0f}, 5.0f, 1, 1.0f).SetEase(Ease::Linear);
  Run(30);  // s = 0.5: the top of the arc
  // Half of the climb from -4 to 0 adds 2, and the top of the arc adds the full power of 5, so
  // local y is 3. In the same time z goes from 2 to 1.
  EXPECT_NEAR(ball.localPosition().y, -4.0f + 5.0f + 2.0f, 1e-3f);
  EXPECT_NEAR(ball.localPosition().z, 1.0f, 1e-3f);
  Run(30);
  EXPECT_EQ(ball.position(), Vec3(0.0f, 10.0f, 0.0f));
}

// --- Rotations ---------------------------------------------------------------------------------

TEST_F(TweenTest, LocalRotateTurnsTheShortWayPerAxisUnlessPlain) {
  struct Case {
    const char* name;
    Vec3 from;
    Vec3 to;
    RotateMode mode;
    Vec3 halfway;
  };
  // Shortest mode wraps each axis difference to at most half a turn. From 300 to 40 is -260, taken
  // as +100, so halfway is 350; from 20 to 340 is 320, taken as -40, so halfway is 0. From 30 to
  // 720 is 690, taken as -30, so halfway is 15. Plain mode keeps the difference as it is: 350 to
  // 10 is -340, which passes 180.
  const Case cases[] = {
      {"350 to 10 goes through 0", {0, 350, 0}, {0, 10, 0}, RotateMode::Shortest, {0, 0, 0}},
      {"10 to 350 goes through 0", {0, 10, 0}, {0, 350, 0}, RotateMode::Shortest, {0, 0, 0}},
      {"0 to -120 turns -120", {0, 0, 0}, {-120, 0, 0}, RotateMode::Shortest, {-60, 0, 0}},
      {"two axes at once", {0, 300, 20}, {0, 40, 340}, RotateMode::Shortest, {0, 350, 0}},
      {"720 is no turn", {0, 30, 0}, {0, 720, 0}, RotateMode::Shortest, {0, 15, 0}},
      {"plain 350 to 10 goes round", {0, 350, 0}, {0, 10, 0}, RotateMode::Plain, {0, 180, 0}},
  };
  for (const Case& c : cases) {
    GameObject& o = world.CreateObject(c.name);
    o.SetLocalEulerAngles(c.from);
    tw.LocalRotate(o, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    Run(30);
    // Compares rotations rather than angles, since different Euler angles, such as 0 and 360, can
    // stand for the same one.
    EXPECT_TRUE(SameRotation(o.localRotation(), EulerToQuat(c.halfway))) << c.name;
    Run(30);
    EXPECT_TRUE(SameRotation(o.localRotation(), EulerToQuat(c.to))) << c.name;
  }
}

// --- Numbers -----------------------------------------------------------------------------------

TEST_F(TweenTest, NumberReadsItsGetterOnceAndWritesEveryFrame) {
  float source = 100.0f;
  int reads = 0;
  std::vector<float> written;
  tw.Number([&] {
        ++reads;
        return source;
      }, [&](float v) { written.push_back(v); }, 200.0f, 0.1f)
      .SetEase(Ease::Linear);
  source = 150.0f;  // the start is read at the first advance, not at the call
  Run(10);
  EXPECT_EQ(reads, 1);
  // 0.1 s makes six frames and so six writes; the other four frames of the run add none. The first
  // write is 150 + 50/6, about 158.3.
  ASSERT_EQ(written.size(), 6u);
  EXPECT_NEAR(written.front(), 150.0f + 50.0f / 6.0f, 1e-3f);
  EXPECT_EQ(written.back(), 200.0f);
}

// --- Destroyed targets and owners ----------------------------------------------------------------

struct Listener : Component {
  int completions = 0;
};

TEST_F(TweenTest, DestroyedTargetOrOwnerEndsTheTweenSilently) {
  enum class Destroy { Target, OwnerComponent, OwnerObject, SequenceChildTarget };
  for (Destroy what : {Destroy::Target, Destroy::OwnerComponent, Destroy::OwnerObject, Destroy::SequenceChildTarget}) {
    const int id = static_cast<int>(what);
    GameObject& target = world.CreateObject("target");
    GameObject& ownerObject = world.CreateObject("owner");
    Listener& listener = ownerObject.AddComponent<Listener>();
    // Turns false once the component is destroyed. The callbacks hold their own copy, so they can
    // tell whether their owner is still there without touching it.
    Ref<Listener> owner(&listener);
    int updates = 0;
    int completions = 0;
    // Counts callbacks that ran after their owner had gone. The three counters are captured by
    // reference and live for one pass only, so the tween has to be over before the next pass
    // begins.
    int reachedDestroyed = 0;
    auto onUpdate = [&, owner] {
      if (!owner) ++reachedDestroyed;
      ++updates;
    };
    auto onComplete = [&, owner] {
      if (!owner) ++reachedDestroyed;
      ++completions;
    };
    TweenHandle handle;
    if (what == Destroy::SequenceChildTarget) {
      GameObject& other = world.CreateObject("other");
      // The first child lasts three frames, so after five the second is under way, and its target
      // is the one destroyed. The callbacks and the owner belong to the sequence, which must end
      // along with that child.
      handle = tw.Sequence()
                   .Append(tw.MoveX(other, 1.0f, 0.05f))
                   .Append(tw.MoveX(target, 1.0f, 1.0f))
                   .OnUpdate(onUpdate)
                   .OnComplete(onComplete)
                   .SetOwner(listener);
    } else {
      handle = tw.MoveX(target, 1.0f, 1.0f).OnUpdate(onUpdate).OnComplete(onComplete).SetOwner(listener);
    }
    Run(5);
    if (what == Destroy::OwnerComponent) world.Destroy(listener);
    if (what == Destroy::OwnerObject) world.Destroy(ownerObject);
    if (what == Destroy::Target || what == Destroy::SequenceChildTarget) world.Destroy(target);
    Run(1);  // still there in this frame's tween phase; gone at its end
    // Two seconds, longer than the tween would have taken, so one that had survived would have
    // completed within it.
    Run(120);
    // Five updates before the destroy call and one more in the frame at whose end the object goes.
    EXPECT_EQ(updates, 6) << id;
    EXPECT_EQ(completions, 0) << id;
    EXPECT_EQ(reachedDestroyed, 0) << id;
    EXPECT_FALSE(tw.IsActive(handle)) << id;
    EXPECT_EQ(tw.activeCount(), 0u) << id;
  }
}

TEST_F(TweenTest, KillWithCompletionSkipsADestroyedOwner) {
  GameObject& ownerObject = world.CreateObject("owner");
  Listener& listener = ownerObject.AddComponent<Listener>();
  Ref<Listener> ref(&listener);
  // The callback uses `ref` without testing it, so the tween system has to skip it once the owner
  // is gone.
  Tween tween = tw.MoveX(obj, 1.0f, 1.0f).OnComplete([ref] { ++ref->completions; }).SetOwner(listener);
  Run(1);
  world.Destroy(listener);
  // Destruction takes effect in this step. Killing the tween earlier would still find its owner
  // alive.
  Run(1);
  tw.Kill(tween, true);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(tw.IsActive(tween));
}

// --- Sequences ---------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesChildrenAndCompletesOnce) {
  GameObject& b = world.CreateObject("b");
  std::vector<std::pair<std::string, std::int64_t>> firsts;  // first update frame of each child
  auto first = [&](const char* name) {
    return [&firsts, this, name] {
      // Update callbacks come every frame, so a name already in the list is passed over and only
      // its first frame is kept.
      for (const auto& f : firsts)
        if (f.first == name) return;
      firsts.emplace_back(name, world.frameCount());
    };
  };
  const float d = 6.0f * kDt;
  // In frames, A covers 0 to 6 and B 6 to 12. C is joined to B's start and lasts twice as long,
  // from 6 to 18. D is inserted at 3 and ends at 9, whatever was appended before it.
  tw.Sequence()
      .Append(tw.MoveX(obj, 1.0f, d).SetEase(Ease::Linear).OnUpdate(first("A")).OnComplete(Note("A done")))
      .Append(tw.MoveX(obj, 3.0f, d).SetEase(Ease::Linear).OnUpdate(first("B")).OnComplete(Note("B done")))
      .Join(tw.ScaleY(b, 2.0f, 2.0f * d).OnUpdate(first("C")).OnComplete(Note("C done")))
      .Insert(3.0f * kDt, tw.MoveZ(b, 1.0f, d).OnUpdate(first("D")).OnComplete(Note("D done")))
      .AppendInterval(d)
      .AppendCallback(Note("callback"))
      .OnComplete(Note("sequence done"));
  Run(6);
  // Frame 6 ends A and is also B's first update. B is then at zero progress, so x is still exactly
  // 1.
  EXPECT_EQ(obj.position().x, 1.0f);
  Run(3);
  // B goes from 1 to 3, so halfway through its six frames x is 2. A start taken when the sequence
  // was built would have been 0 and would give 1.5.
  EXPECT_NEAR(obj.position().x, 1.0f + 2.0f * 3.0f / 6.0f, 1e-4f) << "B starts from where A ended";
  Run(60);
  // A child first updates in the frame that reaches its start time, so D, inserted at three
  // frames, reports frame 3. B and C share a start and report in the order they were added.
  EXPECT_EQ(firsts, (std::vector<std::pair<std::string, std::int64_t>>{{"A", 1}, {"D", 3}, {"B", 6}, {"C", 6}}));
  EXPECT_EQ(log, (std::vector<std::string>{"A done", "D done", "B done", "C done", "callback", "sequence done"}));
  EXPECT_EQ(b.localScale().y, 2.0f);
  EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, KillingASequence) {
  struct Case {
    bool complete;
    std::vector<std::string> expected;
    float x;
  };
  const Case cases[] = {
      {false, {}, 0.5f},
      {true, {"A done", "B done", "callback", "sequence done"}, 2.0f},
  };
  for (const Case& c : cases) {
    log.clear();
    // Both cases move the same object, and the first leaves it at 0.5, so it goes back to zero
    // before each.
    obj.SetPosition({0.0f, 0.0f, 0.0f});
    TweenSequence sequence = tw.Sequence()
                                 .Append(tw.MoveX(obj, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("A done")))
                                 .Append(tw.MoveX(obj, 2.0f, 0.5f).OnComplete(Note("B done")))
                                 .AppendCallback(Note("callback"))
                                 .OnComplete(Note("sequence done"));
    // A quarter of a second is half of the first child, so x is 0.5 when the kill comes. Killing
    // with completion then has to finish both children in order, and the callback after them.
    Run(15);
    tw.Kill(sequence, c.complete);
    Run(60);
    EXPECT_EQ(log, c.expected) << "complete " << c.complete;
    EXPECT_NEAR(obj.position().x, c.x, 1e-4f);
    EXPECT_EQ(tw.activeCount(), 0u);
  }
}

TEST_F(TweenTest, SequenceChildIsDrivenOnlyByItsSequence) {
  Tween child = tw.MoveX(obj, 1.0f, 0.1f);
  TweenSequence sequence = tw.Sequence().Append(child).OnComplete(Note("sequence done"));
  // Once a tween has been appended, its own handle no longer stops it: this kill has no effect,
  // the move reaches 1 and the sequence completes.
  tw.Kill(child);
  Run(10);
  EXPECT_EQ(obj.position().x, 1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"sequence done"});
  EXPECT_FALSE(tw.IsActive(sequence));
}

TEST_F(TweenTest, SequenceKilledBeforeItsFirstAdvanceFreesItsRecordsCleanly) {
  // The kill comes before any step, so neither the sequence nor its child has ever been advanced.
  tw.Kill(tw.Sequence().Append(tw.MoveX(obj, 5.0f, 1.0f)).OnComplete(Note("sequence done")));
  world.Step(kDt);  // both records go back to the pool here
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  // Two tweens, to take up both freed records. If one had been freed twice or left listed as
  // active, the tweens could share a record or move twice in a frame, and the distances below
  // would be off.
  tw.MoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear);
  tw.MoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(kDt);
  EXPECT_NEAR(a.position().x, kDt, 1e-6f) << "advanced once per frame";
  EXPECT_NEAR(b.position().x, kDt, 1e-6f) << "advanced once per frame";
  EXPECT_EQ(obj.position().x, 0.0f);
  EXPECT_TRUE(log.empty());
}

// --- Allocations -------------------------------------------------------------------------------

TEST_F(TweenTest, StartingAndRunningTweensAllocatesNothingInSteadyState) {
  // The objects are made once, outside `round`, so their own allocations stay out of the count.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 100; ++i) objects.push_back(&world.CreateObject("o"));
  int completions = 0;
  float number = 0.0f;
  auto round = [&] {
    for (GameObject* o : objects) {
      tw.Move(*o, {1, 2, 3}, 0.2f).OnUpdate([o] { (void)o; }).OnComplete([&completions] { ++completions; });
      tw.LocalRotate(*o, {0, 90, 0}, 0.1f).SetEase(Ease::InOutBack);
      tw.Jump(*o, {0, 0, 0}, 2.0f, 2, 0.15f);
    }
    tw.Number([&] { return number; }, [&](float v) { number = v; }, 5.0f, 0.1f);
    tw.Sequence()
        .Append(tw.ScaleX(*objects[0], 2.0f, 0.05f))
        .Join(tw.ScaleY(*objects[1], 2.0f, 0.05f))
        .AppendInterval(0.05f)
        .AppendCallback([&completions] { ++completions; });
    // Twenty frames outlast the longest tween, which takes 0.2 s or twelve frames, so each round
    // starts with no tween left from the one before.
    Run(20);
  };
  round();  // fills the pool and the world's lists to this peak
  const int warm = completions;
  // Taken after the first round, once the storage has grown to its peak, so only growth beyond
  // that would count.
  const std::uint64_t before = test::AllocationCount();
  round();
  round();
  // The difference is stored before the checks, so nothing the test framework allocates can enter
  // it.
  const std::uint64_t allocations = test::AllocationCount() - before;
  EXPECT_EQ(allocations, 0u);
  // Each round completes 100 moves and one sequence callback, so `warm` is 101 and three rounds
  // give 303. This shows that the counted rounds did their full work.
  EXPECT_EQ(completions, 3 * warm);
  EXPECT_EQ(tw.activeCount(), 0u);
}

}  // namespace
}  // namespace cr
