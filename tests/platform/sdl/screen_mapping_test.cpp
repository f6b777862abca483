/*
 * Checks how a portrait screen is placed on a surface of another size and how window points map
 * back to it. A mapping built from both sizes yields a centred viewport, and ToScreen reverses
 * that placement, turning y from downward to upward. FitScreen works a step earlier: it picks the
 * screen size that is then given to the mapping.
 */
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
  // One window point is two screen units: x is 135 * 2 = 270 and y is 960 - 120 * 2 = 720.
  ExpectNear(m.ToScreen(135.0f, 120.0f), {270.0f, 720.0f});
}

TEST(ScreenMappingTest, AWiderSurfaceGetsBarsLeftAndRightAndTheMiddleStaysTheMiddle) {
  // The height fits at scale 1, so the spare width is split into bars of (1000 - 540) / 2 = 230.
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
  // The upper bar is 120 high, so window row 600 is 480 into the viewport, the screen's middle.
  ExpectNear(m.ToScreen(270.0f, 600.0f), {270.0f, 480.0f});
}

TEST(ScreenMappingTest, PointsInTheBarsClampToTheScreensEdge) {
  const ScreenMapping m(kPortrait, 1000, 960);
  // The viewport spans columns 230 to 770; 10 and 990 fall outside it and take the nearest edge,
  // and a row above the window takes the top.
  ExpectNear(m.ToScreen(10.0f, 480.0f), {0.0f, 480.0f});
  ExpectNear(m.ToScreen(990.0f, -50.0f), {540.0f, 960.0f});
}

// A surface of no size must still give at least one pixel each way, so nothing later divides by
// zero.
TEST(ScreenMappingTest, ADegenerateSurfaceStillGivesAUsableViewport) {
  const ScreenMapping m(kPortrait, 0, 0);
  EXPECT_GE(m.viewport().width, 1);
  EXPECT_GE(m.viewport().height, 1);
}

}  // namespace
}  // namespace cr

namespace cr {
namespace {

TEST(ScreenMappingTest, APortraitSurfaceUpToNineByTwentyOneIsFilledWithoutBars) {
  struct Case {
    const char* name;
    int width, height;
    Vec2 screen;
    bool filled;
  };
  // The width stays 540 and the height follows the surface: 540 * 2340 / 1080 = 1170. It stops at
  // 540 * 21 / 9 = 1260 and never drops below the design's 960, so 800 x 960 keeps 960 and gets
  // bars.
  const Case cases[] = {
      {"9:16, the design's own shape", 1080, 1920, kPortrait, true},
      {"9:19.5", 1080, 2340, {540.0f, 1170.0f}, true},
      {"9:21", 540, 1260, {540.0f, 1260.0f}, true},
      {"taller than 9:21 stops there", 540, 1400, {540.0f, 1260.0f}, false},
      {"squarer than the design", 800, 960, kPortrait, false},
      {"landscape desktop", 1920, 1080, kPortrait, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 screen = ScreenMapping::FitScreen(kPortrait, c.width, c.height);
    ExpectNear(screen, c.screen);
    const ScreenMapping m(screen, c.width, c.height);
    const bool filled = m.viewport().width == c.width && m.viewport().height == c.height;
    EXPECT_EQ(filled, c.filled) << m.viewport().width << "x" << m.viewport().height;
  }
}

}  // namespace
}  // namespace cr
