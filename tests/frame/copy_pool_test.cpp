// CopyPool: waiting copies are inactive under a name of their own, a take hands out the copy
// taken longest ago (taking back one still out), and giving back accepts only the pool's copies.
#include <gtest/gtest.h>

#include "frame/copy_pool.h"
#include "platform/services.h"
#include "support/stepping.h"

namespace cr::test {
namespace {

// The pool is declared last and so is destroyed first, while the world and the prefab it was
// filled from still exist.
struct PoolWorld {
  World world;
  LambdaPrefab bill{"Bill", [](GameObject&) {}};
  CopyPool pool;

  explicit PoolWorld(int count) {
    InstallServices(world);
    pool.Fill(world, bill, nullptr, count);
  }
};

TEST(CopyPool, WaitingCopiesAreHiddenFromNameLookupsAndATakeStartsThemInPlay) {
  PoolWorld w(2);
  // CountNamed includes inactive objects, so the waiting copies are counted here although they are
  // hidden.
  EXPECT_EQ(CountNamed(w.world, "Bill(Pooled)"), 2);
  EXPECT_EQ(CountNamed(w.world, "Bill(Clone)"), 0);
  GameObject* copy = w.pool.Take({1.0f, 2.0f, 3.0f}, kIdentityRotation);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->name(), "Bill(Clone)");
  EXPECT_EQ(copy->position(), Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(w.pool.GiveBack(*copy));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->name(), "Bill(Pooled)");
  // Carries the same name as a copy in play, so the pool has to recognise its copies by the object
  // itself and not by name.
  GameObject& stranger = w.world.CreateObject("Bill(Clone)");
  EXPECT_FALSE(w.pool.GiveBack(stranger));
  EXPECT_TRUE(stranger.activeSelf()) << "an object the pool did not make is left alone";
}

TEST(CopyPool, TakesInTurnAndTakesBackTheOldestWhenAllAreOut) {
  PoolWorld w(3);
  GameObject* a = w.pool.Take({0.0f, 0.0f, 0.0f}, kIdentityRotation);
  GameObject* b = w.pool.Take({0.0f, 0.0f, 0.0f}, kIdentityRotation);
  GameObject* c = w.pool.Take({0.0f, 0.0f, 0.0f}, kIdentityRotation);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  EXPECT_EQ(w.pool.Take({5.0f, 0.0f, 0.0f}, kIdentityRotation), a) << "the oldest comes back";
  EXPECT_EQ(a->position().x, 5.0f);
  // Still three: the fourth take reused a copy and made no new one.
  EXPECT_EQ(CountNamed(w.world, "Bill(Clone)"), 3);
  // Taking `a` again made it the newest, so the order is now b, c, a and `b` would be next. The
  // step lets the destruction take effect before the next take, which then goes on to `c`.
  w.world.Destroy(*b);
  w.world.Step(kFrame);
  EXPECT_EQ(w.pool.Take({0.0f, 0.0f, 0.0f}, kIdentityRotation), c) << "a destroyed copy is passed over";
  // A pool filled with no copies has nothing to hand out and returns null.
  EXPECT_EQ(PoolWorld(0).pool.Take({0.0f, 0.0f, 0.0f}, kIdentityRotation), nullptr);
}

}  // namespace
}  // namespace cr::test
