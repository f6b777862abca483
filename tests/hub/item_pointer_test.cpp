// The off-screen pointer under a camera looking straight down from 30 units, +z up the screen:
// where it sits, which sprite it shows, and how it turns.
#include <gtest/gtest.h>

#include <cmath>

#include "hub/hub_scene.h"
#include "hub/item_pointer.h"

namespace cr::test::hub {
namespace {

struct PointerScene {
  HubScene s;
  ItemPointer* pointer = nullptr;
  GameObject* target = nullptr;
  const Sprite* arrow = &s.world.assets().AddSprite({"Arrow", Color(1.0f), "arrow"});
  const Sprite* sign = &s.world.assets().AddSprite({"Sign", Color(1.0f), "circle"});

  explicit PointerScene(WorldConfig config = {}) : s(nullptr, config) {
    s.world.BeginSetupBatch();
    GameObject& overlay = s.world.CreateObject("PointerCanvas");
    overlay.AddComponent<Canvas>();
    pointer = &overlay.AddComponent<ItemPointer>();
    pointer->arrow.sprite = arrow;
    pointer->sign.sprite = sign;
    GameObject& mark = s.world.CreateObject("Pointer", &overlay);
    mark.AddComponent<Image>();
    mark.SetActive(false);
    target = &s.world.CreateObject("Target");
    s.world.EndSetupBatch();
  }
  /// Points at a target at `at` and runs a frame.
  void Aim(Vec3 at) {
    target->SetPosition(at);
    pointer->SetItemTransformForTutorials(*target);
    s.world.Step(kFrame);
  }
  GameObject& mark() const { return *pointer->pointerRectTransform; }
  const Sprite* shown() const { return pointer->image->sprite().get(); }
  Vec3 screenPoint(Vec3 at) const { return Camera::Main(s.world)->WorldToScreenPoint(at); }
};

TEST(ItemPointer, ATargetExactlyOnTheBorderCountsAsOutside) {
  // A 400 x 800 screen and a camera at the origin looking along +z: a point at depth 10 whose x
  // is half the view's half-width to the left is exactly 100 pixels from the left edge.
  WorldConfig config;
  config.screenSize = {400.0f, 800.0f};
  PointerScene p(config);
  Camera& camera = *Camera::Main(p.s.world);
  camera.gameObject().SetPositionAndRotation(Vec3(0.0f), kIdentityRotation);
  const float depth = 10.0f;
  const float halfWidth = depth * std::tan(glm::radians(camera.verticalFieldOfView()) * 0.5f) * camera.aspect();
  const Vec3 at{-0.5f * halfWidth, 0.0f, depth};
  ASSERT_EQ(p.screenPoint(at).x, 100.0f);
  p.Aim(at);
  EXPECT_TRUE(p.mark().activeSelf());
  EXPECT_EQ(p.shown(), p.arrow);
  EXPECT_FLOAT_EQ(p.mark().position().x, 100.0f);
}

TEST(ItemPointer, ATargetFarRightAndUpIsPinnedToTheCorner) {
  PointerScene p;
  p.Aim({400.0f, 0.0f, 600.0f});
  EXPECT_EQ(p.shown(), p.arrow);
  EXPECT_FLOAT_EQ(p.mark().position().x, 540.0f - 100.0f);
  EXPECT_FLOAT_EQ(p.mark().position().y, 960.0f - 100.0f);
  EXPECT_FLOAT_EQ(p.mark().localPosition().z, 0.0f);
}

TEST(ItemPointer, ATargetInsideShowsTheSignOnItsOwnScreenPoint) {
  PointerScene p;
  p.Aim({2.0f, 0.0f, 3.0f});
  const Vec3 screen = p.screenPoint({2.0f, 0.0f, 3.0f});
  EXPECT_EQ(p.shown(), p.sign);
  EXPECT_NEAR(p.mark().position().x, screen.x, 1e-3f);
  EXPECT_NEAR(p.mark().position().y, screen.y, 1e-3f);
}

TEST(ItemPointer, TurnsByTheGroundAngleFromTheCamera) {
  struct Row {
    Vec3 at;
    float degrees;
  };
  // The camera stands at (0, 30, 0): level with it, right of it is 0 degrees, ahead of it 90.
  for (const Row& row : {Row{{10.0f, 30.0f, 0.0f}, 0.0f}, Row{{0.0f, 30.0f, 10.0f}, 90.0f}}) {
    PointerScene p;
    p.Aim(row.at);
    EXPECT_NEAR(p.mark().localEulerAngles().z, row.degrees, 1e-3f) << row.degrees;
  }
}

}  // namespace
}  // namespace cr::test::hub
