// Raycasts: hit point, normal, distance and collider; misses; triggers; scaled shapes; a scene
// changed since the last step.
#include <vector>

#include "platform/bullet/physics_fixture.h"

namespace cr::test {
namespace {

const Vec3 kDown{0.0f, -1.0f, 0.0f};

class RaycastTest : public PhysicsTest {};

// The floor box is 1 high and centred at y = -0.5, so its top face lies at y = 0, 10 below the
// ray's origin. The direction passed in has length 4, yet the expected distance is 10: distance is
// measured in world units, not in multiples of the direction.
TEST_F(RaycastTest, ReportsPointNormalDistanceAndCollider) {
  GameObject& floor = Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3{2.0f, 10.0f, 3.0f}, Vec3{0.0f, -4.0f, 0.0f}, hit));
  EXPECT_NEAR(hit.point.x, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  EXPECT_EQ(hit.collider.get(), floor.GetComponent<BoxCollider>());
}

TEST_F(RaycastTest, MissesLeaveTheHitAlone) {
  Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  struct Case {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
  };
  // Each ray fails for one reason. From y = 10 the floor's top is 10 away, so a reach of 9.5 stops
  // half a unit short. The floor ends at x = 10, so a ray at x = 30 passes beside it. A zero
  // direction has to count as a miss too.
  const std::vector<Case> cases = {
      {"too short", Vec3{0.0f, 10.0f, 0.0f}, kDown, 9.5f},
      {"pointing away", Vec3{0.0f, 10.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}, 100.0f},
      {"beside it", Vec3{30.0f, 10.0f, 0.0f}, kDown, 100.0f},
      {"no direction", Vec3{0.0f, 10.0f, 0.0f}, Vec3{0.0f}, 100.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // No real hit can have a negative distance, so finding -1 afterwards shows that the failed
    // cast left the field alone.
    hit.distance = -1.0f;
    EXPECT_FALSE(physics.Raycast(c.origin, c.direction, hit, c.maxDistance)) << c.name;
    EXPECT_EQ(hit.distance, -1.0f) << c.name;
  }
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
  Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  Box("zone", Vec3{0.0f, 2.0f, 0.0f}, Vec3{4.0f}, true);  // top at y = 4
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3{0.0f, 10.0f, 0.0f}, kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "floor");
  // The zone spans y = 0 to 4, so this ray reaches it before the floor. The same hit is passed
  // again, so the second cast must overwrite the floor's result.
  ASSERT_TRUE(physics.Raycast(Vec3{0.0f, 10.0f, 0.0f}, kDown, hit, 100.0f, TriggerQuery::Collide));
  EXPECT_EQ(hit.collider->gameObject().name(), "zone");
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-4f);
}

TEST_F(RaycastTest, TheObjectsScaleSizesTheShape) {
  struct Case {
    const char* name;
    Vec3 scale;
    float top;  // where a ray from above meets the shape
  };
  const std::vector<Case> cases = {
      {"unscaled", Vec3{1.0f}, 0.5f},
      {"tall", Vec3{1.0f, 3.0f, 1.0f}, 1.5f},
      {"mirrored", Vec3{1.0f, -2.0f, 1.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    World w;
    Physics& p = InstallPhysics(w);
    for (int kind = 0; kind < 3; ++kind) {
      GameObject& o = w.CreateObject("shape");
      // Shapes stand 10 apart, so each ray can meet only the one below it.
      o.SetPosition(Vec3{static_cast<float>(kind) * 10.0f, 0.0f, 0.0f});
      o.SetLocalScale(c.scale);
      if (kind == 0) o.AddComponent<BoxCollider>();
      if (kind == 1) o.AddComponent<CapsuleCollider>().height = 1.0f;  // a sphere of radius 0.5 when unscaled
      if (kind == 2) o.AddComponent<SphereCollider>();
    }
    // A sphere stays round under uneven scale by taking the largest absolute axis: (1, 3, 1) gives
    // 0.5 * 3 = 1.5, and (1, -2, 1) gives 1.0. Without abs the mirrored case would expect 0.5.
    const float sphereTop = 0.5f * std::max({std::abs(c.scale.x), std::abs(c.scale.y), std::abs(c.scale.z)});
    const float tops[] = {c.top, c.top, sphereTop};
    for (int kind = 0; kind < 3; ++kind) {
      RaycastHit hit;
      ASSERT_TRUE(p.Raycast(Vec3{static_cast<float>(kind) * 10.0f, 10.0f, 0.0f}, kDown, hit)) << c.name;
      EXPECT_NEAR(hit.point.y, tops[kind], 1e-3f) << c.name << " kind " << kind;
    }
  }
}

TEST_F(RaycastTest, SeesTheSceneAsItIsNowNotAsOfTheLastStep) {
  GameObject& crate = Box("crate", Vec3{0.0f});
  Steps(1);
  RaycastHit hit;
  // No step runs between this move and the cast, so the query itself has to pick up the new
  // position.
  crate.SetPosition(Vec3{5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(physics.Raycast(Vec3{5.0f, 10.0f, 0.0f}, kDown, hit));
  GameObject& added = Box("added", Vec3{-5.0f, 0.0f, 0.0f});
  // This box has never been through a step, yet it must already be found.
  ASSERT_TRUE(physics.Raycast(Vec3{-5.0f, 10.0f, 0.0f}, kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "added");
  added.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast(Vec3{-5.0f, 10.0f, 0.0f}, kDown, hit));
  added.GetComponent<BoxCollider>()->center = Vec3{0.0f, 0.0f, 0.0f};
  world.Destroy(crate);
  Steps(1);
  EXPECT_FALSE(physics.Raycast(Vec3{5.0f, 10.0f, 0.0f}, kDown, hit));
}

TEST_F(RaycastTest, AHitHeldPastItsColliderReadsAsNone) {
  GameObject& crate = Box("crate", Vec3{0.0f});
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3{0.0f, 10.0f, 0.0f}, kDown, hit));
  world.Destroy(crate);
  Steps(1);
  // The hit is not written again after the cast, so its collider reference must itself notice that
  // the collider is gone.
  EXPECT_FALSE(hit.collider);
}

TEST_F(RaycastTest, AResizedColliderIsRebuilt) {
  GameObject& pad = Ball("pad", Vec3{0.0f});
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3{0.0f, 10.0f, 0.0f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  auto* sphere = pad.GetComponent<SphereCollider>();
  // Plain field writes with no step after them: the next cast must notice both. The new top is the
  // centre's height plus the radius, 0.3 + 1.55 = 1.85.
  sphere->radius = 1.55f;
  sphere->center = Vec3{0.0f, 0.3f, 0.0f};
  ASSERT_TRUE(physics.Raycast(Vec3{0.0f, 10.0f, 0.0f}, kDown, hit));
  EXPECT_NEAR(hit.point.y, 1.85f, 1e-3f);
}

}  // namespace
}  // namespace cr::test
