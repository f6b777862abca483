// A busy physics scene in steady state allocates nothing per frame: moving kinematic bodies,
// triggers reporting stays, a resting dynamic body, a walking controller and raycasts.
#include <cmath>
#include <cstdint>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/bullet/physics_fixture.h"
#include "support/alloc_counter.h"

namespace cr::test {
namespace {

// Counts trigger callbacks without allocating.
class StayCounter : public Component {
 public:
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

// Swings its object along x every frame.
class Swinger : public Component {
 public:
  void Update() override {
    phase_ += world().deltaTime();
    Vec3 p = gameObject().position();
    // Keeps x between -3 and 3. The four zones are 2 wide and centred at -3, -1, 1 and 3, so they
    // cover -4 to 4 and a mover is always inside at least one.
    p.x = 3.0f * std::sin(phase_ * 2.0f);
    gameObject().SetPosition(p);
  }

 private:
  float phase_ = 0.0f;
};

// Walks back and forth over the floor.
class Walker : public Component {
 public:
  void Update() override {
    phase_ += world().deltaTime();
    // The constant 0.05 downwards presses the capsule onto the floor each frame, so the measured
    // moves include floor contact as well as the sideways walk.
    GetComponent<CharacterController>()->Move(Vec3{std::cos(phase_) * 0.1f, -0.05f, 0.0f});
  }

 private:
  float phase_ = 0.0f;
};

class PhysicsSteadyStateTest : public PhysicsTest {};

TEST_F(PhysicsSteadyStateTest, FramesAllocateNothing) {
  Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{40.0f, 1.0f, 40.0f});
  for (float x = -9.0f; x < 10.0f; x += 2.0f) Box("post", Vec3{x, 0.5f, 5.0f});
  StayCounter* counter = nullptr;
  for (float x = -3.0f; x < 4.0f; x += 2.0f) {
    GameObject& zone = Box("zone", Vec3{x, 1.0f, 0.0f}, Vec3{2.0f}, true);
    // Ends up pointing at the last zone, the one around x = 3, whose count stands for the others.
    counter = &zone.AddComponent<StayCounter>();
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& mover = Ball("mover", Vec3{0.0f, 1.0f, 0.0f});
    Body(mover, true);
    mover.AddComponent<Swinger>();
  }
  Body(Ball("resting", Vec3{5.0f, 0.5f, -5.0f}));
  GameObject& walker = world.CreateObject("walker");
  walker.SetPosition(Vec3{0.0f, 1.1f, -8.0f});
  walker.AddComponent<CharacterController>();
  walker.AddComponent<Walker>();

  // A warm-up of 2 s lets buffers grow to their working size and the resting ball settle;
  // allocations made here are not counted.
  Steps(100);
  RaycastHit hit;
  // Over the measured 2 s the swing's angle runs from about 4 to 8 radians, taking in both ends of
  // the sweep, so movers enter and leave zones while allocations are counted.
  const std::uint64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    physics.Raycast(Vec3{0.0f, 10.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, hit);
  }
  EXPECT_EQ(AllocationCount() - before, 0u);
  // Without this the test could pass on a scene in which no trigger ever reported.
  EXPECT_GT(counter->stays, 0);
}

TEST_F(PhysicsSteadyStateTest, BulletCountsTheMemoryItTakesFromTheHeapAndReusesWhatItFreed) {
  Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{4.0f, 1.0f, 4.0f});
  Steps(1);
  std::uint64_t before = AllocationCount();
  void* large = btAlignedAlloc(1 << 20, 16);
  EXPECT_EQ(AllocationCount() - before, 1u) << "a block too large to keep comes from the heap";
  btAlignedFree(large);
  // This first block may or may not need the heap, so it is taken and freed before the count is
  // read again.
  void* block = btAlignedAlloc(200, 16);
  btAlignedFree(block);
  before = AllocationCount();
  void* again = btAlignedAlloc(200, 16);
  EXPECT_EQ(again, block);
  EXPECT_EQ(AllocationCount(), before) << "a freed block of the size is taken again";
  btAlignedFree(again);
}

}  // namespace
}  // namespace cr::test
