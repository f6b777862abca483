// Animator: states and their clips on the object and its descendants, Play, booleans and
// transitions, loops, freezing while disabled, and held poses left unwritten.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/animation.h"
#include "services_fixture.h"

namespace cr::test {
namespace {

// The path is relative to the animator's object; an empty one means that object itself, as in
// "Spin".
AnimTrack Track(std::string path, AnimProperty property, std::vector<AnimKey> keys) {
  return {std::move(path), property, std::move(keys), {}};
}

// A machine: "Bar" rises 4 units over the 1 s "Open" clip while "Bar/Lamp" goes off half way;
// "Spin" turns the machine half a turn per second, looping; "Idle" holds the bar down.
class AnimatorTest : public ServicesTest {
 protected:
  AnimatorTest() : machine(Make("machine")), bar(Make("Bar", {}, &machine)), lamp(Make("Lamp", {}, &bar)) {
    animator = &machine.AddComponent<Animator>();
    // "Idle" comes first because the first state is the default. A key is a time in seconds and a
    // vector, and an Active track carries on or off as 1 or 0 in x.
    animator->states = {
        {"Idle", 1.0f, true, {Track("Bar", AnimProperty::LocalPosition, {{0, {0, 0, 0}}})}},
        {"Open", 1.0f, false,
         {Track("Bar", AnimProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 4, 0}}}),
          Track("Bar/Lamp", AnimProperty::Active, {{0, {1, 0, 0}}, {0.5f, {0, 0, 0}}})}},
        {"Spin", 1.0f, true, {Track("", AnimProperty::LocalRotation, {{0, {0, 0, 0}}, {1, {0, 180, 0}}})}},
    };
  }

  float barHeight() const { return bar.localPosition().y; }

  // Members are initialised in the order declared here. Each child takes its parent's address, so
  // machine must stay before bar and bar before lamp.
  GameObject& machine;
  GameObject& bar;
  GameObject& lamp;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStateIsTheFirstUnlessNamed) {
  RunFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");

  // This animator has not run a frame yet, so defaultState is set before a starting state is
  // chosen. Its object has no "Bar" child, so tracks without a target must not keep the state from
  // playing.
  World w;
  InstallServices(w);
  auto& other = w.CreateObject("other").AddComponent<Animator>();
  other.states = animator->states;
  other.defaultState = "Open";
  w.Step(kFrame);
  EXPECT_EQ(other.currentState(), "Open");
}

TEST_F(AnimatorTest, PlaySamplesTheClipOnNamedDescendants) {
  animator->Play("Open");
  // A frame is 1/64 s, so 16 frames are 0.25 s, a quarter of the rise of 4.
  RunFrames(16);
  EXPECT_FLOAT_EQ(barHeight(), 1.0f) << "k frames in, the clip is at k * dt";
  EXPECT_TRUE(lamp.activeSelf());
  RunFrames(16);
  EXPECT_FLOAT_EQ(barHeight(), 2.0f);
  EXPECT_FALSE(lamp.activeSelf()) << "the active key at 0.5 s steps, it does not blend";
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
  // 96 frames in all make 1.5 s: the normalized time runs on past 1 while the pose stays at the
  // last key.
  RunFrames(64);
  EXPECT_FLOAT_EQ(barHeight(), 4.0f) << "a clip that does not loop holds its last pose";
  EXPECT_GT(animator->normalizedTime(), 1.0f);
  EXPECT_EQ(animator->currentState(), "Open");
}

TEST_F(AnimatorTest, PlayRestartsAStateAlreadyPlayingAndIgnoresUnknownNames) {
  animator->Play("Open");
  RunFrames(32);
  animator->Play("Open");
  RunFrames(1);
  // One frame into the restarted clip; had Play not restarted it, the bar would be at 33 frames,
  // or 2.0625.
  EXPECT_FLOAT_EQ(barHeight(), 4.0f / 64.0f);
  EXPECT_TRUE(lamp.activeSelf()) << "the lamp comes back on at the start of the clip";
  animator->Play("NoSuchState");
  RunFrames(1);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FLOAT_EQ(barHeight(), 8.0f / 64.0f);
}

TEST_F(AnimatorTest, LoopingStateWrapsAndCountsLoops) {
  animator->Play("Spin");
  RunSeconds(1.25f);
  // 1.25 s is one whole loop and a quarter of the next, so the angle is 0.25 * 180 = 45, while the
  // normalized time keeps the whole loop in its count.
  EXPECT_NEAR(machine.localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.25f);
}

TEST_F(AnimatorTest, BooleanTransitionsFromAnyState) {
  // A transition names the state it leaves, the state it enters, a boolean and the value wanted;
  // an empty first name matches any state.
  animator->transitions = {{"", "Open", "open", true}, {"", "Idle", "open", false}};
  RunFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FALSE(animator->GetBool("open")) << "never set reads false";

  animator->SetBool("open", true);
  EXPECT_TRUE(animator->GetBool("open"));
  RunFrames(16);
  EXPECT_EQ(animator->currentState(), "Open");
  // Restarting on each frame would hold the bar at 4/64.
  EXPECT_FLOAT_EQ(barHeight(), 1.0f) << "entered once, not restarted while the boolean holds";

  animator->SetBool("open", false);
  RunFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(barHeight(), 0.0f);
}

TEST_F(AnimatorTest, TransitionFromANamedStateOnlyAndAtTheEndWithoutAParameter) {
  // With no boolean named, the second transition waits for "Open" to play through.
  animator->transitions = {{"Spin", "Open", "go", true}, {"Open", "Idle", "", true}};
  animator->SetBool("go", true);
  RunFrames(2);
  EXPECT_EQ(animator->currentState(), "Idle") << "only Spin leads to Open";

  animator->Play("Spin");
  RunFrames(1);
  EXPECT_EQ(animator->currentState(), "Open");
  // The frame that entered "Open" already played 1/64 s of it, so 63 more bring it to exactly 1 s,
  // which does not yet count as past the end.
  RunFrames(63);
  EXPECT_EQ(animator->currentState(), "Open") << "just reached its end";
  RunFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle") << "left once it has played through";
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesWhereItIsAndCarriesOn) {
  animator->Play("Open");
  RunFrames(16);
  animator->SetEnabled(false);
  // The clip would put the bar at 1 or higher but not at 3 after one more frame, so a write by the
  // disabled animator would show.
  bar.SetLocalPosition({0, 3, 0});
  RunFrames(32);
  EXPECT_FLOAT_EQ(barHeight(), 3.0f) << "a frozen animator sets nothing";
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  animator->SetEnabled(true);
  RunFrames(16);
  // 16 frames before the freeze and 16 after make 0.5 s of clip, and the height set by hand is
  // overwritten.
  EXPECT_FLOAT_EQ(barHeight(), 2.0f);
}

// Objects placed by an animator that holds a pose keep their stamp, so what follows world
// placements (colliders, children, constraints) is not redone each frame for a still pose.
TEST_F(AnimatorTest, HeldPoseLeavesTheTargetUnmoved) {
  animator->Play("Open");
  RunFrames(2);
  std::uint64_t stamp = bar.poseStamp();
  RunFrames(1);
  EXPECT_NE(bar.poseStamp(), stamp) << "a playing clip moves the bar";
  // Runs well past the end of the 1 s clip, so that the last pose has been written before the
  // stamp is taken again.
  RunSeconds(1.5f);
  stamp = bar.poseStamp();
  RunFrames(3);
  EXPECT_EQ(bar.poseStamp(), stamp) << "a finished clip holds its last pose without writing it";
  EXPECT_FLOAT_EQ(barHeight(), 4.0f);
}

}  // namespace
}  // namespace cr::test
