// EffectPool: copies made at fill time and reused, bursts identical to fresh copies' bursts,
// and a fresh copy when every pooled one is busy.
#include <gtest/gtest.h>

#include "frame/effect_pool.h"
#include "platform/services.h"
#include "support/alloc_counter.h"
#include "support/stepping.h"

namespace cr::test {
namespace {

// An empty component: Fill takes a component as its first argument, and this one gives it
// something in the test's world.
struct Host : Component {};

// A burst with a second burst under it, removing itself once both are done, as the game's
// confetti does.
LambdaPrefab MakeConfetti() {
  return LambdaPrefab("ConfettiVFX", [](GameObject& root) {
    auto& burst = root.AddComponent<ParticleEffect>();
    // The root burst lasts 0.5 s and the one below it 0.75 s, so the object must outlive its own
    // burst by a quarter second. The tests wait a full second to be past both.
    burst.lifetime = 0.5f;
    burst.destroyWhenDone = true;
    root.world().CreateObject("Yellow", &root).AddComponent<ParticleEffect>().lifetime = 0.75f;
  });
}

// Used with a count of 0 as well, for a world whose confetti comes from plain copies.
struct PoolWorld {
  World world;
  LambdaPrefab confetti = MakeConfetti();
  EffectPool pool;

  explicit PoolWorld(int count) {
    InstallServices(world);
    pool.Fill(world.CreateObject("GManager").AddComponent<Host>(), confetti, count);
  }
  // The test compares two such lists index by index, so both objects must yield their effects in
  // the same order.
  std::vector<ParticleEffect*> Effects(GameObject& root) {
    std::vector<ParticleEffect*> out;
    root.GetComponentsInChildren(out);
    return out;
  }
};

TEST(EffectPool, AReusedCopyBurstsAsAFreshCopyDoesAndAllocatesNothing) {
  // Two separate worlds run the same number of frames side by side. Their random numbers stay in
  // step as long as filling the pool and playing from it draw exactly what a plain copy draws.
  PoolWorld fresh(0);
  PoolWorld pooled(1);
  RunFrames(fresh.world, 2);
  RunFrames(pooled.world, 2);
  const Vec3 at{1, 2, 3};
  for (int round = 0; round < 2; ++round) {  // the copy's first use, then its reuse
    GameObject& copy = fresh.world.Instantiate(fresh.confetti, at, kIdentityRotation);
    // The fresh copy is made before this count, and its world runs after the check. What is
    // measured is the pooled play and its first frame alone.
    const std::uint64_t before = AllocationCount();
    pooled.pool.Play(at);
    RunFrames(pooled.world, 1);
    EXPECT_EQ(AllocationCount() - before, 0u) << "round " << round;
    RunFrames(fresh.world, 1);

    GameObject* reused = pooled.world.Find("ConfettiVFX(Clone)");
    ASSERT_NE(reused, nullptr);
    const auto want = fresh.Effects(copy);
    const auto got = pooled.Effects(*reused);
    // Sizes are asserted before indexing, so a mismatch ends the test instead of reading past the
    // end of a list.
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(want[i]->particles().size(), got[i]->particles().size());
      for (std::size_t p = 0; p < want[i]->particles().size(); ++p) {
        EXPECT_EQ(want[i]->particles()[p].position, got[i]->particles()[p].position);
        EXPECT_EQ(want[i]->particles()[p].velocity, got[i]->particles()[p].velocity);
      }
    }
    RunSeconds(fresh.world, 1.0);
    RunSeconds(pooled.world, 1.0);
    EXPECT_EQ(CountNamed(fresh.world, "ConfettiVFX(Clone)"), 0) << "the fresh copy removed itself";
    EXPECT_EQ(CountNamed(pooled.world, "ConfettiVFX(Clone)"), 1) << "the pooled copy stays for reuse";
  }
  // Equal next numbers mean that both worlds drew equally often. An extra draw by the pool would
  // shift every later random result in its world.
  EXPECT_EQ(fresh.world.random().Value(), pooled.world.random().Value()) << "same random numbers drawn";
}

TEST(EffectPool, WithEveryCopyBusyMakesAFreshCopyThatRemovesItself) {
  PoolWorld w(2);
  RunFrames(w.world, 1);
  // The first two plays use up the pool's copies, so the third comes while both are busy.
  for (int i = 0; i < 3; ++i) w.pool.Play({0, 0, static_cast<float>(i)});
  RunFrames(w.world, 1);
  EXPECT_EQ(CountNamed(w.world, "ConfettiVFX(Clone)"), 3);
  RunSeconds(w.world, 1.0);
  EXPECT_EQ(CountNamed(w.world, "ConfettiVFX(Clone)"), 2) << "the extra copy is gone, the pool's two stay";
  w.pool.Play({0, 0, 0});
  RunFrames(w.world, 1);
  // The count staying at 2 shows that the play reused a pooled copy; a fresh one would have made
  // it 3.
  EXPECT_EQ(CountNamed(w.world, "ConfettiVFX(Clone)"), 2) << "a finished copy plays again";
}

}  // namespace
}  // namespace cr::test
