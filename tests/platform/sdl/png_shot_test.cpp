// RenderShot end to end: the PNG file it writes, read back.
#include <cstdio>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "render_fixture.h"

namespace cr::test {
namespace {

class PngShotTest : public RenderTest {};

TEST_F(PngShotTest, TheFileHoldsTheRequestedSizeWithTheTopRowFirst) {
  // The 192-pixel-high screen has its middle at row 96, so an offset of +60 centres the image on
  // row 36 from the top. Being 20 high, it covers roughly rows 26 to 46, well clear of the lower
  // half.
  AddImage({0.0f, 60.0f}, {40.0f, 20.0f}, {0.0f, 1.0f, 0.0f, 1.0f});  // in the upper half
  world.Step(1.0f / 60.0f);
  const std::string path = ::testing::TempDir() + "chainrun_shot_test.png";
  std::string error;
  ASSERT_TRUE(RenderShot(world, kWidth, kHeight, path, error)) << error;
  int width = 0, height = 0, channels = 0;
  // The last argument makes stb return four bytes per pixel whatever the file stores, which the
  // stride in `green` relies on. `channels` receives the file's own count instead.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  // stb hands back the top row first, so (54, 36) reads byte (36 * 108 + 54) * 4 = 15768.
  const auto green = [&](int x, int rowFromTop) {
    const stbi_uc* p = pixels + (rowFromTop * width + x) * 4;
    return p[0] < 5 && p[1] > 250 && p[2] < 5;
  };
  EXPECT_TRUE(green(kWidth / 2, kHeight / 2 - 60)) << "the image sits above the middle";
  // The mirrored row, 156, must not be green: a file written bottom row first would swap the two
  // results.
  EXPECT_FALSE(green(kWidth / 2, kHeight / 2 + 60));
  stbi_image_free(pixels);
  std::remove(path.c_str());
}

TEST_F(PngShotTest, AnUnwritablePathFailsWithAMessageNamingIt) {
  std::string error;
  EXPECT_FALSE(RenderShot(world, kWidth, kHeight, "/nonexistent-dir/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

TEST_F(PngShotTest, ASizeOfNothingFailsWithAMessage) {
  std::string error;
  EXPECT_FALSE(RenderShot(world, 0, kHeight, ::testing::TempDir() + "empty.png", error));
  // The message has to state the size asked for, width 0 by height 192.
  EXPECT_NE(error.find("0x192"), std::string::npos) << error;
}

}  // namespace
}  // namespace cr::test
