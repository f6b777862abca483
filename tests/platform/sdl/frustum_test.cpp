#include "platform/sdl/frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace cr {
namespace {

// A camera at the origin looking along +z (left-handed, as Camera builds it), 90 degrees up
// and down, square, seeing from 1 to 100.
Frustum Ahead() { return Frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f)); }

TEST(FrustumTest, SpheresInFrontAreSeenAndSpheresBehindAreNot) {
  const Frustum f = Ahead();
  EXPECT_TRUE(f.Overlaps({0.0f, 0.0f, 10.0f}, 0.5f));
  EXPECT_FALSE(f.Overlaps({0.0f, 0.0f, -10.0f}, 0.5f));
  EXPECT_FALSE(f.Overlaps({0.0f, 0.0f, 120.0f}, 0.5f)) << "past the far plane";
}

TEST(FrustumTest, ASphereCrossingAnEdgeCountsAsSeen) {
  const Frustum f = Ahead();
  // At depth 10 the view reaches 10 to each side.
  EXPECT_FALSE(f.Overlaps({12.0f, 0.0f, 10.0f}, 1.0f));
  EXPECT_TRUE(f.Overlaps({12.0f, 0.0f, 10.0f}, 2.0f));
  EXPECT_TRUE(f.Overlaps({0.0f, 0.0f, 0.5f}, 1.0f)) << "straddling the near plane";
}

TEST(FrustumTest, WorksForAnOrthographicBoxToo) {
  const Frustum box(glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, -10.0f, 10.0f));
  EXPECT_TRUE(box.Overlaps({4.0f, -4.0f, 0.0f}, 0.1f));
  EXPECT_FALSE(box.Overlaps({6.0f, 0.0f, 0.0f}, 0.5f));
}

}  // namespace
}  // namespace cr
