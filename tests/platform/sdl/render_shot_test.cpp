// Offscreen shots of tiny scenes: what lands where, at 108 x 192.
#include <set>
#include <string>

#include "platform/effects.h"
#include "render_fixture.h"
#include "support/alloc_counter.h"

namespace cr::test {
namespace {

// A red cube on a grey ground under a slanted sun, with a green button in the upper half: the
// scene shared by the tests below.
class SceneShotTest : public RenderTest {
 protected:
  SceneShotTest()
      : camera(AddCamera({0.0f, 3.0f, -6.0f}, {26.565f, 0.0f, 0.0f})),
        cube(AddMesh(Mesh::Cube, Vec3(0.0f), Vec3(2.0f), AddMaterial("Red", {1.0f, 0.0f, 0.0f, 1.0f}))) {
    AddLight({50.0f, -30.0f, 0.0f});
    AddMesh(Mesh::Plane, {0.0f, -1.0f, 0.0f}, Vec3(3.0f), AddMaterial("Ground", {0.6f, 0.6f, 0.6f, 1.0f}));
    Image& button = AddImage(kButtonOffset, {40.0f, 20.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    button.gameObject().AddComponent<Button>();
  }

  // References to components in the base class's world, set in this order by the constructor. The
  // world is built before them and outlives them.
  Camera& camera;
  MeshRenderer& cube;
  static constexpr Vec2 kButtonOffset{0.0f, 60.0f};
};

TEST_F(SceneShotTest, TheShotHasItsSizeAndShowsTheButtonOverTheLitCube) {
  const RgbaImage image = Shot();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // Every other pixel in both directions gives 54 * 96 = 5184 samples, each packed into one
  // integer so the set counts distinct colours.
  std::set<int> colours;
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      const Rgb p = PixelAt(image, x, y);
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  EXPECT_GT(colours.size(), 20u) << "a blank or flat picture";
  // Rows of an RgbaImage count from the bottom, as the screen's do, so the button is at (54, 156)
  // without a flip.
  EXPECT_TRUE(PixelIs(image, Middle() + kButtonOffset, {0, 255, 0}, 2));
  // The cube is 2 wide, so z = -1 is the face toward the camera. The projection is taken after
  // Shot, whose step settles the camera.
  const Vec3 centre = camera.WorldToScreenPoint(cube.gameObject().position() + Vec3(0.0f, 0.0f, -1.0f));
  const Rgb face = PixelAt(image, static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(face.r, 120);
  EXPECT_LT(face.g, 40);
  EXPECT_LT(face.b, 40);
  // A background blue of 0.5 becomes 127.5 of 255, hence 128 with a small tolerance.
  EXPECT_TRUE(PixelIs(image, {4.0f, kHeight - 4.0f}, {0, 0, 128}, 2)) << "the camera's background above the ground";
}

TEST_F(SceneShotTest, TheCubeIsShadedByItsFacing) {
  const RgbaImage image = Shot();
  // The front and the top face the sun at different angles, so they come out different reds.
  const Vec3 front = camera.WorldToScreenPoint({0.0f, -0.3f, -1.0f});
  const Vec3 top = camera.WorldToScreenPoint({0.0f, 1.0f, 0.3f});
  const Rgb a = PixelAt(image, static_cast<int>(front.x), static_cast<int>(front.y));
  const Rgb b = PixelAt(image, static_cast<int>(top.x), static_cast<int>(top.y));
  EXPECT_GT(std::abs(a.r - b.r), 10) << "front " << a.r << " top " << b.r;
}

TEST_F(SceneShotTest, WorldLabelsAndParticlesShowAtTheirProjectedPoints) {
  GameObject& label = world.CreateObject("Label");
  label.SetPosition({0.0f, 1.8f, 0.0f});
  auto& text = label.AddComponent<WorldText>();
  text.SetText("88");
  text.SetSize(0.9f);
  text.SetColor({1.0f, 1.0f, 0.0f, 1.0f});
  GameObject& burst = world.CreateObject("Burst");
  burst.SetPosition({-1.5f, 0.0f, -1.5f});
  auto& effect = burst.AddComponent<ParticleEffect>();
  // Without speed or gravity the particles stay at their emitter, and the long lifetime keeps them
  // alive through the frame, so the emitter's projected point is where to look.
  effect.speed = 0.0f;
  effect.gravity = Vec3(0.0f);
  effect.size = 0.8f;
  effect.lifetime = 100.0f;
  effect.color = {1.0f, 0.0f, 1.0f, 1.0f};
  const RgbaImage image = Shot();
  // Searches a 13 x 13 block, because the exact point may fall in a gap between the glyphs. The
  // point has to lie at least 6 pixels inside the picture.
  const auto any = [&](Vec3 around, Rgb colour) {
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx)
        if (Near(PixelAt(image, static_cast<int>(around.x) + dx, static_cast<int>(around.y) + dy), colour, 30))
          return true;
    return false;
  };
  EXPECT_TRUE(any(camera.WorldToScreenPoint(label.position()), {255, 255, 0})) << "the label's ink";
  EXPECT_TRUE(any(camera.WorldToScreenPoint(burst.position()), {255, 0, 255})) << "the particles";
}

TEST_F(SceneShotTest, SteadyFramesAllocateNothing) {
  world.CreateObject("Label").AddComponent<WorldText>().SetText("$120");
  world.CreateObject("Burst").AddComponent<ParticleEffect>().lifetime = 100.0f;
  GameObject& caption = world.CreateObject("Caption", canvas);
  caption.AddComponent<UIRect>().SetSizeDelta({100.0f, 30.0f});
  caption.AddComponent<Text>().SetText("LVL 3");
  // The world is stepped once and then left alone, so all the renders draw the same scene; the
  // session stays open because its lists must keep what they have grown to.
  world.Step(1.0f / 60.0f);
  const auto session = OpenSession();
  ASSERT_TRUE(session);
  for (int i = 0; i < 3; ++i) session->Render(world);  // lists grow, the driver warms up
  session->Finish();
  const std::uint64_t before = test::AllocationCount();
  for (int i = 0; i < 5; ++i) session->Render(world);
  // Finish precedes both counts, so they are taken at matching points. Equality means that even
  // one allocation in five frames fails the test.
  session->Finish();
  EXPECT_EQ(test::AllocationCount(), before);
}

TEST_F(SceneShotTest, TheSameSceneRendersThroughAnOpenGlEsContext) {
  // The last argument asks for the ES context; the checks repeat the button and cube face samples
  // of the desktop shot.
  const RgbaImage image = Shot(kWidth, kHeight, true);
  ASSERT_EQ(image.width, kWidth);
  EXPECT_TRUE(PixelIs(image, Middle() + kButtonOffset, {0, 255, 0}, 2));
  const Vec3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, -1.0f});
  EXPECT_GT(PixelAt(image, static_cast<int>(centre.x), static_cast<int>(centre.y)).r, 120);
}

TEST_F(SceneShotTest, AWiderShotLetterboxesTheScreenBetweenBlackBars) {
  // At 216 x 192 the 108-wide screen keeps its scale and leaves 54 columns on each side. Columns 3
  // and 213 are in the bars, and the button moves to column 54 + 54 = 108.
  const RgbaImage image = Shot(2 * kWidth, kHeight);
  ASSERT_EQ(image.width, 2 * kWidth);
  // No tolerance: the bars must be pure black, not the camera's blue background.
  EXPECT_TRUE(PixelIs(image, {3.0f, 100.0f}, {0, 0, 0}, 0));
  EXPECT_TRUE(PixelIs(image, {2.0f * kWidth - 3.0f, 100.0f}, {0, 0, 0}, 0));
  // The screen sits in the middle half, at its own scale.
  EXPECT_TRUE(PixelIs(image, Vec2(kWidth * 0.5f, 0.0f) + Middle() + kButtonOffset, {0, 255, 0}, 2));
}

}  // namespace
}  // namespace cr::test
