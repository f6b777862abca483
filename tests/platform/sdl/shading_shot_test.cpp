// Offscreen shots that check the 3D shading: shadows and the material patterns.
#include <string>
#include <vector>

#include "render_fixture.h"

namespace cr::test {
namespace {

// The sum of the channels, 0 to 765, compares light with shadow whatever the hue.
int Brightness(Rgb p) { return p.r + p.g + p.b; }

class ShadingShotTest : public RenderTest {};

TEST_F(ShadingShotTest, ACubeAboveTheGroundShadowsTheGroundDownLight) {
  const Camera& camera = AddCamera({0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f});  // looking straight down
  // At 60 degrees the light travels about 0.58 toward +z for each unit it falls. The cube's edges,
  // between 1.5 and 2.5 high, therefore throw a shadow from about z = 0.4 to 1.9, which holds the
  // sample at 1.5.
  AddLight({60.0f, 0.0f, 0.0f});  // down and toward +z
  AddMesh(Mesh::Plane, Vec3(0.0f), Vec3(1.0f), AddMaterial("Ground", Color(1.0f)));
  AddMesh(Mesh::Cube, {0.0f, 2.0f, 0.0f}, Vec3(1.0f), AddMaterial("Box", Color(1.0f)));
  const RgbaImage image = Shot();
  // The cube's shadow falls about 1.2 units toward +z; the same distance toward -z is lit.
  const Vec3 shaded = camera.WorldToScreenPoint({0.0f, 0.0f, 1.5f});
  const Vec3 lit = camera.WorldToScreenPoint({0.0f, 0.0f, -1.5f});
  const int inShadow = Brightness(PixelAt(image, static_cast<int>(shaded.x), static_cast<int>(shaded.y)));
  const int inLight = Brightness(PixelAt(image, static_cast<int>(lit.x), static_cast<int>(lit.y)));
  // The shadow must be at least a quarter darker, so that a slight difference in shading does not
  // pass for one.
  EXPECT_LT(inShadow, inLight * 3 / 4) << "shadow " << inShadow << ", light " << inLight;
}

TEST_F(ShadingShotTest, EachPatternPaintsItsSecondColourAndPlainPaintsNone) {
  AddCamera({0.0f, 0.0f, -3.0f}, Vec3(0.0f));
  AddLight({0.0f, 0.0f, 0.0f});  // straight into the face the camera sees
  // One cube serves all the cases; only its material changes, so the geometry and light are the
  // same for each pattern.
  MeshRenderer& box = AddMesh(Mesh::Cube, Vec3(0.0f), Vec3(2.0f), AddMaterial("Start", Color(1.0f)));
  struct Case {
    Pattern pattern;
    const char* name;
    bool showsSecondary;
  };
  const Case cases[] = {{Pattern::Plain, "plain", false},
                        {Pattern::Spotted, "spotted", true},
                        {Pattern::Patterned, "patterned", true},
                        {Pattern::FlagStripes, "flag stripes", true}};
  const Color red{0.8f, 0.0f, 0.0f, 1.0f};
  const Color green{0.0f, 0.8f, 0.0f, 1.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // MaterialRef is given the material's address, so the material has to stay in place while the
    // cube uses it.
    box.SetMaterial(MaterialRef{&AddMaterial(c.name, red, c.pattern, green)});
    // Each Shot opens a new session, so no case depends on programs built for an earlier one.
    const RgbaImage image = Shot();
    int reds = 0, greens = 0;
    // The 60 x 60 block in the middle holds 3600 pixels, all on the cube's face. The two counts
    // exclude each other, as each needs the other channel below 40.
    for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y)
      for (int x = kWidth / 2 - 30; x < kWidth / 2 + 30; ++x) {
        const Rgb p = PixelAt(image, x, y);
        reds += p.r > 100 && p.g < 40 ? 1 : 0;
        greens += p.g > 100 && p.r < 40 ? 1 : 0;
      }
    EXPECT_GT(reds, 200);
    if (c.showsSecondary)
      EXPECT_GT(greens, 100);
    else
      EXPECT_EQ(greens, 0);
  }
}

// Patterned programs are compiled when a frame first shows their pattern: a session that has drawn
// only plain meshes and then meets every pattern draws them as a session that saw them at once.
TEST_F(ShadingShotTest, PatternsFirstShownLaterDrawAsInAFreshSession) {
  AddCamera({0.0f, 0.0f, -6.0f}, Vec3(0.0f));
  AddLight({30.0f, 20.0f, 0.0f});
  AddMesh(Mesh::Plane, {0.0f, -2.0f, 0.0f}, Vec3(1.0f), AddMaterial("Ground", Color(0.9f)));
  const Color red{0.8f, 0.0f, 0.0f, 1.0f};
  const Color green{0.0f, 0.8f, 0.0f, 1.0f};
  // Plain is left out because the ground already uses it.
  const Pattern patterns[] = {Pattern::Spotted, Pattern::Patterned, Pattern::FlagStripes, Pattern::Rainbow};
  std::vector<GameObject*> cubes;
  // The centres land at -2.4, -0.8, 0.8 and 2.4; cubes 1.2 wide leave gaps of 0.4, so none hides
  // another.
  float x = -2.4f;
  for (Pattern pattern : patterns) {
    const std::string name = "Pattern " + std::to_string(cubes.size());
    cubes.push_back(&AddMesh(Mesh::Cube, {x, 0.0f, 0.0f}, Vec3(1.2f), AddMaterial(name, red, pattern, green)).gameObject());
    // The cubes start inactive, so the first frame meets no pattern but the ground's.
    cubes.back()->SetActive(false);
    x += 1.6f;
  }
  RgbaImage later;
  if (const auto session = OpenSession()) {
    world.Step(1.0f / 60.0f);
    session->Render(world);  // only the plain ground
    for (GameObject* cube : cubes) cube->SetActive(true);
    // Another step lets the newly active cubes settle before they are drawn in the session that is
    // already running.
    world.Step(1.0f / 60.0f);
    session->Render(world);
    session->Read(later);
  }
  // The world is stepped once more here, so an exact match also needs a scene that does not change
  // with time.
  const RgbaImage fresh = Shot();
  // The sizes must match before the loop indexes both; this also stops the test when only the
  // first session failed to open and `later` is empty.
  ASSERT_EQ(later.pixels.size(), fresh.pixels.size());
  // Counting the differing bytes keeps a failure message to one number instead of two whole
  // pictures.
  std::size_t differing = 0;
  for (std::size_t i = 0; i < fresh.pixels.size(); ++i) differing += later.pixels[i] != fresh.pixels[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);
}

TEST_F(ShadingShotTest, RainbowPaintsHuesNeitherColourHas) {
  AddCamera({0.0f, 0.0f, -3.0f}, Vec3(0.0f));
  AddLight({0.0f, 0.0f, 0.0f});
  // Both colours are the same red, so green or blue on the face can come only from the pattern.
  AddMesh(Mesh::Cube, Vec3(0.0f), Vec3(2.0f), AddMaterial("Rainbow", {0.8f, 0.0f, 0.0f, 1.0f}, Pattern::Rainbow,
                                                             {0.8f, 0.0f, 0.0f, 1.0f}));
  const RgbaImage image = Shot();
  int greens = 0, blues = 0;
  for (int y = 0; y < kHeight; ++y)  // the face fills the view: the bands sweep every hue across it
    for (int x = 0; x < kWidth; ++x) {
      const Rgb p = PixelAt(image, x, y);
      // The hue must beat red by more than 30 and also beat the other channel, so a pixel is never
      // counted as both.
      greens += p.g > p.r + 30 && p.g > p.b ? 1 : 0;
      blues += p.b > p.r + 30 && p.b > p.g ? 1 : 0;
    }
  EXPECT_GT(greens, 50);
  EXPECT_GT(blues, 50);
}

TEST_F(ShadingShotTest, ATranslucentMeshBlendsWithWhatIsBehindIt) {
  const Camera& camera = AddCamera({0.0f, 0.0f, -5.0f}, Vec3(0.0f));
  AddLight({0.0f, 0.0f, 0.0f});
  AddMesh(Mesh::Cube, {-1.0f, 0.0f, 1.0f}, Vec3(1.0f), AddMaterial("Behind", {1.0f, 0.0f, 0.0f, 1.0f}));
  // The glass is half opaque and spans x = -1.5 to 1.5, so it covers the red cube on the left and
  // only background on the right.
  AddMesh(Mesh::Cube, {0.0f, 0.0f, -1.0f}, {3.0f, 1.0f, 0.2f}, AddMaterial("Glass", {0.0f, 0.0f, 1.0f, 0.5f}));
  const RgbaImage image = Shot();
  // Both samples lie just in front of the glass. Followed on from the camera, the left one reaches
  // x = -1.45 at the red cube's front face, still inside its edge at -1.5; its mirror image on the
  // right meets nothing.
  const Vec3 over = camera.WorldToScreenPoint({-1.0f, 0.0f, -1.2f});
  const Vec3 clear = camera.WorldToScreenPoint({1.0f, 0.0f, -1.2f});
  const Rgb mixed = PixelAt(image, static_cast<int>(over.x), static_cast<int>(over.y));
  const Rgb glass = PixelAt(image, static_cast<int>(clear.x), static_cast<int>(clear.y));
  EXPECT_GT(mixed.r, 60) << "the red cube shows through";
  EXPECT_GT(mixed.b, 60) << "and the blue glass over it";
  EXPECT_GT(glass.b, 60);
  // The background is blue without red, so red here would have to come from the cube or from wrong
  // blending.
  EXPECT_LT(glass.r, 20) << "over the background only blue";
}

}  // namespace
}  // namespace cr::test
