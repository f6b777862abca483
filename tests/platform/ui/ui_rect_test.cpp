/*
 * Checks where rects land on the screen or in the world, given their anchors, pivot, size, scale
 * and rotation, and whether hit tests agree. Objects hang under the fixture's 540 x 960 canvas
 * unless a test makes its own. No test here steps a frame, so layout has to be up to date as soon
 * as a setter returns. Positions are in pixels from the bottom-left corner, except on the world
 * canvas, which uses world units.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace cr::test {
namespace {

class UIRectTest : public UiTest {};

// Compares only two opposite corners, the bottom left (0) and the top right (2), which is enough
// to pin down a rect that is not rotated.
void ExpectCorners(const GameObject& o, Vec2 bottomLeft, Vec2 topRight) {
  const auto c = WorldCorners(o);
  EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
  EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
  EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);
  EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
}

// Size is the anchors' span of the parent plus sizeDelta, and the pivot sits at anchoredPosition
// from the anchor. For the top-right icon the pivot is (540 - 10, 960 - 20) = (530, 940), and 50 x
// 40 px down and left of it starts at (480, 900).
struct LayoutCase {
  std::string name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 bottomLeft, topRight;  // on the 540 x 960 screen
};

TEST_F(UIRectTest, AnchorsPivotAndSizePlaceTheRectOnTheScreen) {
  const std::vector<LayoutCase> cases = {
      {"defaults: centred 100 x 100", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {220, 430}, {320, 530}},
      {"top-right icon", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 40}, {480, 900}, {530, 940}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 30}, {10, 10}, {30, 40}},
      {"stretched over the screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {540, 960}},
      {"stretched with a 20 px inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {520, 940}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0, 0}, {540, 100}},
      {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {60, 20}, {270, 460}, {330, 480}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = world.CreateObject(c.name, canvas);
    auto& rect = o.AddComponent<UIRect>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    ExpectCorners(o, c.bottomLeft, c.topRight);
    // Reading the anchored position back must undo the layout sum, whatever the anchors and pivot
    // are.
    EXPECT_NEAR(glm::length(rect.anchoredPosition() - c.anchoredPosition), 0.0f, 1e-3f);
  }
}

TEST_F(UIRectTest, ChildrenLayOutInTheirParentsRectAndFollowItsScale) {
  GameObject& panel = Rect("Panel", Vec2(0.0f), {200.0f, 100.0f});  // (170,430)..(370,530)
  GameObject& badge = Rect("Badge", {-5.0f, -5.0f}, {20.0f, 20.0f}, &panel);
  auto* badgeRect = badge.GetComponent<UIRect>();
  badgeRect->SetAnchors(Vec2(1.0f), Vec2(1.0f));
  badgeRect->SetPivot(Vec2(1.0f));
  // The anchor is the panel's top-right corner (370, 530), so the badge's own top-right corner
  // goes to (365, 525).
  badgeRect->SetAnchoredPosition({-5.0f, -5.0f});
  ExpectCorners(badge, {345.0f, 505.0f}, {365.0f, 525.0f});

  panel.SetLocalScale(Vec3(2.0f));  // around the panel's pivot, the screen's middle
  ExpectCorners(panel, {70.0f, 380.0f}, {470.0f, 580.0f});
  // Offsets from the middle (270, 480) double along with the size: the left edge goes from 75 to
  // 150 px away, so from x = 345 to 420.
  ExpectCorners(badge, {420.0f, 530.0f}, {460.0f, 570.0f});
}

TEST_F(UIRectTest, LocalScaleShrinksTheRectAroundItsPivot) {
  GameObject& o = Rect("Button", Vec2(0.0f), {100.0f, 100.0f});
  o.GetComponent<UIRect>()->SetPivot({0.0f, 0.0f});  // keeps the pivot where it was: (270, 480)
  o.SetLocalScale(Vec3(0.5f));
  ExpectCorners(o, {270.0f, 480.0f}, {320.0f, 530.0f});
  EXPECT_TRUE(ContainsScreenPoint(o, {300.0f, 500.0f}));
  // This point is inside the unscaled rect, which reached x = 370, but outside the halved one,
  // which ends at 320. Hit testing must therefore use the scale.
  EXPECT_FALSE(ContainsScreenPoint(o, {330.0f, 500.0f}));
}

TEST_F(UIRectTest, AScreenPositionSetDirectlyIsWhereThePivotGoes) {
  GameObject& coin = Rect("Coin", Vec2(0.0f), {30.0f, 30.0f});
  auto* rect = coin.GetComponent<UIRect>();
  coin.SetPosition({100.0f, 200.0f, 7.5f});  // a camera screen point with its depth
  EXPECT_EQ(rect->screenPosition(), Vec2(100.0f, 200.0f));
  // Measured from the anchor at the screen's middle: 100 - 270 = -170 and 200 - 480 = -280. The
  // depth plays no part in it.
  EXPECT_EQ(rect->anchoredPosition(), Vec2(-170.0f, -280.0f));
  ExpectCorners(coin, {85.0f, 185.0f}, {115.0f, 215.0f});
  // Moves x and y only; the depth set earlier has to survive.
  rect->SetScreenPosition({500.0f, 900.0f});
  EXPECT_EQ(Vec2(coin.position()), Vec2(500.0f, 900.0f));
  EXPECT_FLOAT_EQ(coin.position().z, 7.5f);
}

TEST_F(UIRectTest, ChangingAnchorsOrSizeKeepsTheAnchoredPosition) {
  GameObject& o = Rect("Icon", {-30.0f, -30.0f}, {40.0f, 40.0f});
  auto* rect = o.GetComponent<UIRect>();
  rect->SetAnchors(Vec2(1.0f), Vec2(1.0f));  // the same offset, now from the top-right corner
  ExpectCorners(o, {490.0f, 910.0f}, {530.0f, 950.0f});
  rect->SetSize({60.0f, 60.0f});
  // The pivot stays at (510, 930), so the extra 20 px is split evenly and each edge moves out by
  // 10.
  ExpectCorners(o, {480.0f, 900.0f}, {540.0f, 960.0f});
  EXPECT_EQ(rect->size(), Vec2(60.0f, 60.0f));
}

TEST_F(UIRectTest, AStretchedRectSizesFromItsParent) {
  GameObject& bar = Rect("Bar", Vec2(0.0f), {300.0f, 40.0f});
  GameObject& fill = Rect("Fill", Vec2(0.0f), {-10.0f, -10.0f}, &bar);
  fill.GetComponent<UIRect>()->SetAnchors(Vec2(0.0f), Vec2(1.0f));
  // The anchors span the whole parent, so the negative delta is an inset: 300 - 10 = 290 and 40 -
  // 10 = 30. Resizing the parent must show up in the child with no call on the child.
  EXPECT_EQ(fill.GetComponent<UIRect>()->size(), Vec2(290.0f, 30.0f));
  bar.GetComponent<UIRect>()->SetSizeDelta({100.0f, 40.0f});
  EXPECT_EQ(fill.GetComponent<UIRect>()->size(), Vec2(90.0f, 30.0f));
}

TEST_F(UIRectTest, ARotatedRectIsHitWhereItIsDrawn) {
  GameObject& pointer = Rect("Pointer", Vec2(0.0f), {200.0f, 20.0f});
  EXPECT_TRUE(ContainsScreenPoint(pointer, Middle() + Vec2(90.0f, 0.0f)));
  // A quarter turn swaps the half extents from 100 x 10 to 10 x 100 px, so the point 90 px to the
  // right drops out and the one 90 px above comes in.
  pointer.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  EXPECT_FALSE(ContainsScreenPoint(pointer, Middle() + Vec2(90.0f, 0.0f)));
  EXPECT_TRUE(ContainsScreenPoint(pointer, Middle() + Vec2(0.0f, 90.0f)));
}

TEST_F(UIRectTest, AScreenCanvasCoversTheScreenWhereverItsObjectWasPut) {
  GameObject& other = world.CreateObject("Placed");
  other.SetPosition({5.0f, 6.0f, 7.0f});
  other.SetLocalScale(Vec3(3.0f));
  // Adding a screen canvas overrides the transform set before it: the object moves to the screen's
  // middle and its scale returns to 1.
  other.AddComponent<Canvas>();
  EXPECT_EQ(other.position(), Vec3(270.0f, 480.0f, 0.0f));
  EXPECT_EQ(other.localScale(), Vec3(1.0f));
  ExpectCorners(other, {0.0f, 0.0f}, {540.0f, 960.0f});
}

TEST_F(UIRectTest, AWorldCanvasIsItsOwnSizeAtItsObject) {
  GameObject& pad = world.CreateObject("Pad");
  pad.SetPosition({10.0f, 0.0f, 20.0f});
  GameObject& board = world.CreateObject("Canvas", &pad);
  board.AddComponent<Canvas>(CanvasMode::World);
  board.AddComponent<UIRect>().SetSizeDelta({4.0f, 2.0f});
  // The quarter turn about x lays the rect's height along z, so y stays at 0 and the bar's 1 unit
  // of height shows up as a difference in z.
  board.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // lying on the floor
  GameObject& bar = Rect("Image", Vec2(0.0f), {4.0f, 1.0f}, &board);
  const auto c = WorldCorners(bar);
  // The board sits at its parent's x = 10, and the bar is 4 units wide about that point, so it
  // runs from 8 to 12.
  EXPECT_NEAR(c[0].x, 8.0f, 1e-4f);
  EXPECT_NEAR(c[2].x, 12.0f, 1e-4f);
  EXPECT_NEAR(c[0].y, 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(c[2].z - c[0].z), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace cr::test
