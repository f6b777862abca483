#include "platform/sdl/screen_mapping.h"

#include <gtest/gtest.h>

namespace cr {
namespace {

const Vec2 kPortrait{540.0f, 960.0f};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f);
  EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

TEST(ScreenMappingTest, ASurfaceOfTheScreensShapeIsCoveredAndTheYAxisFlips) {
  const ScreenMapping m(kPortrait, 270, 480);
  EXPECT_EQ(m.viewport().x, 0);
  EXPECT_EQ(m.viewport().y, 0);
  EXPECT_EQ(m.viewport().width, 270);
  EXPECT_EQ(m.viewport().height, 480);
  ExpectNear(m.ToScreen(0.0f, 0.0f), {0.0f, 960.0f});    // window top left
  ExpectNear(m.ToScreen(270.0f, 480.0f), {540.0f, 0.0f});  // window bottom right
  ExpectNear(m.ToScreen(135.0f, 120.0f), {270.0f, 720.0f});
}

TEST(ScreenMappingTest, AWiderSurfaceGetsBarsLeftAndRightAndTheMiddleStaysTheMiddle) {
  const ScreenMapping m(kPortrait, 1000, 960);
  EXPECT_EQ(m.viewport().width, 540);
  EXPECT_EQ(m.viewport().height, 960);
  EXPECT_EQ(m.viewport().x, 230);
  EXPECT_EQ(m.viewport().y, 0);
  ExpectNear(m.ToScreen(500.0f, 480.0f), {270.0f, 480.0f});
  ExpectNear(m.ToScreen(230.0f, 960.0f), {0.0f, 0.0f});
}

TEST(ScreenMappingTest, ATallerSurfaceGetsBarsAboveAndBelow) {
  const ScreenMapping m(kPortrait, 540, 1200);
  EXPECT_EQ(m.viewport().height, 960);
  EXPECT_EQ(m.viewport().y, 120);
  ExpectNear(m.ToScreen(270.0f, 600.0f), {270.0f, 480.0f});
}

TEST(ScreenMappingTest, PointsInTheBarsClampToTheScreensEdge) {
  const ScreenMapping m(kPortrait, 1000, 960);
  ExpectNear(m.ToScreen(10.0f, 480.0f), {0.0f, 480.0f});
  ExpectNear(m.ToScreen(990.0f, -50.0f), {540.0f, 960.0f});
}

TEST(ScreenMappingTest, ADegenerateSurfaceStillGivesAUsableViewport) {
  const ScreenMapping m(kPortrait, 0, 0);
  EXPECT_GE(m.viewport().width, 1);
  EXPECT_GE(m.viewport().height, 1);
}

}  // namespace
}  // namespace cr
