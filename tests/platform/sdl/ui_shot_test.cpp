// Offscreen shots of screen canvases: fills and rounded corners land on the right pixels.
#include "render_fixture.h"

namespace cr::test {
namespace {

// No camera: the screen is black but for the canvas.
class UiShotTest : public RenderTest {
 protected:
  static constexpr Rgb kBlack{0, 0, 0};
  static constexpr Rgb kWhite{255, 255, 255};
};

TEST_F(UiShotTest, ABarFilledHalfwayFromTheLeftShowsItsLeftHalf) {
  Image& bar = AddImage({0.0f, -40.0f}, {80.0f, 20.0f}, Color(1.0f));
  bar.SetType(ImageType::Filled);
  // No fill method or origin is set, so the test also relies on the defaults being a horizontal
  // fill from the left. The bar reaches 40 to each side of its centre and the fill ends at 0,
  // which puts both samples in the middle of a half.
  bar.SetFillAmount(0.5f);
  const RgbaImage image = Shot();
  const Vec2 centre = Middle() + Vec2(0.0f, -40.0f);
  EXPECT_TRUE(PixelIs(image, centre + Vec2(-20.0f, 0.0f), kWhite, 2));
  EXPECT_TRUE(PixelIs(image, centre + Vec2(20.0f, 0.0f), kBlack, 2));
}

TEST_F(UiShotTest, AVerticalFillFromTheTopShowsItsTopPart) {
  Image& bar = AddImage({-30.0f, 30.0f}, {20.0f, 40.0f}, Color(1.0f));
  bar.SetType(ImageType::Filled);
  bar.SetFillMethod(FillMethod::Vertical);
  bar.SetFillOrigin(FillOrigin::Top);
  // The bar runs from -20 to 20 about its centre, so a quarter from the top covers 10 to 20. The
  // sample at 5 would catch too long a fill, the one at -15 a fill from the bottom.
  bar.SetFillAmount(0.25f);
  const RgbaImage image = Shot();
  const Vec2 centre = Middle() + Vec2(-30.0f, 30.0f);
  EXPECT_TRUE(PixelIs(image, centre + Vec2(0.0f, 15.0f), kWhite, 2));
  EXPECT_TRUE(PixelIs(image, centre + Vec2(0.0f, 5.0f), kBlack, 2));
  EXPECT_TRUE(PixelIs(image, centre + Vec2(0.0f, -15.0f), kBlack, 2));
}

TEST_F(UiShotTest, ARadialFillSweepsFromItsOriginInItsDirection) {
  Image& clockwise = AddImage({-25.0f, 40.0f}, {40.0f, 40.0f}, Color(1.0f));
  clockwise.SetType(ImageType::Filled);
  clockwise.SetFillMethod(FillMethod::Radial360);
  clockwise.SetFillOrigin(FillOrigin::Top);
  // A quarter of a full turn is 90 degrees, exactly one quadrant, and the samples at (10, 10) and
  // its mirror images lie on the quadrants' diagonals, far from the edges of the sweep.
  clockwise.SetFillAmount(0.25f);
  // The centres are 50 apart and each image is 40 wide, so the two do not overlap in the one shot.
  Image& counter = AddImage({25.0f, 40.0f}, {40.0f, 40.0f}, Color(1.0f));
  counter.SetType(ImageType::Filled);
  counter.SetFillMethod(FillMethod::Radial360);
  counter.SetFillOrigin(FillOrigin::Top);
  counter.SetFillClockwise(false);
  counter.SetFillAmount(0.25f);
  const RgbaImage image = Shot();
  const Vec2 a = Middle() + Vec2(-25.0f, 40.0f);
  EXPECT_TRUE(PixelIs(image, a + Vec2(10.0f, 10.0f), kWhite, 2)) << "clockwise from the top: the upper right";
  EXPECT_TRUE(PixelIs(image, a + Vec2(-10.0f, 10.0f), kBlack, 2));
  EXPECT_TRUE(PixelIs(image, a + Vec2(10.0f, -10.0f), kBlack, 2));
  const Vec2 b = Middle() + Vec2(25.0f, 40.0f);
  EXPECT_TRUE(PixelIs(image, b + Vec2(-10.0f, 10.0f), kWhite, 2)) << "counter-clockwise: the upper left";
  EXPECT_TRUE(PixelIs(image, b + Vec2(10.0f, 10.0f), kBlack, 2));
}

TEST_F(UiShotTest, ARoundedImageCutsItsCornersAndFillsFromTheLeft) {
  GameObject& o = world.CreateObject("Pad", canvas);
  auto& rect = o.AddComponent<UIRect>();
  rect.SetSizeDelta({60.0f, 30.0f});
  auto& rounded = o.AddComponent<RoundedImage>();
  rounded.SetCornerRadius(12.0f);
  rounded.SetFillAmount(0.75f);
  const RgbaImage image = Shot();
  const Vec2 lowerLeft = Middle() - Vec2(30.0f, 15.0f);
  // The corner's arc is centred at (12, 12) from the lower left; (1, 1) is about 15.6 away from
  // there, beyond the radius of 12.
  EXPECT_TRUE(PixelIs(image, lowerLeft + Vec2(1.0f, 1.0f), kBlack, 2)) << "the corner is cut";
  EXPECT_TRUE(PixelIs(image, lowerLeft + Vec2(15.0f, 15.0f), kWhite, 2));
  // The fill ends at 0.75 * 60 = 45, so 52 is past it though still inside the rectangle.
  EXPECT_TRUE(PixelIs(image, lowerLeft + Vec2(52.0f, 15.0f), kBlack, 2)) << "past the fill";
}

TEST_F(UiShotTest, SpritesCutTheirShapesAndTintTheImage) {
  const Sprite& coin = world.assets().AddSprite({"Coin", {1.0f, 1.0f, 0.0f, 1.0f}, "circle"});
  // `coin` is still used after this call, so adding a sprite must not move those already stored.
  const Sprite& arrow = world.assets().AddSprite({"Arrow", Color(1.0f), "arrow"});
  AddImage({-25.0f, 0.0f}, {40.0f, 40.0f}, Color(1.0f)).SetSprite(SpriteRef{&coin});
  AddImage({25.0f, 0.0f}, {40.0f, 40.0f}, Color(1.0f)).SetSprite(SpriteRef{&arrow});
  const RgbaImage image = Shot();
  const Vec2 c = Middle() + Vec2(-25.0f, 0.0f);
  EXPECT_TRUE(PixelIs(image, c, {255, 255, 0}, 2)) << "the sprite's colour tints the image";
  // About 24 from the centre, outside the circle's radius of 20 but inside the 40 x 40 rectangle.
  EXPECT_TRUE(PixelIs(image, c + Vec2(17.0f, 17.0f), kBlack, 2)) << "a circle leaves its corners";
  const Vec2 a = Middle() + Vec2(25.0f, 0.0f);
  EXPECT_TRUE(PixelIs(image, a + Vec2(15.0f, 0.0f), kWhite, 2)) << "the arrow's tip points right";
  EXPECT_TRUE(PixelIs(image, a + Vec2(15.0f, 12.0f), kBlack, 2));
  EXPECT_TRUE(PixelIs(image, a + Vec2(-15.0f, 0.0f), kWhite, 2)) << "its stem";
  EXPECT_TRUE(PixelIs(image, a + Vec2(-15.0f, 15.0f), kBlack, 2));
}

TEST_F(UiShotTest, CanvasGroupAlphaBlendsTheImageOverWhatIsBehind) {
  // The alpha is set on the canvas while the image itself stays opaque white, so it has to reach
  // the image through the group: half of 255 over black is about 128.
  canvas->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  AddImage(Vec2(0.0f), {40.0f, 40.0f}, Color(1.0f));
  const RgbaImage image = Shot();
  EXPECT_TRUE(PixelIs(image, Middle(), {128, 128, 128}, 3));
}

}  // namespace
}  // namespace cr::test
