// Frames with every service busy allocate nothing once warmed up: a constraint chain, a camera
// blend, animators switching states, effects replaying their bursts and spins.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/constraint.h"
#include "platform/effects.h"
#include "platform/spin.h"
#include "services_fixture.h"
#include "support/alloc_counter.h"

namespace cr::test {
namespace {

// Drives the services the way the game does from its own per-frame code.
struct Driver : Component {
  Animator* animator = nullptr;
  ParticleEffect* effect = nullptr;
  VirtualCamera* a = nullptr;
  VirtualCamera* b = nullptr;
  int frame = 0;
  void Update() override {
    // Counted before use, so the first frame is 1 and the modulo tests below do not all fire at
    // once on a frame 0.
    ++frame;
    gameObject().SetPosition(gameObject().position() + Vec3{0, 0, 0.5f});
    // The flag holds for ten frames and drops for ten (true in 1 to 9, false in 10 to 19, true in
    // 20 to 29), which drives both transitions in turn.
    animator->SetBool("walk", frame % 20 < 10);
    if (frame % 7 == 0) animator->Play("Walk");
    if (frame % 30 == 0) effect->Play();
    // The new priority grows with the frame, so it beats the last one given: b gets 50 at frame
    // 40, a gets 90 at 80, b gets 130 at 120. Each change calls for a new blend.
    if (frame % 40 == 0) (frame % 80 == 0 ? a : b)->SetPriority(10 + frame);
  }
};

class SteadyStateTest : public ServicesTest {};

TEST_F(SteadyStateTest, BusyFramesAllocateNothing) {
  Make("Main Camera").AddComponent<Camera>();
  GameObject& runner = Make("Runner");
  GameObject* previous = &runner;
  for (int i = 0; i < 20; ++i) {
    GameObject& item = Make("Item");
    auto& constraint = item.AddComponent<ParentConstraint>();
    // Each item follows the one made before it and the first follows the runner, so the runner's
    // motion has to pass through 20 links.
    constraint.AddSource({previous, 1.0f});
    constraint.SetTranslationOffset(0, {0, 0, 3});
    constraint.translationAxis = {false, true, true};
    Make("Stages", {}, &item).AddComponent<Spin>();
    previous = &item;
  }
  // Update uses all four pointers without a check, so they must be set before the first frame
  // runs.
  auto& driver = runner.AddComponent<Driver>();
  driver.a = &Make("vcam a").AddComponent<VirtualCamera>();
  driver.b = &Make("vcam b", {5, 5, 5}).AddComponent<VirtualCamera>();
  driver.a->follow = &runner;
  driver.b->lookAt = &runner;
  driver.effect = &Make("effect").AddComponent<ParticleEffect>();
  driver.animator = &Make("character").AddComponent<Animator>();
  driver.animator->states = {{"Idle", 1.0f, true, {{"", AnimProperty::LocalScale, {{0, Vec3{1.0f}}, {1, Vec3{2.0f}}}, {}}}},
                             {"Walk", 0.5f, true, {{"", AnimProperty::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}}, {}}}}};
  driver.animator->transitions = {{"", "Walk", "walk", true}, {"", "Idle", "walk", false}};

  // The warm-up spans effect replays at 30, 60 and 90 and priority changes at 40 and 80, so
  // buffers that grow on first use have grown before counting starts.
  RunFrames(100);
  const auto before = AllocationCount();
  RunFrames(200);
  EXPECT_EQ(AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace cr::test
