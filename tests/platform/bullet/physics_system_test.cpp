// The physics system as a whole: installing it into a populated world, worlds without it, and
// repeatable runs.
#include <vector>

#include "platform/bullet/physics_fixture.h"

namespace cr::test {
namespace {

// A box at x, set up at once or left waiting for its object's first activation.
GameObject& PlaceBox(World& world, const char* name, float x, bool setUp) {
  GameObject& object = world.CreateObject(name);
  object.SetPosition(Vec3{x, 0.0f, 0.0f});
  if (!setUp) object.SetActive(false);
  object.AddComponent<BoxCollider>();
  return object;
}

TEST(PhysicsSystemTest, InstallingTakesInWhatTheSceneAlreadyHolds) {
  World world;
  PlaceBox(world, "floor", 0.0f, true);
  GameObject& later = PlaceBox(world, "later", 10.0f, false);
  GameObject& dropped = PlaceBox(world, "dropped", 20.0f, false);
  GameObject& resting = PlaceBox(world, "resting", 30.0f, true);
  resting.SetActive(false);

  Physics& physics = InstallPhysics(world);
  EXPECT_EQ(&InstallPhysics(world), &physics);
  EXPECT_EQ(Physics::Of(world), &physics);
  const auto hits = [&](float x) {
    RaycastHit hit;
    return physics.Raycast(Vec3{x, 5.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, hit);
  };
  EXPECT_TRUE(hits(0.0f));
  EXPECT_FALSE(hits(10.0f));
  EXPECT_FALSE(hits(30.0f));
  // Destroyed before it was ever set up: gone without a trace.
  world.Destroy(dropped);
  world.Step(kStep);
  later.SetActive(true);
  resting.SetActive(true);
  EXPECT_TRUE(hits(10.0f));
  EXPECT_FALSE(hits(20.0f));
  EXPECT_TRUE(hits(30.0f));
}

TEST(PhysicsSystemTest, WithoutPhysicsAControllerSimplyMoves) {
  World world;
  GameObject& walker = world.CreateObject("walker");
  auto& controller = walker.AddComponent<CharacterController>();
  controller.Move(Vec3{1.0f, -2.0f, 3.0f});
  EXPECT_EQ(walker.position(), Vec3(1.0f, -2.0f, 3.0f));
  EXPECT_FALSE(controller.isGrounded());
  EXPECT_EQ(Physics::Of(world), nullptr);
}

// Drops a heap of balls on a floor and returns where they come to lie.
std::vector<Vec3> DropBalls() {
  World world;
  InstallPhysics(world);
  GameObject& floor = world.CreateObject("floor");
  floor.SetPosition(Vec3{0.0f, -0.5f, 0.0f});
  floor.AddComponent<BoxCollider>().size = Vec3{20.0f, 1.0f, 20.0f};
  std::vector<GameObject*> balls;
  for (int i = 0; i < 12; ++i) {
    GameObject& ball = world.CreateObject("ball");
    const float f = static_cast<float>(i);
    ball.SetPosition(Vec3{0.3f * f - 1.5f, 1.0f + 1.1f * f, 0.2f * f});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    balls.push_back(&ball);
  }
  for (int i = 0; i < 200; ++i) world.Step(kStep);
  std::vector<Vec3> placed;
  for (const GameObject* ball : balls) placed.push_back(ball->position());
  return placed;
}

TEST(PhysicsSystemTest, TheSameSceneRunsTheSameWayTwice) {
  const std::vector<Vec3> first = DropBalls();
  EXPECT_EQ(DropBalls(), first);
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace cr::test
