// Choosing the live virtual camera and blending the main camera between virtual cameras.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/constraint.h"
#include "services_fixture.h"

namespace cr::test {
namespace {

// Builds a tagged main camera, puts virtual cameras into the world beside it, steps frames, and
// then reads which one is live and where the main camera ended up. Tests change priorities,
// activity, follow targets or blend times between frames, and a change shows only after a frame
// has run. Virtual() makes the cameras and live() asks the director for its choice. A test about
// blending first runs one frame, because the first live camera is cut to and only a later change
// starts a blend.
class CameraDirectorTest : public ServicesTest {
 protected:
  // The tag and the Camera component are both set here, before a test adds its first virtual
  // camera, so the director has a main camera to move from the first frame on.
  CameraDirectorTest() : main(Make("Main Camera")) {
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
  }

  // Setting the priority counts as a fresh claim among equals, so with equal priorities the order
  // of the calls to this helper decides which camera is live. The position and yaw are the pose
  // the main camera should take over.
  VirtualCamera& Virtual(std::string name, int priority, Vec3 position = Vec3{0.0f}, float yaw = 0.0f) {
    GameObject& object = Make(std::move(name), position);
    object.SetEulerAngles({0, yaw, 0});
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.SetPriority(priority);
    return camera;
  }

  // Gives null while the world holds no virtual camera, as the last test here expects.
  VirtualCamera* live() const { return world.GetSystem<CameraDirector>()->liveCamera(); }

  GameObject& main;
};

TEST_F(CameraDirectorTest, HighestPriorityIsLive) {
  auto& low = Virtual("low", 5);
  auto& high = Virtual("high", 20);
  // Made last but with a middle priority, so being the newest is not enough to win: 20 beats 10.
  Virtual("middle", 10);
  RunFrames(1);
  EXPECT_EQ(live(), &high);
  low.SetPriority(30);
  RunFrames(1);
  EXPECT_EQ(live(), &low);
}

// Each step below renews one camera's claim at the same priority of 10, so the live camera swaps
// between a and b although no number changes.
TEST_F(CameraDirectorTest, TieGoesToTheMostRecentlyActivatedOrGivenItsPriority) {
  auto& a = Virtual("a", 10);
  auto& b = Virtual("b", 10);
  RunFrames(1);
  EXPECT_EQ(live(), &b) << "made last";

  a.SetEnabled(false);
  RunFrames(1);
  a.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(live(), &a) << "enabled again";

  b.SetPriority(10);
  RunFrames(1);
  EXPECT_EQ(live(), &b) << "given its priority, even the same one";

  // Turning off the object has the same effect as disabling the component: the camera drops out, a
  // takes over, and coming back makes b the most recent again.
  b.gameObject().SetActive(false);
  RunFrames(1);
  EXPECT_EQ(live(), &a) << "an inactive object's camera is never live";
  b.gameObject().SetActive(true);
  RunFrames(1);
  EXPECT_EQ(live(), &b) << "activated again";
}

// No blend time is set, and the numbers rest on the default lasting 2 seconds: 0.5 s gives t =
// 0.25, 1 s gives t = 0.5 and 2 s ends the blend.
TEST_F(CameraDirectorTest, BlendFollowsTheEaseInOutCurve) {
  Virtual("a", 10, {0, 0, 0}, 0.0f);
  auto& b = Virtual("b", 5, {10, 0, 0}, 90.0f);
  RunFrames(1);
  EXPECT_TRUE(Near(main.position(), {0, 0, 0})) << "the first live camera is cut to";

  b.SetPriority(20);
  // The frame that notices the change shows t = 0, so the times that follow are measured from the
  // end of this frame.
  RunFrames(1);
  EXPECT_TRUE(Near(main.position(), {0, 0, 0})) << "t = 0 in the frame of the change";
  EXPECT_TRUE(world.GetSystem<CameraDirector>()->isBlending());

  // The curve value scales the 10 units between the cameras: 10 * 0.15625 = 1.5625. A straight
  // line would give 2.5.
  RunSeconds(0.5f);  // t = 0.25: 3t^2 - 2t^3 = 0.15625
  EXPECT_TRUE(Near(main.position(), {1.5625f, 0, 0}));
  RunSeconds(0.5f);  // t = 0.5: halfway
  EXPECT_TRUE(Near(main.position(), {5, 0, 0}));
  EXPECT_NEAR(main.eulerAngles().y, 45.0f, 1e-2f) << "rotation blends on the same curve";
  RunSeconds(1.0f);
  EXPECT_TRUE(Near(main.position(), {10, 0, 0}));
  EXPECT_FALSE(world.GetSystem<CameraDirector>()->isBlending());
}

// Only b carries the 0.5 s, so reaching halfway after 0.25 s shows that the outgoing camera's time
// is not used. From 0 to 10, halfway is 5.
TEST_F(CameraDirectorTest, IncomingCameraSetsTheBlendTime) {
  Virtual("a", 10);
  auto& b = Virtual("b", 5, {10, 0, 0});
  b.blendTime = 0.5f;
  RunFrames(1);
  b.SetPriority(20);
  RunFrames(1);
  RunSeconds(0.25f);
  EXPECT_TRUE(Near(main.position(), {5, 0, 0}));

  // Starts with priority 1 so that it exists without being live. Raising it to 40 comes while the
  // blend to b is still running, and the zero time ends that blend at once.
  auto& c = Virtual("c", 1, {-10, 0, 0});
  c.blendTime = 0.0f;
  RunFrames(1);
  c.SetPriority(40);
  RunFrames(1);
  EXPECT_TRUE(Near(main.position(), {-10, 0, 0})) << "a blend time of 0 cuts";
}

// After 1 s of the 2 s blend the picture is at x = 5. The second blend must start there and not at
// b's 10: halfway from 5 to 20 is 12.5, while starting from b would give 15.
TEST_F(CameraDirectorTest, ChangeMidBlendStartsFromThePoseShown) {
  Virtual("a", 10, {0, 0, 0});
  auto& b = Virtual("b", 5, {10, 0, 0});
  auto& c = Virtual("c", 1, {20, 0, 0});
  RunFrames(1);
  b.SetPriority(20);
  RunFrames(1);
  RunSeconds(1.0f);
  ASSERT_TRUE(Near(main.position(), {5, 0, 0}));
  c.SetPriority(30);
  RunFrames(1);
  EXPECT_TRUE(Near(main.position(), {5, 0, 0})) << "no jump";
  RunSeconds(1.0f);
  EXPECT_TRUE(Near(main.position(), {12.5f, 0, 0})) << "halfway from the shown pose to c";
}

TEST_F(CameraDirectorTest, FollowKeepsTheOffsetInWorldAxesAndLookAtFacesTheTarget) {
  GameObject& runner = Make("runner", {0, 0, 0});
  // The runner is turned so that an offset wrongly taken in its own frame would show. In world
  // axes the camera lands at (3, 0, 40) + (0, 5, -10) = (3, 5, 30).
  runner.SetEulerAngles({0, 90, 0});
  auto& camera = Virtual("follow cam", 10);
  camera.follow = &runner;
  camera.followOffset = {0, 5, -10};
  camera.lookAt = &runner;
  RunFrames(1);
  runner.SetPosition({3, 0, 40});
  RunFrames(1);
  EXPECT_TRUE(Near(camera.gameObject().position(), {3, 5, 30})) << "world axes: the runner's turn is ignored";
  EXPECT_TRUE(Near(main.position(), {3, 5, 30}));
  // From the camera at (3, 5, 30) to the runner at (3, 0, 40) is (0, -5, 10), which is scaled to
  // length 1 to compare with the forward vector.
  const Vec3 toRunner = glm::normalize(Vec3{0, -5, 10});
  EXPECT_TRUE(Near(main.forward(), toRunner));

  // Clears only the follow target. The look-at target stays set, so the camera may still turn but
  // must not move.
  camera.follow = ObjectRef{};
  runner.SetPosition({3, 0, 80});
  RunFrames(1);
  EXPECT_TRUE(Near(camera.gameObject().position(), {3, 5, 30})) << "without a target it stays where it is";
}

// The bounds limit the followed point before the offset is added, not the camera itself. A walker
// at z = 20 is held to 12, and 12 - 14 puts the camera at -2. Equal bounds of 0 on x keep the
// camera centred however far the walker strays.
TEST_F(CameraDirectorTest, FollowStopsAtItsBoundsAndEqualBoundsHoldAnAxisStill) {
  GameObject& walker = Make("walker");
  auto& camera = Virtual("hub cam", 10);
  camera.follow = &walker;
  camera.followOffset = {0, 30, -14};
  camera.followMin = {0, -100, -5};
  camera.followMax = {0, 100, 12};
  struct Row {
    Vec3 walker;
    Vec3 camera;
  };
  for (const Row& row : {Row{{8, 3, 0}, {0, 33, -14}}, Row{{-8, 3, -9}, {0, 33, -19}}, Row{{2, 3, 20}, {0, 33, -2}},
                         Row{{0, 3, 7}, {0, 33, -7}}}) {
    walker.SetPosition(row.walker);
    RunFrames(1);
    EXPECT_TRUE(Near(main.position(), row.camera)) << "walker at " << row.walker.x << ", " << row.walker.z;
  }
}

// The dead zone is a half width around the held point. With 4 on x, a walker at 7 drags the point
// to 7 - 4 = 3, and one at -2 drags it back to -2 + 4 = 2. Axes with a zone of 0 follow exactly.
TEST_F(CameraDirectorTest, FollowHoldsStillWhileTheTargetIsInsideTheDeadZoneAndTrailsItAtItsEdge) {
  GameObject& walker = Make("walker", {-6, 0, 0});
  auto& camera = Virtual("hub cam", 10);
  camera.follow = &walker;
  camera.followOffset = {0, 10, 0};
  camera.followDeadZone = {4, 0, 0};
  camera.followMin = {-3, -100, -100};
  struct Row {
    Vec3 walker;
    float cameraX;
    const char* why;
  };
  // The rows must stay in this order, because the held point carries over from one to the next.
  // The walker at 5 leaves the camera at 3 only because the row before put it there.
  for (const Row& row : {Row{{-6, 0, 0}, -3, "starts on the target, within its bounds"}, Row{{1, 0, 0}, -3, "inside"},
                         Row{{7, 0, 0}, 3, "trails at the edge"}, Row{{5, 0, 2}, 3, "back inside: holds x, z follows"},
                         Row{{-2, 0, 2}, 2, "trails the other way"}}) {
    walker.SetPosition(row.walker);
    RunFrames(1);
    EXPECT_TRUE(Near(main.position(), {row.cameraX, 10, row.walker.z})) << row.why;
  }
}

// Only the yaw turns the offset; the pitch of 30 tilts the view and leaves the height at 9. At yaw
// 45 the 9 units behind split into 9 * 0.7071 = 6.364 on both x and z.
TEST_F(CameraDirectorTest, AnOrbitingCameraSwingsRoundItsTargetAsItsYawTurnsAndKeepsItInView) {
  GameObject& runner = Make("runner", {2, 0, 50});
  auto& camera = Virtual("orbit cam", 10);
  camera.follow = &runner;
  camera.followOffset = {0, 9, -9};
  camera.orbit = true;
  struct Row {
    float yaw;
    Vec3 offset;
  };
  // A quarter turn to the right puts the camera on the runner's left, looking across the road.
  for (const Row& row : {Row{0, {0, 9, -9}}, Row{90, {-9, 9, 0}}, Row{-90, {9, 9, 0}}, Row{45, {-6.364f, 9, -6.364f}}}) {
    camera.gameObject().SetEulerAngles({30, row.yaw, 0});
    RunFrames(1);
    EXPECT_TRUE(Near(main.position(), runner.position() + row.offset)) << "yaw " << row.yaw;
    const Vec3 toRunner = glm::normalize(runner.position() - main.position());
    // The camera looks 30 degrees down while the runner lies 45 degrees down, so the angle between
    // them is 15 degrees and the dot product about 0.966.
    EXPECT_GT(glm::dot(main.forward(), toRunner), 0.9f) << "yaw " << row.yaw << ": the runner stays in the middle";
  }
}

// The runner's jump has to pass through the constraint and then the follow within one frame: 100 +
// 3 gives the item's z, and the camera sits 4 above it. Choosing the camera first would leave it
// at the item's old z of 3.
TEST_F(CameraDirectorTest, FollowsAConstrainedTargetWhereTheConstraintPutItThisFrame) {
  GameObject& runner = Make("runner");
  GameObject& item = Make("item");
  item.AddComponent<ParentConstraint>().AddSource({&runner, 1.0f});
  item.GetComponent<ParentConstraint>()->SetTranslationOffset(0, {0, 0, 3});
  auto& camera = Virtual("item cam", 10);
  camera.follow = &item;
  camera.followOffset = {0, 4, 0};
  RunFrames(1);
  runner.SetPosition({0, 0, 100});
  RunFrames(1);
  EXPECT_TRUE(Near(main.position(), {0, 4, 103})) << "constraints run before the camera choice";
}

TEST_F(CameraDirectorTest, WithoutVirtualCamerasTheMainCameraIsLeftAlone) {
  main.SetPosition({1, 2, 3});
  RunFrames(2);
  EXPECT_EQ(live(), nullptr);
  EXPECT_TRUE(Near(main.position(), {1, 2, 3}));
}

}  // namespace
}  // namespace cr::test
