// The character controller: stopping at and sliding along walls, standing on floors, passing
// through triggers.
#include "platform/bullet/physics_fixture.h"

namespace cr::test {
namespace {

constexpr float kSkin = 0.08f;

class CharacterControllerTest : public PhysicsTest {
 protected:
  // A capsule of radius 0.5 and height 2 standing with its centre at `position`.
  CharacterController& Walker(Vec3 position) {
    GameObject& object = world.CreateObject("walker");
    object.SetPosition(position);
    return object.AddComponent<CharacterController>();
  }
};

TEST_F(CharacterControllerTest, StopsASkinShortOfAWall) {
  Box("wall", Vec3{3.0f, 0.0f, 0.0f}, Vec3{1.0f, 4.0f, 10.0f});  // face at x = 2.5
  CharacterController& walker = Walker(Vec3{0.0f});
  walker.Move(Vec3{5.0f, 0.0f, 0.0f});
  EXPECT_NEAR(walker.gameObject().position().x, 2.5f - 0.5f - kSkin, 1e-3f);
  walker.Move(Vec3{1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(walker.gameObject().position().x, 2.5f - 0.5f - kSkin, 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItMeetsAtAnAngle) {
  Box("wall", Vec3{3.0f, 0.0f, 0.0f}, Vec3{1.0f, 4.0f, 20.0f});
  CharacterController& walker = Walker(Vec3{1.5f, 0.0f, 0.0f});
  walker.Move(Vec3{2.0f, 0.0f, 2.0f});
  const Vec3 p = walker.gameObject().position();
  EXPECT_LT(p.x, 2.0f);
  EXPECT_GT(p.x, 2.0f - kSkin - 0.01f);
  EXPECT_NEAR(p.z, 2.0f, 0.05f);  // the blocked part of the move is spent along the wall
}

TEST_F(CharacterControllerTest, IsGroundedAfterAMoveThatTouchesTheFloor) {
  Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});  // top at y = 0
  CharacterController& walker = Walker(Vec3{0.0f, 3.0f, 0.0f});
  walker.Move(Vec3{0.0f, -1.0f, 0.0f});
  EXPECT_FALSE(walker.isGrounded());
  walker.Move(Vec3{0.0f, -5.0f, 0.0f});
  EXPECT_TRUE(walker.isGrounded());
  EXPECT_NEAR(walker.gameObject().position().y, 1.0f + kSkin, 1e-3f);
  // A small step down on the ground still touches it; a step sideways in the air does not.
  walker.Move(Vec3{1.0f, -0.01f, 0.0f});
  EXPECT_TRUE(walker.isGrounded());
  EXPECT_NEAR(walker.gameObject().position().x, 1.0f, 1e-3f);
  walker.Move(Vec3{0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(walker.isGrounded());
}

// A runner's road is one box hundreds of units long, stepped onto every frame by a small drop;
// the walker keeps a skin above it over the whole length, whichever way the road is turned.
TEST_F(CharacterControllerTest, StaysASkinAboveALongRoadItRunsAlong) {
  struct Road {
    float yawDegrees;
    Vec3 size;
    Vec3 forward;
  };
  for (const Road& road : {Road{0.0f, Vec3{14.0f, 1.0f, 760.0f}, Vec3{0.0f, 0.0f, 1.0f}},
                           Road{90.0f, Vec3{760.0f, 1.0f, 14.0f}, Vec3{0.0f, 0.0f, 1.0f}},
                           Road{30.0f, Vec3{14.0f, 1.0f, 760.0f}, Vec3{0.5f, 0.0f, 0.8660254f}}}) {
    SCOPED_TRACE(road.yawDegrees);
    // Each road lies well below the last, out of the way of the walkers on the others.
    const float top = -100.0f * road.yawDegrees;
    GameObject& box = Box("road", Vec3{0.0f, top - 0.5f, 0.0f}, road.size);
    box.SetRotation(glm::angleAxis(glm::radians(road.yawDegrees), kUp));
    CharacterController& walker = Walker(road.forward * -370.0f + Vec3{0.0f, top + 1.0f + kSkin, 0.0f});
    for (int frame = 0; frame < 2900; ++frame) {
      const float drift = frame % 40 < 20 ? 0.05f : -0.05f;
      walker.Move(road.forward * 0.25f + Vec3{road.forward.z, 0.0f, -road.forward.x} * drift +
                  Vec3{0.0f, -2.0f / 60.0f, 0.0f});
      ASSERT_TRUE(walker.isGrounded()) << "frame " << frame;
      ASSERT_NEAR(walker.gameObject().position().y, top + 1.0f + kSkin, 1e-3f) << "frame " << frame;
    }
  }
}

TEST_F(CharacterControllerTest, WalksThroughTriggersAndReportsThem) {
  GameObject& gate = Box("gate", Vec3{2.0f, 0.0f, 0.0f}, Vec3{1.0f, 4.0f, 4.0f}, true);
  EventLog& log = Log(gate);
  CharacterController& walker = Walker(Vec3{0.0f});
  walker.Move(Vec3{2.0f, 0.0f, 0.0f});
  EXPECT_NEAR(walker.gameObject().position().x, 2.0f, 1e-4f);
  Steps(1);
  EXPECT_EQ(log.Count("Enter walker"), 1);
}

// A wall made a trigger (or a trigger made a wall) between steps counts as what it now is at the
// next move, before any step has seen the change.
TEST_F(CharacterControllerTest, AWallThatBecomesATriggerOrBackCountsAsWhatItIsNow) {
  struct Case {
    bool before;
    bool after;
    float reachedX;
  };
  for (const Case c : {Case{true, false, 2.5f - 0.5f - kSkin}, Case{false, true, 4.0f}}) {
    World caseWorld;
    InstallPhysics(caseWorld);
    GameObject& wall = caseWorld.CreateObject("wall");
    wall.SetPosition(Vec3{3.0f, 0.0f, 0.0f});
    auto& box = wall.AddComponent<BoxCollider>();
    box.size = Vec3{1.0f, 4.0f, 10.0f};
    box.isTrigger = c.before;
    GameObject& object = caseWorld.CreateObject("walker");
    auto& walker = object.AddComponent<CharacterController>();
    caseWorld.Step(kStep);
    box.isTrigger = c.after;
    walker.Move(Vec3{4.0f, 0.0f, 0.0f});
    EXPECT_NEAR(object.position().x, c.reachedX, 1e-3f) << "trigger before: " << c.before;
  }
}

TEST_F(CharacterControllerTest, GetsOutOfGeometryThatMovedIntoIt) {
  GameObject& floor = Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  CharacterController& walker = Walker(Vec3{0.0f, 1.0f + kSkin, 0.0f});
  floor.SetPosition(Vec3{0.0f, -0.2f, 0.0f});  // the floor rises 0.3 into the capsule
  walker.Move(Vec3{0.0f});
  EXPECT_NEAR(walker.gameObject().position().y, 1.3f + kSkin, 1e-2f);
  EXPECT_TRUE(walker.isGrounded());
}

// Pushed far out of a floor that rose into it, the capsule meets what stands around where it is
// pushed to: here a lintel that was above its reach before the push.
TEST_F(CharacterControllerTest, PushedOutOfGeometryItStopsAtWhatIsNearWhereItWasPushed) {
  GameObject& floor = Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  Box("lintel", Vec3{1.1f, 3.4f, 0.0f}, Vec3{1.0f, 2.0f, 4.0f});  // face at x = 0.6, bottom at y = 2.4
  CharacterController& walker = Walker(Vec3{0.0f, 1.0f + kSkin, 0.0f});
  floor.SetPosition(Vec3{0.0f, 0.4f, 0.0f});  // the floor rises 0.9 into the capsule
  walker.Move(Vec3{0.15f, 0.0f, 0.0f});
  EXPECT_NEAR(walker.gameObject().position().y, 1.9f + kSkin, 1e-2f);
  EXPECT_NEAR(walker.gameObject().position().x, 0.6f - 0.5f - kSkin, 1e-3f);
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove) {
  CharacterController& walker = Walker(Vec3{0.0f});
  walker.SetEnabled(false);
  walker.Move(Vec3{1.0f, 0.0f, 0.0f});
  EXPECT_EQ(walker.gameObject().position(), Vec3(0.0f));
}

TEST_F(CharacterControllerTest, CollidersBelowTheControllerMoveWithItAndNeverBlockIt) {
  CharacterController& walker = Walker(Vec3{0.0f});
  GameObject& shield = world.CreateObject("shield", &walker.gameObject());
  shield.SetLocalPosition(Vec3{1.0f, 0.0f, 0.0f});
  shield.AddComponent<BoxCollider>();
  walker.Move(Vec3{3.0f, 0.0f, 0.0f});
  EXPECT_NEAR(walker.gameObject().position().x, 3.0f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3{4.0f, 10.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "shield");
}

}  // namespace
}  // namespace cr::test
