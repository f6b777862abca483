// Sleeping bodies: a body at rest sleeps where it stands, everything that should wake it does,
// and triggers report it as they report an awake body.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/bullet/physics_fixture.h"

namespace cr::test {
namespace {

// Well past the two seconds a body must be still before it sleeps.
constexpr int kSleepDeadline = 400;

// Builds the props these tests share and waits for sleep by stepping, so no test depends on the
// exact step at which a body falls asleep.
class RigidbodySleepTest : public PhysicsTest {
 protected:
  GameObject& Floor() { return Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{40.0f, 1.0f, 40.0f}); }

  // A bowling pin as the levels build it: a capsule standing on the object's origin.
  GameObject& Pin(std::string name, Vec3 position) {
    GameObject& pin = world.CreateObject(std::move(name));
    pin.SetPosition(position);
    pin.AddComponent<Rigidbody>().mass = 1.5f;
    auto& capsule = pin.AddComponent<CapsuleCollider>();
    // Half the height, 2.2 / 2 = 1.1, so the capsule's lower end is at the object's origin and a
    // pin placed at y = 0 stands on the floor's top.
    capsule.center = Vec3{0.0f, 1.1f, 0.0f};
    capsule.radius = 0.4f;
    capsule.height = 2.2f;
    return pin;
  }

  // Steps until `body` sleeps; false if it is still awake at the deadline.
  bool StepUntilAsleep(const Rigidbody& body) {
    // Sleep is checked before each step, so a body already asleep costs no steps. The return asks
    // once more, because the loop may also end at the deadline.
    for (int i = 0; i < kSleepDeadline && !body.isSleeping(); ++i) Steps(1);
    return body.isSleeping();
  }
};

// A fresh world of its own for each case of a table.
struct Scene : RigidbodySleepTest {
  using PhysicsTest::Ball;
  using PhysicsTest::Box;
  using PhysicsTest::physics;
  using PhysicsTest::Steps;
  using PhysicsTest::world;
  using RigidbodySleepTest::Floor;
  using RigidbodySleepTest::Pin;
  using RigidbodySleepTest::StepUntilAsleep;
  // TestBody is pure virtual in googletest's Test, so this empty body is what lets a test create a
  // Scene as a local variable. The using lines above make the fixtures' protected members public,
  // for the lambdas in the case tables.
  void TestBody() override {}
};

TEST_F(RigidbodySleepTest, BodiesAtRestSleepWhereTheyStandAndMovingOnesDoNot) {
  GameObject& floor = Floor();
  EventLog& floorLog = Log(floor);
  GameObject& pin = Pin("pin", Vec3{0.0f});
  GameObject& ball = Ball("ball", Vec3{3.0f, 2.0f, 0.0f});
  Rigidbody& ballBody = Body(ball);
  GameObject& drifter = Ball("drifter", Vec3{-5.0f, 10.0f, 0.0f});
  // Neither kinematic nor using gravity, so with nothing in its path it keeps the velocity given
  // below.
  Rigidbody& drifterBody = Body(drifter, false, false);
  drifterBody.SetVelocity(Vec3{0.0f, 0.0f, 0.6f});

  Rigidbody& pinBody = *pin.GetComponent<Rigidbody>();
  ASSERT_TRUE(StepUntilAsleep(pinBody));
  ASSERT_TRUE(StepUntilAsleep(ballBody));
  const Vec3 pinAt = pin.position();
  const Quat pinTurn = pin.rotation();
  const Vec3 ballAt = ball.position();
  // Counted once both bodies sleep, so bounces while settling do not matter; only a landing added
  // during the next 100 steps fails the test.
  const int landings = floorLog.Count("Collision pin");
  Steps(100);
  EXPECT_TRUE(pinBody.isSleeping());
  // Sleeping poses are compared exactly, since any drift would mean the body is still being moved.
  // The height checks below allow 0.05 for where it settled.
  EXPECT_EQ(pin.position(), pinAt);
  EXPECT_EQ(pin.rotation(), pinTurn);
  EXPECT_EQ(ball.position(), ballAt);
  EXPECT_NEAR(pin.position().y, 0.0f, 0.05f);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
  EXPECT_EQ(pinBody.velocity(), Vec3(0.0f));
  // A slow but steady body is not at rest.
  EXPECT_FALSE(drifterBody.isSleeping());
  EXPECT_NEAR(drifterBody.velocity().z, 0.6f, 1e-5f);
  // A sleeping pair stays in touch: no landing again and again.
  EXPECT_EQ(floorLog.Count("Collision pin"), landings);
}

TEST_F(RigidbodySleepTest, ASleepingBodyWakesForWhatWouldMoveIt) {
  struct Case {
    const char* name;
    // Disturbs the scene once the pin is asleep. It gets the Scene as well, for cases that need
    // its world, its physics or further objects.
    std::function<void(Scene&, GameObject& floor, GameObject& pin)> wake;
    std::function<bool(const GameObject& pin, Vec3 restedAt)> moved;
  };
  const auto rose = [](const GameObject& pin, Vec3 at) { return pin.position().y > at.y + 0.5f; };
  const auto fell = [](const GameObject& pin, Vec3 at) { return pin.position().y < at.y - 0.5f; };
  const auto pushedX = [](const GameObject& pin, Vec3 at) { return pin.position().x > at.x + 0.2f; };
  // The up vector's y is the cosine of the tilt, so below 0.5 means the pin leans more than 60
  // degrees.
  const auto toppled = [](const GameObject& pin, Vec3) { return pin.up().y < 0.5f; };
  const std::vector<Case> cases = {
      {"velocity written", [](auto&, GameObject&, GameObject& pin) {
         pin.GetComponent<Rigidbody>()->SetVelocity(Vec3{0.0f, 5.0f, 0.0f});
       }, rose},
      {"impulse", [](auto&, GameObject&, GameObject& pin) {
         // An impulse is divided by the mass: 8 / 1.5 gives about 5.3 upward, close to the
         // velocity case above.
         pin.GetComponent<Rigidbody>()->AddForce(Vec3{0.0f, 8.0f, 0.0f}, ForceMode::Impulse);
       }, rose},
      {"teleported into the air", [](auto&, GameObject&, GameObject& pin) {
         // The move alone raises the pin by 5, so height proves nothing. Being under 4.5 above its
         // resting place shows that it has since fallen.
         pin.SetPosition(pin.position() + Vec3{0.0f, 5.0f, 0.0f});
       }, [](const GameObject& pin, Vec3 at) { return pin.position().y < at.y + 4.5f; }},
      {"floor deactivated", [](auto&, GameObject& floor, GameObject&) { floor.SetActive(false); }, fell},
      {"floor's collider destroyed", [](Scene& t, GameObject& floor, GameObject&) {
         t.world.Destroy(*floor.GetComponent<BoxCollider>());
       }, fell},
      {"world gravity turned", [](Scene& t, GameObject&, GameObject&) {
         t.physics.SetGravity(Vec3{0.0f, 0.0f, 9.81f});
       }, [](const GameObject& pin, Vec3 at) { return pin.position().z > at.z + 0.5f; }},
      {"struck by an awake ball", [](Scene& t, GameObject&, GameObject& pin) {
         // One unit up is near the middle of the 2.2 high pin. The ball uses no gravity, so it
         // flies level into it.
         GameObject& ball = t.Ball("striker", pin.position() + Vec3{-3.0f, 1.0f, 0.0f});
         Body(ball, false, false).SetVelocity(Vec3{12.0f, 0.0f, 0.0f});
       }, toppled},
      {"pushed by a kinematic body", [](Scene& t, GameObject&, GameObject& pin) {
         // The plough's front face starts 1.0 left of the pin's axis and the pin's surface is 0.4
         // from it, a gap of 0.6. Forty moves of 0.05 cover 2.0, so contact comes after about 12
         // of them and the rest push.
         GameObject& plough = t.Box("plough", pin.position() + Vec3{-1.5f, 1.0f, 0.0f}, Vec3{1.0f, 2.0f, 2.0f});
         Body(plough, true);
         for (int i = 0; i < 40; ++i) {
           plough.SetPosition(plough.position() + Vec3{0.05f, 0.0f, 0.0f});
           t.Steps(1);
         }
       }, pushedX},
  };
  for (const Case& c : cases) {
    Scene t;
    GameObject& floor = t.Floor();
    GameObject& pin = t.Pin("pin", Vec3{0.0f});
    Rigidbody& body = *pin.GetComponent<Rigidbody>();
    ASSERT_TRUE(t.StepUntilAsleep(body)) << c.name;
    // Taken after the pin has settled, so the predicates measure only what the disturbance caused.
    const Vec3 restedAt = pin.position();
    c.wake(t, floor, pin);
    t.Steps(30);
    EXPECT_TRUE(c.moved(pin, restedAt)) << c.name << ": pin at " << pin.position().x << ", " << pin.position().y
                                        << ", " << pin.position().z;
  }
}

TEST_F(RigidbodySleepTest, ChangedBodySettingsWakeIt) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> change;
  };
  const std::vector<Case> cases = {
      {"gravity back on", [](Rigidbody& b) { b.useGravity = true; }},
      {"released from a freeze", [](Rigidbody& b) { b.constraints = RigidbodyConstraints::None; }},
      {"mass", [](Rigidbody& b) { b.mass = 3.0f; }},
  };
  for (const Case& c : cases) {
    Scene t;
    GameObject& ball = t.Ball("ball", Vec3{0.0f, 5.0f, 0.0f});
    Rigidbody& body = Body(ball, false, false);
    // Only the freeze case starts with 'r'; another case whose name begins with that letter would
    // get this setup too. Gravity is on under the freeze, so lifting the constraint lets the ball
    // fall.
    if (c.name[0] == 'r') {
      body.useGravity = true;
      body.constraints = RigidbodyConstraints::FreezeAll;
    }
    // There is no floor here: the ball can rest in mid-air because it is weightless or frozen.
    ASSERT_TRUE(t.StepUntilAsleep(body)) << c.name;
    c.change(body);
    t.Steps(1);
    EXPECT_FALSE(body.isSleeping()) << c.name;
    // The mass case leaves gravity off, so the ball has no reason to move and only its waking is
    // checked.
    if (body.useGravity) {
      t.Steps(10);
      EXPECT_LT(ball.position().y, 5.0f) << c.name;
    }
  }
}

TEST_F(RigidbodySleepTest, TriggersReportASleepingBodyAsAnAwakeOne) {
  // A static trigger, and one carried by a kinematic body (an item's pick-up trigger).
  for (const bool ofABody : {false, true}) {
    SCOPED_TRACE(ofABody ? "trigger of a kinematic body" : "static trigger");
    Scene t;
    t.Floor();
    GameObject& pin = t.Pin("pin", Vec3{0.0f});
    Rigidbody& body = *pin.GetComponent<Rigidbody>();
    ASSERT_TRUE(t.StepUntilAsleep(body));
    GameObject& gate = t.Box("gate", Vec3{-4.0f, 1.0f, 0.0f}, Vec3{1.0f, 2.0f, 2.0f}, true);
    if (ofABody) Body(gate, true);
    EventLog& gateLog = Log(gate);
    EventLog& pinLog = Log(pin);
    // The trigger sweeps across the sleeping pin, one step at a time.
    std::vector<std::string> seen;
    // Sixteen moves of 0.5 take the gate from x = -4 to 4. Its half width 0.5 plus the pin's
    // radius 0.4 means overlap while |x| < 0.9, so at -0.5, 0 and 0.5: one enter and two stays,
    // then an exit, hence at least 4 entries.
    for (int i = 0; i < 16; ++i) {
      gate.SetPosition(gate.position() + Vec3{0.5f, 0.0f, 0.0f});
      t.Steps(1);
      for (const std::string& entry : gateLog.Take()) seen.push_back(entry);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "Enter pin");
    EXPECT_EQ(seen.back(), "Exit pin");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Enter pin"), 1);
    // All entries but the first and last must be stays, so no step inside the overlap is dropped
    // and no other event slips in.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Stay pin"), static_cast<long>(seen.size()) - 2);
    EXPECT_GE(seen.size(), 4u);
    EXPECT_EQ(pinLog.Count("Enter gate"), 1);
    EXPECT_EQ(pinLog.Count("Exit gate"), 1);
    // A trigger blocks nothing, so it leaves the pin asleep.
    EXPECT_TRUE(body.isSleeping());

    // A trigger resting on a sleeping pin hears it every step.
    gate.SetPosition(Vec3{0.0f, 1.0f, 0.0f});
    t.Steps(1);
    // Discards the enter from the step just run, so the next five steps must yield exactly five
    // stays.
    gateLog.Take();
    t.Steps(5);
    EXPECT_EQ(gateLog.Take(), std::vector<std::string>(5, "Stay pin"));
  }
}

}  // namespace
}  // namespace cr::test
