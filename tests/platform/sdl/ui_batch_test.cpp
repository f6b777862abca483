/*
 * Checks how text becomes glyph quads in a UiBatch: alignment in a box, line spacing, a turned
 * frame, reuse of storage and a notice shrunk to the screen. Each test adds text to a batch and
 * reads the result back from its vertices or quad count, often through InkBounds, which reduces
 * the glyph quads to the box around them. The fixture loads a font before each test and skips it
 * when the fallback font file is missing.
 */
#include "platform/sdl/ui_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/sdl/font_atlas.h"
#include "platform/sdl/ui_builder.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

// Bounds of the glyph quads added from vertex `first` on.
RectBounds InkBounds(const UiBatch& batch, std::size_t first = 0) {
  // Starts inside out so that the first glyph vertex sets both corners; with no glyphs the box
  // stays inverted.
  RectBounds b{Vec2(1e9f), Vec2(-1e9f)};
  const auto v = batch.vertices();
  for (std::size_t i = first; i < v.size(); ++i) {
    if (v[i].style.x != static_cast<float>(UiShape::Glyph)) continue;
    b.min = glm::min(b.min, Vec2(v[i].position));
    b.max = glm::max(b.max, Vec2(v[i].position));
  }
  return b;
}

class UiBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp and keeps the test body from running, so no test uses an
    // unloaded font.
    if (!std::ifstream(FontAtlas::FallbackPaths()[0]).good()) GTEST_SKIP() << "DejaVu Sans is not installed";
    std::string error;
    ASSERT_TRUE(font.Load("", error)) << error;
  }
  FontAtlas font;
  UiBatch batch;
  const RectBounds box{Vec2(100.0f, 200.0f), Vec2(400.0f, 300.0f)};
};

TEST_F(UiBatchTest, MiddleCentreTextIsCentredInItsBox) {
  batch.AddText(font, "LVL 12", 40.0f, TextAlignment::MiddleCenter, box, UiFrame{}, Color(1.0f));
  const RectBounds ink = InkBounds(batch);
  EXPECT_NEAR(ink.center().x, box.center().x, 3.0f);
  EXPECT_NEAR(ink.center().y, box.center().y, 8.0f);
  EXPECT_EQ(batch.quadCount(), 5u);  // the space draws nothing
}

TEST_F(UiBatchTest, CornerAlignmentsHugTheirCorners) {
  batch.AddText(font, "Tap", 40.0f, TextAlignment::UpperLeft, box, UiFrame{}, Color(1.0f));
  const RectBounds upperLeft = InkBounds(batch);
  EXPECT_NEAR(upperLeft.min.x, box.min.x, 4.0f);
  EXPECT_LE(upperLeft.max.y, box.max.y);
  // The y axis points up, so the upper edge is max.y: the ink's top must lie above 288 and no
  // higher than 300.
  EXPECT_GT(upperLeft.max.y, box.max.y - 12.0f);
  // Marks where the second text's vertices begin, so that its bounds leave out the first text.
  const std::size_t next = batch.vertices().size();
  batch.AddText(font, "Tap", 40.0f, TextAlignment::LowerRight, box, UiFrame{}, Color(1.0f));
  const RectBounds lowerRight = InkBounds(batch, next);
  EXPECT_NEAR(lowerRight.max.x, box.max.x, 4.0f);
  EXPECT_GE(lowerRight.min.y, box.min.y);
  EXPECT_LT(lowerRight.min.y, box.min.y + 12.0f);
}

TEST_F(UiBatchTest, LineBreaksStackLinesOneLineHeightApart) {
  batch.AddText(font, "A\nA", 40.0f, TextAlignment::UpperLeft, box, UiFrame{}, Color(1.0f));
  ASSERT_EQ(batch.quadCount(), 2u);
  const auto v = batch.vertices();
  // Each quad has four vertices, so 0 and 4 are the same corner of the two letters; the difference
  // is positive because the second line lies lower.
  EXPECT_NEAR(v[0].position.y - v[4].position.y, 40.0f, 0.01f);
}

TEST_F(UiBatchTest, TextFollowsItsFramesAxes) {
  UiFrame turned;
  turned.origin = Vec3(0.0f, 0.0f, 5.0f);
  turned.xAxis = Vec3(0.0f, 0.0f, 2.0f);  // reads along +z at twice the size
  turned.yAxis = kUp;
  batch.AddText(font, "W", 10.0f, TextAlignment::MiddleCenter, RectBounds{}, turned, Color(1.0f));
  ASSERT_EQ(batch.quadCount(), 1u);
  float lo = 1e9f, hi = -1e9f;
  for (const UiVertex& v : batch.vertices()) {
    EXPECT_FLOAT_EQ(v.position.x, 0.0f);
    lo = std::min(lo, v.position.z);
    hi = std::max(hi, v.position.z);
  }
  EXPECT_NEAR((lo + hi) * 0.5f, 5.0f, 0.5f);                     // centred on the frame's origin
  EXPECT_NEAR(hi - lo, 2.0f * font.Measure("W", 10.0f), 1.0f);  // twice as wide as at unit scale
}

TEST_F(UiBatchTest, ClearingKeepsTheStorage) {
  batch.AddText(font, "+$25", 40.0f, TextAlignment::MiddleCenter, box, UiFrame{}, Color(1.0f));
  batch.Clear();
  EXPECT_EQ(batch.quadCount(), 0u);
  // The first text has already grown the batch's storage, so adding the same text after Clear must
  // allocate nothing.
  const std::uint64_t before = test::AllocationCount();
  batch.AddText(font, "+$25", 40.0f, TextAlignment::MiddleCenter, box, UiFrame{}, Color(1.0f));
  EXPECT_EQ(test::AllocationCount(), before);
}

TEST_F(UiBatchTest, ALongNoticeShrinksToFitTheScreen) {
  const Vec2 screen{108.0f, 192.0f};
  UiBuilder(font).AddNotice("The save file was damaged and kept aside as chainrun.db.bad", screen, batch);
  ASSERT_GT(batch.quadCount(), 1u);
  const auto v = batch.vertices();
  EXPECT_EQ(v[0].style.x, static_cast<float>(UiShape::Rect));  // the band comes first, under the text
  // InkBounds passes over the band's quad, so these limits apply to the text alone.
  const RectBounds ink = InkBounds(batch);
  EXPECT_GE(ink.min.x, 0.0f);
  EXPECT_LE(ink.max.x, screen.x);
  EXPECT_NEAR(ink.center().y, screen.y * 0.5f, 4.0f);
}

}  // namespace
}  // namespace cr
