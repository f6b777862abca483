// Collision events: once when solid contact begins, on both sides, only with a dynamic body.
#include "platform/bullet/physics_fixture.h"

namespace cr::test {
namespace {

class CollisionEventsTest : public PhysicsTest {};

TEST_F(CollisionEventsTest, ALandingBallReportsOnceToBothSides) {
  GameObject& floor = Box("floor", Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 1.0f, 20.0f});
  // The centre starts at y = 2 with a radius of 0.5, so the ball falls 1.5 before it touches the
  // floor's top at y = 0.
  GameObject& ball = Ball("ball", Vec3{0.0f, 2.0f, 0.0f});
  Rigidbody& body = Body(ball);
  EventLog& floorLog = Log(floor);
  EventLog& ballLog = Log(ball);
  Steps(150);  // falls, bounces a little perhaps, and rests
  EXPECT_EQ(ballLog.entries, std::vector<std::string>{"Collision floor"});
  EXPECT_EQ(floorLog.entries, std::vector<std::string>{"Collision ball"});

  // The normal points towards the object that receives the event: up for the ball, down for the
  // floor.
  EXPECT_NEAR(ballLog.lastCollision.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(floorLog.lastCollision.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(ballLog.lastCollision.point.y, 0.0f, 0.05f);
  // Each side is told of the other side's body, so the ball gets none from the static floor.
  EXPECT_FALSE(ballLog.lastCollision.rigidbody);
  EXPECT_EQ(floorLog.lastCollision.rigidbody.get(), &body);
  EXPECT_EQ(&floorLog.lastCollision.gameObject(), &ball);
}

TEST_F(CollisionEventsTest, KinematicBodiesTouchingStaticCollidersReportNothing) {
  GameObject& wall = Box("wall", Vec3{0.0f});
  // The unit boxes overlap from x = 0 to 0.5, so the empty log cannot come from a missing contact.
  GameObject& mover = Box("mover", Vec3{0.5f, 0.0f, 0.0f});
  Body(mover, true);
  EventLog& wallLog = Log(wall);
  Steps(3);
  EXPECT_TRUE(wallLog.entries.empty());
}

}  // namespace
}  // namespace cr::test
