// `chainrun play` takes content edits while it runs: the game plays from a copy of the content,
// the test edits the open level's sky and reads the window's pictures. A broken edit brings the
// red error band while the last good scene keeps running; mending it takes the band away.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "play_window_fixture.h"

namespace cr {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::Picture;
using test::ReadFile;
using test::Rgb;

constexpr const char* kLevel = "scenes/runner_level1.json";
constexpr const char* kSky = "\"backgroundColor\": \"#8FD3F4\"";
// A 270 x 480 window: the sky fills the top left corner below the top row of buttons, and the
// error band hangs from the top edge.
constexpr int kWidth = 270, kHeight = 480;
constexpr int kSkyLeft = 2, kSkyRight = 30, kSkyTop = 70, kSkyBottom = 110;
constexpr int kBandTop = 1, kBandBottom = 8;

bool Near(const Rgb& p, Rgb want) {
  const auto close = [](int a, int b) { return a - b <= 12 && b - a <= 12; };
  return close(p.r, want.r) && close(p.g, want.g) && close(p.b, want.b);
}

/// Whether most pixels of the rows from `top` to `bottom`, columns `left` to `right`, are `want`.
bool Mostly(const Picture& picture, Rgb want, int left, int right, int top, int bottom) {
  if (picture.width != kWidth || picture.height != kHeight) return false;
  int hits = 0, all = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x, ++all) hits += Near(picture.at(x, y), want) ? 1 : 0;
  return hits * 10 >= all * 9;
}

bool SkyIs(const Picture& picture, Rgb want) { return Mostly(picture, want, kSkyLeft, kSkyRight, kSkyTop, kSkyBottom); }

// The band's red, with the frame's black bars and text mixed in at most a few pixels.
bool BandShown(const Picture& picture) {
  if (picture.width != kWidth) return false;
  int red = 0, all = 0;
  for (int y = kBandTop; y < kBandBottom; ++y) {
    for (int x = 0; x < picture.width; ++x, ++all) {
      const Rgb& p = picture.at(x, y);
      red += p.r > 110 && p.g < 60 && p.b < 60 ? 1 : 0;
    }
  }
  return red * 2 >= all;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class HotReloadWindowTest : public test::PlayWindowFixture {
 protected:
  /// Pictures of the window until one passes `test` or `limit` has passed; true when one did.
  bool WaitForPicture(const std::string& name, const std::function<bool(const Picture&)>& test,
                      std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
      last_ = Take(name);
      if (test(last_)) return true;
      std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline && Running());
    return false;
  }

  /// The level's file written as an editor that saves by rename does: a new file, moved over it.
  void SaveByRename(const std::string& text) {
    const fs::path temporary = level_.parent_path() / ("." + level_.filename().string() + ".new");
    std::ofstream(temporary) << text;
    fs::rename(temporary, level_);
  }

  int SceneIndex(const fs::path& content) {
    const auto scenes = nlohmann::json::parse(ReadFile(content / "build.json"))["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i] == kLevel) return static_cast<int>(i);
    return -1;
  }

  fs::path level_;
  Picture last_;
};

TEST_F(HotReloadWindowTest, AnEditShowsWithinASecondAndABrokenOneShowsItsErrorWhileTheGamePlaysOn) {
  const fs::path content = dir_ / "content";
  fs::copy(CHAINRUN_CONTENT_DIR, content, fs::copy_options::recursive);
  level_ = content / kLevel;
  const std::string original = ReadFile(level_);
  ASSERT_NE(original.find(kSky), std::string::npos) << kLevel << " has no sky of " << kSky;
  const int scene = SceneIndex(content);
  ASSERT_GE(scene, 0) << "the build has no " << kLevel;
  const std::vector<std::string> play{"play",   "--content", content.string(), "--scene", std::to_string(scene),
                                      "--window", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                      "--save", (dir_ / "save.db").string()};
  ASSERT_TRUE(StartWindow(play, 10s)) << "no chainrun window within 10 s; the game said:\n" << Log();
  // The pointer in the window gives it the focus, so the game runs rather than waits for one.
  ASSERT_EQ(Xdotool("mousemove --window " + window_ + " 135 240"), 0);
  const Rgb sky{0x8F, 0xD3, 0xF4}, magenta{0xFF, 0x00, 0xFF}, green{0x00, 0xFF, 0x00};
  ASSERT_TRUE(WaitForPicture("start", [&](const Picture& p) { return SkyIs(p, sky); }, 10s))
      << "no sky in the first pictures; the game said:\n" << Log();

  // On a loaded machine one reload can miss the second while the game itself is fast, so the edit
  // is tried up to three times, the sky turning magenta and yellow in turn, and the fastest counts.
  const Rgb yellow{0xFF, 0xFF, 0x00};
  const auto levelWithSky = [&](const std::string& code) {
    return Replaced(original, kSky, "\"backgroundColor\": \"" + code + "\"");
  };
  const auto showSky = [&](const std::string& code, Rgb want) {
    SaveByRename(levelWithSky(code));
    return WaitForPicture("edited", [&](const Picture& p) { return SkyIs(p, want); }, 10s);
  };
  double fastest = 1e9;
  bool magentaShown = false;
  for (int attempt = 0; attempt < 3 && fastest >= 1.0; ++attempt) {
    magentaShown = attempt % 2 == 0;
    const auto edited = Clock::now();
    ASSERT_TRUE(magentaShown ? showSky("#FF00FF", magenta) : showSky("#FFFF00", yellow))
        << "the edited sky never showed; the game said:\n" << Log();
    fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - edited).count());
  }
  EXPECT_LT(fastest, 1.0) << "the fastest of three edits took " << fastest << " s to show";
  std::printf("the edit showed %.0f ms after it was saved\n", fastest * 1000.0);
  if (!magentaShown) {
    ASSERT_TRUE(showSky("#FF00FF", magenta)) << "the sky never turned magenta again";
  }
  const std::string magentaLevel = levelWithSky("#FF00FF");

  // A field misspelt, written in place: the error band comes, and the magenta level plays on.
  const std::string misspelt = "\"backgroundColour\": \"#00FF00\"";
  std::ofstream(level_) << Replaced(magentaLevel, "\"backgroundColor\": \"#FF00FF\"", misspelt);
  EXPECT_TRUE(WaitForPicture("broken", [&](const Picture& p) { return BandShown(p) && SkyIs(p, magenta); }, 10s))
      << "no error band over the magenta level; the game said:\n" << Log();
  EXPECT_NE(Log().find(level_.string() + ": Main Camera: Camera.backgroundColour:"), std::string::npos)
      << "the error does not name the file, object and field; the game said:\n" << Log();
  ASSERT_TRUE(Running()) << "the game ended after the broken edit; it said:\n" << Log();

  std::ofstream(level_) << Replaced(magentaLevel, "#FF00FF", "#00FF00");
  EXPECT_TRUE(WaitForPicture("mended", [&](const Picture& p) { return !BandShown(p) && SkyIs(p, green); }, 10s))
      << "the mended edit did not show, or the band stayed; the game said:\n" << Log();

  StopWithSigterm();
}

}  // namespace
}  // namespace cr
