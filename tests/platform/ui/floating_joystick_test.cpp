/*
 * Drives the on-screen joystick with a simulated finger and checks its axis values, its ring and
 * its knob. The fixture builds a nested area, ring and knob, and adds the component last, when the
 * children are already in place. Down, MoveTo and Up each queue one event and step one frame, so
 * results can be read right after the call. Drags are measured from where the finger went down,
 * not from the middle of the area.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace cr::test {
namespace {

// A joystick over the lower half of the screen with a 200 px ring (radius 100) and a knob.
class FloatingJoystickTest : public UiTest {
 protected:
  FloatingJoystickTest() {
    GameObject& area = Rect("Joystick", Vec2(0.0f), {0.0f, 0.0f});
    auto* rect = area.GetComponent<UIRect>();
    // The size delta is zero, so the anchors alone give the size: the full 540 px width and the
    // lower 480 px of the height.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    rect->SetAnchoredPosition(Vec2(0.0f));
    GameObject& ring = Rect("Background", Vec2(0.0f), {200.0f, 200.0f}, &area);
    ring.AddComponent<Image>();
    Rect("Handle", Vec2(0.0f), {60.0f, 60.0f}, &ring).AddComponent<Image>();
    stick = &area.AddComponent<FloatingJoystick>();
  }
  FloatingJoystick* stick = nullptr;
  // Below the area's top edge at y = 480, so a press here lands on the joystick.
  const Vec2 kFinger{200.0f, 300.0f};
};

// One drag, the settings in force and the values expected from it. The dead zone is a fraction of
// the radius, so 0.2 means 20 px on this ring.
struct StickCase {
  std::string name;
  Vec2 drag;  // finger offset from where it went down, pixels
  float deadZone = 0.0f;
  AxisOptions axes = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  Vec2 expected;
};

TEST_F(FloatingJoystickTest, ValuesAreTheFingerOffsetOverTheRadiusInsideTheUnitCircle) {
  // The rim case drags 500 px, and (300, 400) / 500 gives (0.6, 0.8). Past a 0.2 dead zone, 30 px
  // still reads 30 / 100 = 0.3 and is not rescaled from the zone's edge.
  const std::vector<StickCase> cases = {
      {"half right", {50, 0}, 0, AxisOptions::Both, false, false, {0.5f, 0}},
      {"full down", {0, -100}, 0, AxisOptions::Both, false, false, {0, -1}},
      {"beyond the rim: back on the circle", {300, 400}, 0, AxisOptions::Both, false, false, {0.6f, 0.8f}},
      {"inside the dead zone", {15, 0}, 0.2f, AxisOptions::Both, false, false, {0, 0}},
      {"past the dead zone: unscaled", {30, 0}, 0.2f, AxisOptions::Both, false, false, {0.3f, 0}},
      {"horizontal only", {30, 40}, 0, AxisOptions::Horizontal, false, false, {0.3f, 0}},
      {"vertical only", {30, 40}, 0, AxisOptions::Vertical, false, false, {0, 0.4f}},
      {"snapped diagonal", {30, 40}, 0, AxisOptions::Both, true, true, {1, 1}},
      {"snapped near straight up: x is 0", {10, 100}, 0, AxisOptions::Both, true, true, {0, 1}},
      {"snapped near straight left: y is 0", {-100, 10}, 0, AxisOptions::Both, true, true, {-1, 0}},
      {"snapped single axis: the sign", {-5, 3}, 0, AxisOptions::Horizontal, true, false, {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One stick serves the whole table, so each pass writes all four settings; otherwise a snap or
    // axis limit would carry over into the next case.
    stick->SetDeadZone(c.deadZone);
    stick->SetAxisOptions(c.axes);
    stick->SetSnapX(c.snapX);
    stick->SetSnapY(c.snapY);
    Down(kFinger);
    MoveTo(kFinger + c.drag);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f);
    Up();
  }
}

TEST_F(FloatingJoystickTest, BothValuesAreExactlyZeroOnceTheFingerLifts) {
  Down(kFinger);
  MoveTo(kFinger + Vec2(37.0f, -81.0f));
  // Without a nonzero value first, the zeros after the lift would prove nothing.
  ASSERT_NE(stick->Horizontal(), 0.0f);
  Up();
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  EXPECT_FALSE(stick->held());
  Frames(2);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

TEST_F(FloatingJoystickTest, TheRingAppearsUnderTheFingerAndTheKnobShowsTheValue) {
  GameObject* ring = stick->background();
  ASSERT_NE(ring, nullptr);
  EXPECT_FALSE(ring->activeSelf());
  Down(kFinger);
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_EQ(Vec2(ring->position()), kFinger);
  MoveTo(kFinger + Vec2(50.0f, 0.0f));
  EXPECT_EQ(Vec2(stick->handle()->position()), kFinger + Vec2(50.0f, 0.0f));
  // The range scales the knob's travel: 200 px is clamped to a value of 1, so the knob stops at 1
  // * 100 * 0.5 = 50 px.
  stick->SetHandleRange(0.5f);
  MoveTo(kFinger + Vec2(200.0f, 0.0f));
  EXPECT_EQ(Vec2(stick->handle()->position()), kFinger + Vec2(50.0f, 0.0f));
  Up();
  EXPECT_FALSE(ring->activeSelf());
}

TEST_F(FloatingJoystickTest, APressOutsideItsAreaLeavesItAlone) {
  Down({200.0f, 700.0f});  // upper half
  MoveTo({300.0f, 700.0f});
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  Up();
}

TEST_F(FloatingJoystickTest, DeactivatedMidDragItReadsZero) {
  Down(kFinger);
  MoveTo(kFinger + Vec2(0.0f, 60.0f));
  stick->gameObject().SetActive(false);
  MoveTo(kFinger + Vec2(0.0f, 90.0f));
  EXPECT_EQ(stick->Vertical(), 0.0f);
  stick->gameObject().SetActive(true);
  MoveTo(kFinger + Vec2(0.0f, 40.0f));
  EXPECT_EQ(stick->Vertical(), 0.0f);  // that press is over; a new one is needed
  Up();
}

TEST_F(FloatingJoystickTest, AScaledRingKeepsTheRimUnderTheFinger) {
  stick->gameObject().SetLocalScale(Vec3(2.0f));  // radius now 200 px on screen
  Down(kFinger);
  MoveTo(kFinger + Vec2(100.0f, 0.0f));
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  Up();
}

}  // namespace
}  // namespace cr::test
