/*
 * Checks how images and labels turn their settings into what is shown: clamped fill amounts and
 * radii, colours, and the alpha of the canvas groups above them. Most checks set a property and
 * read the result at once, with no frame stepped. The raycast test is the exception, since its
 * taps have to travel through the world's input to reach a button.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace cr::test {
namespace {

class GraphicTest : public UiTest {};

TEST_F(GraphicTest, FillAmountsAreClampedToTheUnitInterval) {
  struct Case {
    float set;
    float read;
  };
  // NaN needs its own row because comparisons with it are false, so a clamp built from plain
  // comparisons can let it through; here it must read as 0. Infinity is clamped like any other
  // large value, to 1.
  const std::vector<Case> cases = {{-0.5f, 0.0f},
                                   {0.0f, 0.0f},
                                   {0.25f, 0.25f},
                                   {1.0f, 1.0f},
                                   {1.7f, 1.0f},
                                   {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                   {std::numeric_limits<float>::infinity(), 1.0f}};
  auto& image = Rect("Bar", Vec2(0.0f), Vec2(100.0f)).AddComponent<Image>();
  auto& rounded = Rect("Pad", Vec2(0.0f), Vec2(100.0f)).AddComponent<RoundedImage>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    image.SetFillAmount(c.set);
    rounded.SetFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.read);
    EXPECT_EQ(rounded.fillAmount(), c.read);
  }
}

TEST_F(GraphicTest, OnlyAFilledImageDrawsPartOfItself) {
  auto& image = Rect("Power", Vec2(0.0f), Vec2(100.0f)).AddComponent<Image>();
  // The amount is stored while the image still has its default type, which draws whole. Switching
  // to Filled then uses the stored 0.3 without setting it again.
  image.SetFillAmount(0.3f);
  EXPECT_EQ(image.drawnFraction(), 1.0f);
  image.SetType(ImageType::Filled);
  EXPECT_FLOAT_EQ(image.drawnFraction(), 0.3f);
}

TEST_F(GraphicTest, ANegativeCornerRadiusReadsAsSquareCorners) {
  auto& rounded = Rect("Bg", Vec2(0.0f), Vec2(100.0f)).AddComponent<RoundedImage>();
  rounded.SetCornerRadius(-4.0f);
  EXPECT_EQ(rounded.cornerRadius(), 0.0f);
}

TEST_F(GraphicTest, SettingTheAlphaKeepsTheColour) {
  auto& bg = Rect("ImageBg", Vec2(0.0f), Vec2(100.0f)).AddComponent<RoundedImage>();
  bg.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  bg.SetAlpha(200.0f / 255.0f);
  EXPECT_EQ(bg.color(), Color(0.2f, 0.4f, 0.6f, 200.0f / 255.0f));
}

// The effective alpha is the label's own alpha times that of each enabled group above it: 0.8 *
// 0.5 * 0.5 = 0.2. Groups leave the colour channels alone, so red stays 1.
TEST_F(GraphicTest, CanvasGroupAlphasMultiplyThroughNesting) {
  GameObject& outer = Rect("Outer", Vec2(0.0f), Vec2(300.0f));
  GameObject& inner = Rect("Inner", Vec2(0.0f), Vec2(200.0f), &outer);
  auto& label = Rect("Label", Vec2(0.0f), Vec2(100.0f), &inner).AddComponent<Text>();
  label.SetColor({1.0f, 0.0f, 0.0f, 0.8f});
  auto& outerGroup = outer.AddComponent<CanvasGroup>();
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  outerGroup.SetAlpha(0.5f);
  innerGroup.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(label.effectiveColor().a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(label.effectiveColor().r, 1.0f);
  innerGroup.SetEnabled(false);  // a disabled group has no effect
  EXPECT_FLOAT_EQ(label.effectiveColor().a, 0.8f * 0.5f);
  // The group clamps 3 to 1. The inner group is still disabled, so the label is back at its own
  // 0.8.
  outerGroup.SetAlpha(3.0f);
  EXPECT_FLOAT_EQ(outerGroup.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(label.effectiveColor().a, 0.8f);
}

TEST_F(GraphicTest, WorldLabelsFadeWithTheirGroupsToo) {
  // This popup is not under a canvas, so the group's alpha must reach a world label through the
  // parent object alone.
  GameObject& popup = world.CreateObject("PlusText");
  popup.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  auto& label = world.CreateObject("Text", &popup).AddComponent<WorldText>();
  label.SetText("+$2");
  EXPECT_FLOAT_EQ(label.effectiveColor().a, 0.5f);
}

TEST_F(GraphicTest, AGroupThatLetsRaycastsThroughPassesThePressToWhatIsBeneath) {
  int clicks = 0;
  CountClicks(MakeButton("Beneath", Vec2(0.0f)), clicks);
  GameObject& overlay = world.CreateObject("Overlay");
  // The higher sort order puts this canvas above the fixture's own, so the 400 px hint covers the
  // 100 px button and takes the first tap.
  overlay.AddComponent<Canvas>().SetSortOrder(10);
  GameObject& hint = Rect("Hint", Vec2(0.0f), Vec2(400.0f), &overlay);
  hint.AddComponent<Image>();
  Tap(Middle());
  EXPECT_EQ(clicks, 0);
  hint.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Tap(Middle());
  // One click in total: the first tap was blocked and only the second went through the hint.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace cr::test
