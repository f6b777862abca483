// Rigid bodies: gravity, forces for one step, constraints, teleports, compounds and resting
// contact, all through real physics steps.
#include <functional>
#include <vector>

#include "platform/bullet/physics_fixture.h"

namespace cr::test {
namespace {

constexpr float kG = 9.81f;

class RigidbodyTest : public PhysicsTest {
 protected:
  struct CrateOnPlatform {
    GameObject& platform;
    GameObject& crate;
    Rigidbody& body;
  };
  // A wide kinematic platform with a crate that has come to rest on it.
  CrateOnPlatform SettledCrateOnPlatform() {
    GameObject& platform = Box("platform", Vec3{0.0f}, Vec3{20.0f, 1.0f, 20.0f});
    Body(platform, true);
    GameObject& crate = Box("crate", Vec3{0.0f, 1.0f, 0.0f});
    Rigidbody& body = Body(crate);
    Steps(50);
    return {platform, crate, body};
  }
};

TEST_F(RigidbodyTest, AFallingBodyGainsGravityTimesTime) {
  GameObject& ball = Ball("ball", Vec3{0.0f, 100.0f, 0.0f});
  Rigidbody& body = Body(ball);
  constexpr int kSteps = 50;
  Steps(kSteps);
  const float t = kSteps * kStep;
  EXPECT_NEAR(body.velocity().y, -kG * t, 1e-3f);
  // Semi-implicit Euler: each step adds g dt to the speed, then moves by the new speed.
  const float fallen = kG * kStep * kStep * kSteps * (kSteps + 1) / 2.0f;
  EXPECT_NEAR(ball.position().y, 100.0f - fallen, 1e-3f);
  EXPECT_FLOAT_EQ(ball.position().x, 0.0f);
}

TEST_F(RigidbodyTest, GravityChangedAtRunTimeAppliesFromTheNextStep) {
  EXPECT_EQ(physics.gravity(), Vec3(0.0f, -kG, 0.0f));
  GameObject& ball = Ball("ball", Vec3{0.0f, 100.0f, 0.0f});
  Rigidbody& body = Body(ball);
  Steps(10);
  const Vec3 before = body.velocity();
  physics.SetGravity(Vec3{0.0f, 0.0f, 5.0f});
  Steps(10);
  EXPECT_NEAR(body.velocity().y, before.y, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 5.0f * 10 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, BodiesThatDoNotUseGravityOrAreKinematicStayPut) {
  struct Case {
    const char* name;
    bool kinematic;
    bool gravity;
  };
  for (const Case& c : {Case{"no gravity", false, false}, Case{"kinematic", true, true}}) {
    World w;
    InstallPhysics(w);
    GameObject& ball = w.CreateObject("ball");
    ball.SetPosition(Vec3{1.0f, 2.0f, 3.0f});
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.isKinematic = c.kinematic;
    body.useGravity = c.gravity;
    for (int i = 0; i < 20; ++i) w.Step(kStep);
    EXPECT_EQ(ball.position(), Vec3(1.0f, 2.0f, 3.0f)) << c.name;
  }
}

// Adds one push during its first FixedUpdate only.
class Pusher : public Component {
 public:
  Pusher(Vec3 force, ForceMode mode) : force_(force), mode_(mode) {}
  void FixedUpdate() override {
    if (pushed_) return;
    pushed_ = true;
    GetComponent<Rigidbody>()->AddForce(force_, mode_);
  }

 private:
  Vec3 force_;
  ForceMode mode_;
  bool pushed_ = false;
};

TEST_F(RigidbodyTest, APushActsDuringTheNextStepOnly) {
  struct Case {
    const char* name;
    ForceMode mode;
    float expected;  // velocity change along x for a push of 4 on a 2 kg body
  };
  const std::vector<Case> cases = {
      {"force", ForceMode::Force, 4.0f / 2.0f * kStep},
      {"impulse", ForceMode::Impulse, 4.0f / 2.0f},
      {"velocity change", ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    World w;
    InstallPhysics(w);
    GameObject& ball = w.CreateObject("ball");
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.mass = 2.0f;
    body.useGravity = false;
    ball.AddComponent<Pusher>(Vec3{4.0f, 0.0f, 0.0f}, c.mode);
    w.Step(kStep);  // the first step: Start, then the push, then the physics step that applies it
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << c.name;
    w.Step(kStep);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << c.name;
  }
}

TEST_F(RigidbodyTest, FreezeAllHoldsTheBodyUntilReleased) {
  GameObject& ball = Ball("ball", Vec3{0.0f, 5.0f, 0.0f});
  Rigidbody& body = Body(ball);
  body.constraints = RigidbodyConstraints::FreezeAll;
  body.SetVelocity(Vec3{3.0f, 0.0f, 0.0f});
  for (int i = 0; i < 10; ++i) {
    body.AddForce(Vec3{100.0f, 0.0f, 0.0f});
    Steps(1);
  }
  EXPECT_EQ(ball.position(), Vec3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(body.velocity(), Vec3(0.0f));
  body.constraints = RigidbodyConstraints::None;
  Steps(1);
  EXPECT_NEAR(body.velocity().y, -kG * kStep, 1e-5f);
  EXPECT_EQ(body.velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, VelocityWrittenByCodeCarriesTheBody) {
  GameObject& ball = Ball("ball", Vec3{0.0f});
  Rigidbody& body = Body(ball, false, false);
  body.SetVelocity(Vec3{0.0f, 0.0f, 10.0f});
  Steps(10);
  EXPECT_NEAR(ball.position().z, 10.0f * 10 * kStep, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 10.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ADynamicBodyMovedByCodeContinuesFromThere) {
  GameObject& ball = Ball("ball", Vec3{0.0f, 100.0f, 0.0f});
  Rigidbody& body = Body(ball);
  Steps(10);
  const float speed = body.velocity().y;
  ball.SetPosition(Vec3{5.0f, 50.0f, 0.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(ball.position().x, 5.0f);
  EXPECT_NEAR(ball.position().y, 50.0f + (speed - kG * kStep) * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, ABallDroppedOnTheFloorComesToRestOnIt) {
  Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  GameObject& ball = Ball("ball", Vec3{0.0f, 3.0f, 0.0f});
  Rigidbody& body = Body(ball);
  Steps(150);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, ABodyOfTriggersFallsThroughSolidsUntilItGainsASolidCollider) {
  GameObject& floor = Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  EventLog& log = floor.AddComponent<EventLog>();
  GameObject& ball = Ball("ball", Vec3{0.0f, 3.0f, 0.0f}, 0.5f, true);
  Rigidbody& body = Body(ball);
  Steps(60);
  EXPECT_LT(ball.position().y, -1.0f) << "a trigger blocks nothing";
  EXPECT_EQ(log.Count("Enter ball"), 1) << "but it still reports what it passes";

  ball.SetPosition(Vec3{0.0f, 3.0f, 0.0f});
  body.SetVelocity(Vec3{0.0f});
  ball.AddComponent<SphereCollider>();
  Steps(150);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
  EXPECT_EQ(log.Count("Collision ball"), 1);
}

// A kinematic body that carries only triggers touches nothing and is kept out of Bullet's world:
// it must come back in whenever it can fall or block again, and leave once it cannot.
TEST_F(RigidbodyTest, AKinematicBodyOfTriggersFallsOnceMadeDynamicAndBlocksOnlyWhileItHasASolidCollider) {
  GameObject& floor = Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  EventLog& log = floor.AddComponent<EventLog>();
  GameObject& ball = Ball("ball", Vec3{0.0f, 3.0f, 0.0f}, 0.5f, true);
  Rigidbody& body = Body(ball, true);
  Steps(30);
  EXPECT_EQ(ball.position(), Vec3(0.0f, 3.0f, 0.0f));

  body.isKinematic = false;
  Steps(60);
  EXPECT_LT(ball.position().y, -1.0f);
  EXPECT_EQ(log.Count("Enter ball"), 1);

  body.isKinematic = true;
  ball.SetPosition(Vec3{0.0f, 1.0f, 0.0f});
  auto& solid = ball.AddComponent<SphereCollider>();
  GameObject& crate = Box("crate", Vec3{0.0f, 3.0f, 0.0f});
  Body(crate);
  Steps(100);
  EXPECT_NEAR(crate.position().y, 2.0f, 0.05f) << "the solid ball holds the crate up";
  EXPECT_EQ(ball.position(), Vec3(0.0f, 1.0f, 0.0f));

  solid.SetEnabled(false);
  Steps(30);
  EXPECT_LT(crate.position().y, 1.0f) << "with only its trigger left the ball blocks nothing";
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheirBodyAsOneCompound) {
  Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  GameObject& cart = world.CreateObject("cart");
  cart.SetPosition(Vec3{0.0f, 3.0f, 0.0f});
  Body(cart);
  for (const char* name : {"left", "right"}) {
    GameObject& wheel = world.CreateObject(name, &cart);
    wheel.SetLocalPosition(Vec3{name[0] == 'l' ? -1.0f : 1.0f, 0.0f, 0.0f});
    wheel.AddComponent<SphereCollider>().radius = 0.5f;
  }
  Steps(150);
  // Both wheels rest on the floor, holding the cart level.
  EXPECT_NEAR(cart.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(cart.up().y, 1.0f, 1e-3f);
  RaycastHit hit;
  for (const char* name : {"left", "right"}) {
    const float x = name[0] == 'l' ? -1.0f : 1.0f;
    ASSERT_TRUE(physics.Raycast(Vec3{x, 10.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), name);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
  }
}

TEST_F(RigidbodyTest, CollidersChangeOwnerWhenBodiesComeAndGoOrTheyAreReparented) {
  GameObject& crate = Box("crate", Vec3{0.0f, 100.0f, 0.0f});
  Steps(5);
  EXPECT_EQ(crate.position().y, 100.0f);  // static

  Rigidbody& body = Body(crate);
  Steps(5);
  EXPECT_LT(crate.position().y, 100.0f);  // falls as a body now

  world.Destroy(body);
  Steps(1);
  const float stopped = crate.position().y;
  Steps(5);
  EXPECT_EQ(crate.position().y, stopped);  // static again

  // A static box moved under a falling body becomes part of it, and lands it on the floor.
  Box("floor", Vec3{10.0f, -0.5f, 0.0f}, Vec3{10.0f, 1.0f, 10.0f});
  GameObject& carrier = world.CreateObject("carrier");
  carrier.SetPosition(Vec3{10.0f, 5.0f, 0.0f});
  Body(carrier);
  GameObject& lid = Box("lid", Vec3{10.0f, 4.0f, 0.0f});
  Steps(1);
  lid.SetParent(&carrier);
  Steps(150);
  EXPECT_NEAR(lid.position().y, 0.5f, 0.05f);
}

// A kinematic platform carries what rests on it by its motion from step to step: after standing
// still it must carry a crate once it slides, and stop carrying it once it stands again.
TEST_F(RigidbodyTest, AKinematicPlatformCarriesACrateWhenItSlidesAfterStandingAndStopsWithIt) {
  auto [platform, crate, body] = SettledCrateOnPlatform();
  ASSERT_NEAR(crate.position().x, 0.0f, 1e-3f);
  constexpr float kSpeed = 2.0f;
  for (int i = 1; i <= 50; ++i) {
    platform.SetPosition(Vec3{kSpeed * kStep * static_cast<float>(i), 0.0f, 0.0f});
    Steps(1);
  }
  // Friction brings the crate up to the platform's speed within the second.
  EXPECT_GT(crate.position().x, 0.5f);
  EXPECT_NEAR(body.velocity().x, kSpeed, 0.1f);
  Steps(50);
  EXPECT_NEAR(body.velocity().x, 0.0f, 0.05f);
}

// A kinematic platform that turns spins what rests on it; once it only slides, at whatever turn it
// was left, it carries without spinning. Twice, so the second slide starts from another turn.
TEST_F(RigidbodyTest, AKinematicPlatformSpinsACrateWhileItTurnsAndOnlyCarriesItWhileItSlides) {
  const CrateOnPlatform scene = SettledCrateOnPlatform();
  GameObject& platform = scene.platform;
  const Rigidbody& body = scene.body;
  constexpr float kSpin = 1.0f;   // radians per second
  constexpr float kSpeed = 1.0f;  // units per second
  float angle = 0.0f;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 50; ++i) {
      angle += kSpin * kStep;
      platform.SetRotation(glm::angleAxis(angle, kUp));
      Steps(1);
    }
    EXPECT_NEAR(body.angularVelocity().y, kSpin, 0.1f);
    for (int i = 0; i < 50; ++i) {
      platform.SetPosition(platform.position() + Vec3{kSpeed * kStep, 0.0f, 0.0f});
      Steps(1);
    }
    EXPECT_NEAR(body.angularVelocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(body.velocity().x, kSpeed, 0.1f);
  }
}

}  // namespace
}  // namespace cr::test
