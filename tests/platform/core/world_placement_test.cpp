// An object's world placement, kept as a pose and as a matrix made only when asked for: both
// follow every change above the object, whichever of the two is read first after the change,
// and the pose stamp moves with them and with nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/world.h"

namespace cr {
namespace {

// The world matrix composed afresh from the local values, root first.
Mat4 Composed(const GameObject& object) {
  // Scale applies first, then rotation, then translation, as the product is read from right to
  // left.
  const Mat4 local = glm::translate(Mat4{1.0f}, object.localPosition()) * glm::mat4_cast(object.localRotation()) *
                     glm::scale(Mat4{1.0f}, object.localScale());
  // Recurses to the root and multiplies each parent's matrix on the left. It uses local values
  // only, so it can't repeat a mistake in the stored world placement.
  return object.parent() ? Composed(*object.parent()) * local : local;
}

void ExpectNear(Vec3 actual, Vec3 expected, const char* what, int step) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << " after step " << step;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << " after step " << step;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what << " after step " << step;
}

TEST(WorldPlacementTest, PoseAndMatrixFollowEveryChangeAboveWhicheverIsReadFirst) {
  World world;
  GameObject& top = world.CreateObject("top");
  GameObject& middle = world.CreateObject("middle");
  GameObject& leaf = world.CreateObject("leaf");
  GameObject& elsewhere = world.CreateObject("elsewhere");
  middle.SetParent(&top, false);
  leaf.SetParent(&middle, false);
  middle.SetLocalPosition(Vec3{0.0f, 1.0f, 2.0f});
  leaf.SetLocalPosition(Vec3{1.0f, 0.0f, 0.0f});
  elsewhere.SetLocalPosition(Vec3{-5.0f, 0.0f, 3.0f});
  elsewhere.SetLocalEulerAngles(Vec3{0.0f, 45.0f, 0.0f});

  struct Step {
    std::function<void()> change;
    // Chooses which form is read first after the change. That read may refresh what is stored, and
    // the second must then be right as well.
    bool matrixFirst;
  };
  // The steps build on one another. The scale on `top` is equal in x and z, and `middle` is turned
  // about y alone, so the chain gains no shear and a pose can still match the matrix.
  const std::vector<Step> steps = {
      {[&] { top.SetLocalPosition(Vec3{3.0f, 0.0f, 0.0f}); }, false},
      {[&] { middle.SetLocalEulerAngles(Vec3{0.0f, 90.0f, 0.0f}); }, true},
      {[&] { top.SetLocalScale(Vec3{2.0f, 1.0f, 2.0f}); }, false},
      {[&] { top.SetLocalEulerAngles(Vec3{30.0f, 0.0f, 10.0f}); }, false},
      {[&] { leaf.SetLocalPosition(Vec3{0.0f, 0.0f, -1.0f}); }, true},
      {[&] { middle.SetParent(&elsewhere, false); }, false},
      {[&] { elsewhere.SetLocalPosition(Vec3{0.0f, 4.0f, 0.0f}); }, true},
      {[&] { middle.SetParent(nullptr, true); }, true},
  };
  const Vec3 point{0.5f, -1.0f, 2.0f};
  std::uint64_t stamp = leaf.poseStamp();
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    steps[i].change();
    const Mat4 expected = Composed(leaf);
    const Vec3 expectedPoint = Vec3(expected * Vec4(point, 1.0f));
    Vec3 byMatrix;
    Vec3 byPose;
    if (steps[i].matrixFirst) {
      byMatrix = leaf.TransformPoint(point);
      byPose = leaf.worldPose().TransformPoint(point);
    } else {
      byPose = leaf.worldPose().TransformPoint(point);
      byMatrix = leaf.TransformPoint(point);
    }
    ExpectNear(byMatrix, expectedPoint, "matrix", i);
    ExpectNear(byPose, expectedPoint, "pose", i);
    // The fourth column of the matrix holds the translation.
    ExpectNear(leaf.position(), Vec3(expected[3]), "position", i);
    EXPECT_NE(leaf.poseStamp(), stamp) << "after step " << i;
    stamp = leaf.poseStamp();
    // Reading the stamp again must not change it, otherwise a caller comparing stamps would see a
    // move that never happened.
    EXPECT_EQ(leaf.poseStamp(), stamp) << "unchanged after step " << i;
  }
  top.SetLocalPosition(Vec3{7.0f, 0.0f, 0.0f});
  // The last step left `middle` without a parent, so `top` is no longer above the leaf and moving
  // it must leave the stamp alone.
  EXPECT_EQ(leaf.poseStamp(), stamp) << "a move outside the leaf's chain";
}

}  // namespace
}  // namespace cr
