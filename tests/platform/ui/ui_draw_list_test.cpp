/*
 * Builds the UI draw list from small scenes and checks which components end up in it, in what
 * order, and with which corners and colours. The list reflects the world as of the last Build
 * call, so a test steps its frames first, then builds, then reads the items. The last test repeats
 * a whole cycle of input and drawing to show that it stops allocating once warmed up.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"
#include "support/alloc_counter.h"

namespace cr::test {
namespace {

class UiDrawListTest : public UiTest {
 protected:
  // Steps a frame, rebuilds the list and flattens it to component pointers, so that tests can
  // compare order by identity. The list stays filled afterwards for a closer look at its items.
  std::vector<const Component*> Drawn() {
    Frame();
    list.Build(world);
    std::vector<const Component*> out;
    for (const UiDrawItem& item : list.items()) {
      if (item.image) out.push_back(item.image);
      if (item.roundedImage) out.push_back(item.roundedImage);
      if (item.text) out.push_back(item.text);
      if (item.worldText) out.push_back(item.worldText);
    }
    return out;
  }
  UiDrawList list;
};

TEST_F(UiDrawListTest, ItemsComeBackToFront) {
  auto& panel = Rect("Panel", Vec2(0.0f), Vec2(300.0f)).AddComponent<Image>();
  auto& caption = Rect("Caption", Vec2(0.0f), Vec2(200.0f), &panel.gameObject()).AddComponent<Text>();
  auto& later = Rect("Later", Vec2(0.0f), Vec2(50.0f)).AddComponent<RoundedImage>();
  GameObject& top = world.CreateObject("Top");
  top.AddComponent<Canvas>().SetSortOrder(3);
  auto& overlay = Rect("Overlay", Vec2(0.0f), Vec2(50.0f), &top).AddComponent<Image>();
  GameObject& pad = world.CreateObject("Pad");
  GameObject& board = world.CreateObject("Canvas", &pad);
  board.AddComponent<Canvas>(CanvasMode::World);
  auto& bar = Rect("Image", Vec2(0.0f), Vec2(1.0f), &board).AddComponent<RoundedImage>();
  auto& label = world.CreateObject("Etiket").AddComponent<WorldText>();

  // World items come first although they were created last. On the screen canvas a parent precedes
  // its child, and a later sibling follows that whole subtree; the canvas with sort order 3 ends
  // up on top.
  const std::vector<const Component*> expected = {&bar, &label, &panel, &caption, &later, &overlay};
  EXPECT_EQ(Drawn(), expected);
  EXPECT_TRUE(list.items()[0].inWorld);
  EXPECT_TRUE(list.items()[1].inWorld);
  EXPECT_FALSE(list.items()[2].inWorld);
}

// Five ways to be hidden, one object for each: inactive object, disabled component, zero colour
// alpha, zero group alpha and disabled canvas. Only the plain image may remain.
TEST_F(UiDrawListTest, HiddenThingsAreLeftOut) {
  auto& shown = Rect("Shown", Vec2(0.0f), Vec2(100.0f)).AddComponent<Image>();
  Rect("Inactive", Vec2(0.0f), Vec2(100.0f)).AddComponent<Image>().gameObject().SetActive(false);
  Rect("Disabled", Vec2(0.0f), Vec2(100.0f)).AddComponent<Image>().SetEnabled(false);
  Rect("Clear", Vec2(0.0f), Vec2(100.0f)).AddComponent<Image>().SetAlpha(0.0f);
  GameObject& faded = Rect("Faded", Vec2(0.0f), Vec2(100.0f));
  faded.AddComponent<Image>();
  faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
  GameObject& off = world.CreateObject("OffCanvas");
  off.AddComponent<Canvas>().SetEnabled(false);
  Rect("OnOff", Vec2(0.0f), Vec2(100.0f), &off).AddComponent<Image>();
  EXPECT_EQ(Drawn(), std::vector<const Component*>{&shown});
}

TEST_F(UiDrawListTest, ItemsCarryScreenCornersAndTheColourToDrawWith) {
  Button& button = MakeButton("Button", {-100.0f, 0.0f}, {60.0f, 40.0f});
  // With no fade the pressed tint applies at once, so the colour can be compared exactly.
  button.SetFadeDuration(0.0f);
  button.SetPressedScale(1.0f);  // the corners as laid out, without the press shrink
  auto* image = button.GetComponent<Image>();
  image->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
  canvas->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Down({170.0f, 480.0f});
  Drawn();
  ASSERT_EQ(list.items().size(), 1u);
  const UiDrawItem& item = list.items()[0];
  EXPECT_EQ(item.kind, UiDrawItem::Kind::Image);
  // The button's centre is (270 - 100, 480) = (170, 480), so 60 x 40 px spans (140, 460) to (200,
  // 500). Corner 0 is the bottom left and corner 2 the top right.
  EXPECT_EQ(Vec2(item.corners[0]), Vec2(140.0f, 460.0f));
  EXPECT_EQ(Vec2(item.corners[2]), Vec2(200.0f, 500.0f));
  const Color pressed = button.colors().pressed;
  // The image is white, so the tint's red, green and blue come through unchanged, while the
  // image's alpha is multiplied by the canvas group's: 0.6 * 0.5 = 0.3.
  EXPECT_EQ(item.color, Color(pressed.r, pressed.g, pressed.b, 0.6f * 0.5f));
  Up();
}

TEST_F(UiDrawListTest, AHeldButtonDrawsItselfAndItsCaptionSmallerAboutItsMiddle) {
  Button& button = MakeButton("Button", {-100.0f, 0.0f}, {100.0f, 40.0f});
  button.SetPressedScale(0.5f);
  Rect("Caption", Vec2(0.0f), {80.0f, 20.0f}, &button.gameObject()).AddComponent<Text>();
  // Rebuilds without stepping a frame, so the caller decides how far the press animation has run
  // before measuring.
  const auto bounds = [&] {
    list.Build(world);
    std::vector<std::pair<Vec2, Vec2>> out;
    for (const UiDrawItem& item : list.items()) out.emplace_back(Vec2(item.corners[0]), Vec2(item.corners[2]));
    return out;
  };
  Frame();
  const auto rest = bounds();
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0], std::make_pair(Vec2(120.0f, 460.0f), Vec2(220.0f, 500.0f)));
  Down({170.0f, 480.0f});
  // The shrink must have settled by now, because the corners are compared exactly. The caption
  // spans 130 to 210 across at rest; halved about the button's middle at x = 170 it spans 150 to
  // 190.
  Frames(10);
  const auto held = bounds();
  EXPECT_EQ(held[0], std::make_pair(Vec2(145.0f, 470.0f), Vec2(195.0f, 490.0f)));
  EXPECT_EQ(held[1], std::make_pair(Vec2(150.0f, 475.0f), Vec2(190.0f, 485.0f)));
  Up();
  Frames(20);
  EXPECT_EQ(bounds(), rest);
  // Only the drawing shrank: the button still takes a press at its full size.
  int clicks = 0;
  CountClicks(button, clicks);
  // Just 2 px inside the full-size corner at (120, 460), and outside the shrunken rect, which
  // begins at (145, 470).
  Tap({122.0f, 462.0f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawListTest, SteadyFramesOfPressingDraggingAndDrawingAllocateNothing) {
  Button& button = MakeButton("Button", {0.0f, 200.0f});
  int clicks = 0;
  CountClicks(button, clicks);
  const Vec2 onButton = Middle() + Vec2(0.0f, 200.0f);
  GameObject& area = Rect("Joystick", {0.0f, -240.0f}, {540.0f, 480.0f});
  Rect("Background", Vec2(0.0f), Vec2(200.0f), &area).AddComponent<Image>();
  auto& stick = area.AddComponent<FloatingJoystick>();
  auto& label = world.CreateObject("Etiket").AddComponent<WorldText>();
  // Seven frames: a click on the button, a joystick drag in the lower half, then a move back over
  // the button, followed by a text change and a rebuild.
  auto cycle = [&] {
    PressAndRelease(onButton, onButton);
    Down({270.0f, 200.0f});
    MoveTo({300.0f, 260.0f});
    Up();
    MoveTo(onButton);
    label.SetText("$ 14");
    list.Build(world);
  };
  // Warm-up runs, so that buffers can grow to their working size before the count is taken. They
  // click too, which is why 2 + 20 = 22 clicks are expected below.
  cycle();
  cycle();
  const std::uint64_t before = AllocationCount();
  for (int i = 0; i < 20; ++i) cycle();
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_EQ(clicks, 22);
  EXPECT_EQ(stick.Horizontal(), 0.0f);
}

}  // namespace
}  // namespace cr::test
