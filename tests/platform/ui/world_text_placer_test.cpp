// Where world labels are drawn: inside the screen, and clear of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/services.h"
#include "platform/ui/ui_fixture.h"
#include "support/screen_boxes.h"

namespace cr::test {
namespace {

// Checks label placement on a 540 x 960 screen by building the draw list and reading back the box
// of each drawn label. Label puts a WorldText in the world, and Boxes runs a frame, rebuilds the
// list and returns the boxes in pixels. The camera keeps its default pose, so a point on the z
// axis lands at the screen's centre, (270, 480). The tests index the boxes in the order the labels
// were created.
class WorldTextPlacerTest : public UiTest {
 protected:
  WorldTextPlacerTest() {
    InstallServices(world);
    camera = &world.CreateObject("Main Camera").AddComponent<Camera>();
  }
  WorldText& Label(const std::string& text, Vec3 at) {
    GameObject& o = world.CreateObject("Label " + text);
    o.SetPosition(at);
    auto& label = o.AddComponent<WorldText>();
    label.SetText(text);
    return label;
  }
  // Each drawn label's screen box.
  std::vector<std::pair<Vec2, Vec2>> Boxes() {
    // The frame has to run before Build, so that labels added since the last call are set up when
    // the list is made.
    Frame();
    list.Build(world);
    std::vector<std::pair<Vec2, Vec2>> out;
    for (const DrawnLabel& drawn : DrawnLabels(*camera, list)) out.emplace_back(drawn.box.min, drawn.box.max);
    return out;
  }
  Camera* camera = nullptr;
  UiDrawList list;
};

TEST_F(WorldTextPlacerTest, ALabelNearAnEdgeIsMovedInWhileItsObjectStaysPut) {
  // Half the view's height at depth 10 is 10 x tan 30, about 5.77 units, and the aspect ratio
  // brings half the width to about 3.25. A label centred there would have half its box outside,
  // and y = 5.8 is already just above the view.
  const float edgeX = 10.0f * std::tan(glm::radians(30.0f)) * 540.0f / 960.0f;  // right edge at depth 10
  const struct {
    const char* name;
    Vec3 at;
  } cases[] = {{"right", {edgeX, 0.0f, 10.0f}}, {"left", {-edgeX, 0.0f, 10.0f}}, {"top", {0.0f, 5.8f, 10.0f}},
               {"bottom right corner", {edgeX - 0.1f, -5.7f, 10.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorldText& label = Label("+$25", c.at);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].first.x, WorldTextPlacer::kMargin - 0.5f);
    EXPECT_GE(boxes[0].first.y, WorldTextPlacer::kMargin - 0.5f);
    EXPECT_LE(boxes[0].second.x, 540.0f - WorldTextPlacer::kMargin + 0.5f);
    EXPECT_LE(boxes[0].second.y, 960.0f * (1.0f - WorldTextPlacer::kTopBand) - WorldTextPlacer::kMargin + 0.5f)
        << "below the row at the top";
    // The shift applies to the drawing; the object's world position must come through unchanged.
    EXPECT_EQ(label.gameObject().position(), c.at);
    // Removed so that the next case again finds one box and has no neighbour to be pushed by.
    world.Destroy(label.gameObject());
  }
}

TEST_F(WorldTextPlacerTest, OverlappingLabelsStackUpwardAndTheOlderOneStaysPut) {
  Label("$ 45", {0.0f, 0.0f, 10.0f});
  Label("+$2", {0.3f, 0.2f, 10.0f});
  Label("+$3", {0.0f, -0.1f, 10.0f});
  Label("far", {1.5f, -4.0f, 10.0f});
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  // The two edges add up to twice the centre, so 960 means the label is still centred at 480.
  EXPECT_NEAR(boxes[0].first.y + boxes[0].second.y, 960.0f, 0.5f) << "the first label keeps its place";
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      // Two boxes are clear of each other if they are separated along either axis; touching edges
      // count as apart.
      const bool apart = boxes[i].second.x <= boxes[j].first.x || boxes[j].second.x <= boxes[i].first.x ||
                         boxes[i].second.y <= boxes[j].first.y || boxes[j].second.y <= boxes[i].first.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  EXPECT_GT(boxes[2].first.y, boxes[1].first.y) << "the newest goes on top";
  EXPECT_NEAR(boxes[3].first.x + boxes[3].second.x, 2.0f * camera->WorldToScreenPoint({1.5f, -4.0f, 10.0f}).x, 0.5f)
      << "a label with room of its own is drawn where it is";
}

// Both labels start above the top limit, so there is no room to stack upward and the second has to
// go under the first.
TEST_F(WorldTextPlacerTest, LabelsCrowdedUnderTheTopRowStackDownward) {
  Label("+$2", {0.0f, 5.8f, 10.0f});
  Label("+$3", {0.1f, 5.8f, 10.0f});
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  const float top = 960.0f * (1.0f - WorldTextPlacer::kTopBand);
  for (const auto& box : boxes) EXPECT_LE(box.second.y, top - WorldTextPlacer::kMargin + 0.5f);
  EXPECT_LE(boxes[1].second.y, boxes[0].first.y + 0.5f) << "the newer one goes below the older";
}

TEST_F(WorldTextPlacerTest, ALabelCloseToTheCameraIsDrawnSmallerAndOneWhollyOffTheScreenStaysOff) {
  Label("+$2", {0.0f, 0.0f, 1.5f});  // a line of 1 unit would be about 550 px tall here
  Label("+$3", {6.0f, 0.0f, 3.0f});  // far right of the view at this depth
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The height limit is a fraction of the screen's width, hence 540 and not 960.
  EXPECT_NEAR(boxes[0].second.y - boxes[0].first.y, WorldTextPlacer::kMaxHeight * 540.0f, 0.5f);
  EXPECT_NEAR((boxes[0].first.y + boxes[0].second.y) * 0.5f, 480.0f, 0.5f) << "smaller around its own point";
  // At depth 3 the view reaches about 0.97 units to the right, so x = 6 is far outside. The label
  // is still in the list, but its box stays beyond the right edge instead of being moved to the
  // margin.
  EXPECT_GT(boxes[1].first.x, 540.0f) << "the camera has passed it: not pulled in";
}

}  // namespace
}  // namespace cr::test
