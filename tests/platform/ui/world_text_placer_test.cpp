// Where world labels are drawn: inside the screen, and clear of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/services.h"
#include "platform/ui/ui_fixture.h"

namespace cr::test {
namespace {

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
  // Each drawn label's screen box, from its drawn point and the placer's width estimate.
  std::vector<std::pair<Vec2, Vec2>> Boxes() {
    Frame();
    list.Build(world);
    std::vector<std::pair<Vec2, Vec2>> out;
    for (const UiDrawItem& item : list.items()) {
      if (!item.worldText) continue;
      const Vec3 p = camera->WorldToScreenPoint(item.corners[0]);
      const float ppu = world.screenSize().y / (2.0f * p.z * std::tan(glm::radians(camera->verticalFieldOfView()) * 0.5f));
      const Vec2 half = Vec2(static_cast<float>(item.worldText->text().size()) * WorldTextPlacer::kAdvance, 1.0f) *
                        item.worldText->size() * ppu * 0.5f;
      out.emplace_back(Vec2(p) - half, Vec2(p) + half);
    }
    return out;
  }
  Camera* camera = nullptr;
  UiDrawList list;
};

TEST_F(WorldTextPlacerTest, ALabelNearAnEdgeIsMovedInWhileItsObjectStaysPut) {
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
    EXPECT_EQ(label.gameObject().position(), c.at);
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
  EXPECT_NEAR(boxes[0].first.y + boxes[0].second.y, 960.0f, 0.5f) << "the first label keeps its place";
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const bool apart = boxes[i].second.x <= boxes[j].first.x || boxes[j].second.x <= boxes[i].first.x ||
                         boxes[i].second.y <= boxes[j].first.y || boxes[j].second.y <= boxes[i].first.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  EXPECT_GT(boxes[2].first.y, boxes[1].first.y) << "the newest goes on top";
  EXPECT_NEAR(boxes[3].first.x + boxes[3].second.x, 2.0f * camera->WorldToScreenPoint({1.5f, -4.0f, 10.0f}).x, 0.5f)
      << "a label with room of its own is drawn where it is";
}

TEST_F(WorldTextPlacerTest, LabelsCrowdedUnderTheTopRowStackDownward) {
  Label("+$2", {0.0f, 5.8f, 10.0f});
  Label("+$3", {0.1f, 5.8f, 10.0f});
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  const float top = 960.0f * (1.0f - WorldTextPlacer::kTopBand);
  for (const auto& box : boxes) EXPECT_LE(box.second.y, top - WorldTextPlacer::kMargin + 0.5f);
  EXPECT_LE(boxes[1].second.y, boxes[0].first.y + 0.5f) << "the newer one goes below the older";
}

}  // namespace
}  // namespace cr
