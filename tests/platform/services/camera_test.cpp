// The main camera's conversions between world points and screen pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera.h"
#include "services_fixture.h"

namespace cr::test {
namespace {

// Projects known world points to the screen and back, and compares the results with values worked
// out by hand. Screen x and y are pixels counted from the bottom left, and z is the distance along
// the camera's forward axis. The fixture supplies a camera placed away from the origin, so that
// leaving out its position would show. Tests that need another screen shape or a world without
// cameras build their own World.
class CameraTest : public ServicesTest {
 protected:
  CameraTest() : object(Make("Main Camera", {2, 3, -4})), camera(object.AddComponent<Camera>()) {
    object.SetTag("MainCamera");
  }
  // Must stay declared before camera, because members are initialised in this order and the
  // component is added through this reference.
  GameObject& object;
  Camera& camera;
};

// The pitch and yaw make sure the depth is measured along the camera's own axis and not along
// world z.
TEST_F(CameraTest, PointStraightAheadIsAtTheScreenCentreAtItsDistance) {
  object.SetEulerAngles({20, 35, 0});
  const Vec3 point = object.position() + object.forward() * 12.0f;
  const Vec3 screen = camera.WorldToScreenPoint(point);
  const Vec2 size = world.screenSize();
  EXPECT_TRUE(Near(screen, {size.x / 2, size.y / 2, 12.0f}, 1e-3f));
}

// Half of 90 degrees has a tangent of 1, so a point 5 ahead and 5 up lies exactly on the edge.
TEST_F(CameraTest, TopEdgeOfTheFieldOfViewIsTheTopOfTheScreen) {
  camera.fieldOfView = 90.0f;  // at distance d the top edge is d above the axis
  const Vec3 screen = camera.WorldToScreenPoint(object.position() + Vec3{0, 5, 5});
  EXPECT_NEAR(screen.y, world.screenSize().y, 1e-2f);
  EXPECT_NEAR(screen.x, world.screenSize().x / 2, 1e-3f);
  const Vec3 right = camera.WorldToScreenPoint(object.position() + Vec3{1, 0, 5});
  EXPECT_GT(right.x, world.screenSize().x / 2) << "world right is screen right";
}

TEST(CameraScreenShapeTest, ATallerPhoneKeepsTheWidthOfViewAndSeesMoreAboveAndBelow) {
  const float halfHeightAt10 = 10.0f * std::tan(glm::radians(30.0f));  // fieldOfView 60 at 9:16
  const Vec3 rightEdge{halfHeightAt10 * 9.0f / 16.0f, 0.0f, 10.0f};
  const Vec3 topEdge{0.0f, halfHeightAt10, 10.0f};
  for (const Vec2 size : {Vec2(540.0f, 960.0f), Vec2(540.0f, 1170.0f), Vec2(540.0f, 1260.0f)}) {
    SCOPED_TRACE(size.y);
    WorldConfig config;
    config.screenSize = size;
    World world(config);
    InstallServices(world);
    auto& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
    EXPECT_NEAR(camera.WorldToScreenPoint(rightEdge).x, size.x, 0.05f) << "the road's width fits on every phone";
    const float top = camera.WorldToScreenPoint(topEdge).y;
    EXPECT_NEAR(top - size.y / 2.0f, 480.0f, 0.05f) << "what a 9:16 screen shows keeps its size on screen";
    // The ray through the middle of the right edge must have the slope 3.248 / 10, or touches
    // would miss what is drawn there on tall screens.
    const Ray ray = camera.ScreenPointToRay({size.x, size.y / 2.0f});
    EXPECT_NEAR(ray.direction.x / ray.direction.z, rightEdge.x / 10.0f, 1e-4f) << "rays agree with the picture";
  }
}

// The sign of z is how a caller can tell a point behind the camera from one in front.
TEST_F(CameraTest, PointBehindGivesNegativeDepth) {
  const Vec3 screen = camera.WorldToScreenPoint(object.position() - object.forward() * 3.0f);
  EXPECT_NEAR(screen.z, -3.0f, 1e-4f);
}

// The third angle adds a roll, so x and y cannot be handled separately without the round trip
// failing.
TEST_F(CameraTest, ScreenPointToRayIsTheInverseOfWorldToScreen) {
  object.SetEulerAngles({15, 300, 5});
  const Vec3 points[] = {{0, 0, 20}, {7, -2, 9}, {-3, 8, 30}};
  for (const Vec3 point : points) {
    const Vec3 screen = camera.WorldToScreenPoint(point);
    ASSERT_GT(screen.z, 0.0f);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Measured from the ray's origin, which lies on the near plane and not at the camera. GetPoint
    // then gives the nearest point on the line, which equals the point only if the ray goes
    // through it.
    const float along = glm::dot(point - ray.origin, ray.direction);
    EXPECT_TRUE(Near(ray.GetPoint(along), point, 1e-3f)) << "the ray passes through the point";
    EXPECT_NEAR(glm::dot(ray.origin - object.position(), object.forward()), camera.nearClipPlane, 1e-4f)
        << "starting on the near plane";
  }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToScreen) {
  object.SetEulerAngles({10, 40, 0});
  const Vec3 point{5, 1, 12};
  const Vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * Vec4(point, 1.0f);
  const Vec2 size = world.screenSize();
  // After the divide by w the picture runs from -1 to 1 on both axes. Adding 1 and halving maps it
  // to 0 to 1, so 0 becomes half the screen size. The y axis is not flipped.
  const Vec2 pixels{(clip.x / clip.w + 1.0f) * 0.5f * size.x, (clip.y / clip.w + 1.0f) * 0.5f * size.y};
  const Vec3 screen = camera.WorldToScreenPoint(point);
  EXPECT_NEAR(pixels.x, screen.x, 1e-2f);
  EXPECT_NEAR(pixels.y, screen.y, 1e-2f);
}

// Needs a world of its own, since the fixture's world already holds a tagged camera. The steps go
// through the fallbacks: null without cameras, any untagged one, the tagged one, and the untagged
// one again once the tagged object is inactive.
TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  World w;
  InstallServices(w);
  EXPECT_EQ(Camera::Main(w), nullptr);
  auto& other = w.CreateObject("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(w), &other) << "with none tagged, the first camera";
  GameObject& tagged = w.CreateObject("Main Camera");
  tagged.SetTag("MainCamera");
  auto& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(w), &main);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::Main(w), &other);
}

}  // namespace
}  // namespace cr::test
