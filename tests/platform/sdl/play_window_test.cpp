// `chainrun play` end to end, driven the way a person plays it: the executable runs as a child
// process in a real X window, xdotool clicks and drags in it as an X input client, and xwd takes
// pictures of the window, read here from the XWD format. It takes the window tests' lock, so no
// other window competes for the pointer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/window.h"

namespace cr {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

/// A window picture, row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// XWD, as xwd writes it: a header of big-endian 32-bit fields (the window's name fills the rest of
// header_size), ncolors colour-map entries of 12 bytes, then height rows of bytes_per_line bytes.
// Only ZPixmap with 24 or 32 bits per pixel is read: what a TrueColor X server gives a GL window.
bool ParseXwd(const std::string& bytes, Picture& out, std::string& why) {
  const auto field = [&](std::size_t i) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
  };
  const auto fail = [&](std::string reason) {
    why = std::move(reason);
    return false;
  };
  constexpr std::size_t kFields = 25;
  if (bytes.size() < 4 * kFields) return fail("shorter than an XWD header");
  const std::uint32_t headerSize = field(0), version = field(1), format = field(2);
  const std::uint32_t width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t masks[3] = {field(14), field(15), field(16)};
  const std::uint32_t colours = field(19);
  constexpr std::uint32_t kZPixmap = 2;
  if (version != 7 || format != kZPixmap || (bitsPerPixel != 24 && bitsPerPixel != 32))
    return fail("XWD version " + std::to_string(version) + ", format " + std::to_string(format) + ", " +
                std::to_string(bitsPerPixel) + " bits per pixel; expected 7, ZPixmap, 24 or 32");
  const std::size_t bytesPerPixel = bitsPerPixel / 8;
  const std::size_t pixelStart = std::size_t{headerSize} + std::size_t{colours} * 12;
  if (width == 0 || height == 0 || bytesPerLine < width * bytesPerPixel ||
      bytes.size() < pixelStart + std::size_t{bytesPerLine} * height)
    return fail("XWD of " + std::to_string(bytes.size()) + " bytes is cut short");
  int shifts[3];
  for (int c = 0; c < 3; ++c) {
    if (masks[c] == 0) return fail("XWD without a colour mask");
    shifts[c] = __builtin_ctz(masks[c]);
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.assign(std::size_t{width} * height, Rgb{});
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + pixelStart + y * bytesPerLine + x * bytesPerPixel;
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < bytesPerPixel; ++i) {
        const std::size_t shift = byteOrder == 0 ? i : bytesPerPixel - 1 - i;  // 0: least significant byte first
        value |= std::uint32_t{p[i]} << (8 * shift);
      }
      const auto channel = [&](int c) { return static_cast<std::uint8_t>((value & masks[c]) >> shifts[c]); };
      out.pixels[y * width + x] = {channel(0), channel(1), channel(2)};
    }
  }
  return true;
}

std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[1 << 16];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  pclose(pipe);
  return text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture is of a 270 x 480 window: the runner stands at the middle column, its dark blue
// trousers between 74% and 80% of the height (below the steering hint), and the road's white
// side lines cross the rows between 29% and 38% on their way to the bottom corners.
constexpr int kWidth = 270, kHeight = 480;
constexpr int kRunnerTop = 355, kRunnerBottom = 386;
constexpr int kEdgeTop = 140, kEdgeBottom = 181;
// Fewer trouser pixels than this in the runner's rows is no runner.
constexpr int kRunnerMinPixels = 20;

// The road's side lines; the sky (143, 211, 244), the road and the rocks are darker in at least
// one channel.
bool Bright(const Rgb& p) { return std::min({p.r, p.g, p.b}) > 215; }
// The runner's trousers (40, 53, 147); the road (84, 110, 122) and the shadows are greyer.
bool Trousers(const Rgb& p) { return p.b > 110 && p.r < 70 && p.g < 90; }

/// The mean column of the runner's trousers in its rows; -1 when there are too few.
double RunnerColumn(const Picture& picture) {
  double sum = 0.0;
  int count = 0;
  for (int y = kRunnerTop; y < kRunnerBottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!Trousers(picture.at(x, y))) continue;
      sum += x;
      ++count;
    }
  }
  return count >= kRunnerMinPixels ? sum / count : -1.0;
}

/// The mean column of the road's left side line, the first bright pixel from the left in the
/// rows ahead of the runner (only sky lies left of it). -1 when no row has one.
double RoadLeftEdge(const Picture& picture) {
  double sum = 0.0;
  int count = 0;
  for (int y = kEdgeTop; y < kEdgeBottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (Bright(picture.at(x, y))) {
        sum += x;
        ++count;
        break;
      }
    }
  }
  return count > 0 ? sum / count : -1.0;
}

class PlayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "the play test needs a display (" << why << "); run it under xvfb-run";
    if (std::system("command -v xdotool >/dev/null 2>&1 && command -v xwd >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "the play test needs xdotool and xwd (packages xdotool and x11-apps; scripts/setup.sh)";
    lock_ = open("/tmp/chainrun-window-loop-test.lock", O_CREAT | O_RDWR, 0666);
    if (lock_ >= 0) flock(lock_, LOCK_EX);
    char dir[] = "/tmp/chainrun-play-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }

  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (lock_ >= 0) close(lock_);
    if (dir_.empty()) return;
    if (HasFailure()) {
      std::printf("pictures and the game's output kept in %s\n", dir_.c_str());
    } else {
      fs::remove_all(dir_);
    }
  }

  /// Starts `chainrun` with `arguments`, its output going to game.log in the test's folder.
  void Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{CHAINRUN_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string log = (dir_ / "game.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int error = posix_spawn(&child_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) child_ = -1;
  }

  /// Waits up to `limit` for the child to end; its raw wait status, or -1 if it is still running.
  int WaitForExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        return status;
      }
      std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < end);
    return -1;
  }

  bool Running() {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) != child_) return true;
    child_ = -1;
    return false;
  }

  /// A picture of the window by xwd, kept as `name`.xwd beside the save.
  Picture Take(const std::string& name) {
    const fs::path file = dir_ / (name + ".xwd");
    const std::string command = "xwd -silent -id " + window_ + " -out " + file.string();
    Picture picture;
    std::string why;
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << "xwd failed: " << command;
    } else if (!ParseXwd(ReadFile(file), picture, why)) {
      ADD_FAILURE() << name << ".xwd: " << why;
    }
    return picture;
  }

  std::string Log() { return ReadFile(dir_ / "game.log"); }

  fs::path dir_;
  pid_t child_ = -1;
  std::string window_;
  int lock_ = -1;
};

TEST_F(PlayWindowTest, AClickStartsTheLevelAndASidewaysDragSteersTheRunner) {
  const auto begin = std::chrono::steady_clock::now();
  const fs::path save = dir_ / "save.db";
  const fs::path analytics = dir_ / "analytics.jsonl";  // beside the save, written at once
  const fs::path report = dir_ / "report.json";
  const std::vector<std::string> play{"play",         "--scene", "1", "--window",
                                      std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                      "--save",       save.string(), "--report", report.string()};
  Start(play);
  ASSERT_GT(child_, 0) << "could not start " << CHAINRUN_BINARY;

  // The game's own window: visible, made by the child and titled chainrun.
  // `search --sync` can return at once with nothing while other window tests load the server, so
  // the search itself is repeated until the deadline.
  const auto windowDeadline = std::chrono::steady_clock::now() + 10s;
  while (window_.empty() && std::chrono::steady_clock::now() < windowDeadline) {
    // A display server loaded by the other window tests can refuse the game's first connection;
    // the game then says "no display" and ends, so it is started again until the deadline.
    if (child_ > 0 && !Running() && Log().find("no display") != std::string::npos) Start(play);
    window_ = Output("timeout 2 xdotool search --all --onlyvisible --pid " + std::to_string(child_) +
                     " --name '^chainrun$' 2>/dev/null | head -n 1");
    window_.erase(std::remove(window_.begin(), window_.end(), '\n'), window_.end());
    if (window_.empty()) std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(window_.empty()) << "no chainrun window within 10 s; the game said:\n" << Log();
  // In the top left corner, away from the other window tests' corner; the pointer in the window
  // gives it the input focus on a server without a window manager.
  const std::string xdotool = "xdotool ";
  const std::string in = " --window " + window_ + " ";
  ASSERT_EQ(std::system((xdotool + "windowmove --sync " + window_ + " 0 0 windowraise " + window_ + " >/dev/null 2>&1")
                            .c_str()),
            0);

  // The tap starts the level: the level_started report appears beside the save. On a loaded
  // machine the window may not have the input focus yet when the first click arrives (a window
  // without focus pauses the game and drops the press), so a click that starts nothing is repeated.
  const auto started = [&] { return ReadFile(analytics).find("\"level_started\"") != std::string::npos; };
  for (int attempt = 0; attempt < 3 && !started(); ++attempt) {
    ASSERT_EQ(std::system((xdotool + "mousemove" + in + "135 240 click 1 >/dev/null 2>&1").c_str()), 0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!started() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
  }
  ASSERT_NE(ReadFile(analytics).find("\"level_started\""), std::string::npos)
      << "the click did not start the level; analytics: " << ReadFile(analytics) << "\nthe game said:\n" << Log();
  std::this_thread::sleep_for(300ms);  // the runner sets off
  const Picture before = Take("before");
  ASSERT_EQ(before.width, kWidth);
  ASSERT_EQ(before.height, kHeight);

  // A finger put down right of the middle and drawn 100 points to the left over about 0.4 s.
  std::string drag = xdotool + "mousemove" + in + "200 300 mousedown 1 sleep 0.05";
  for (int x = 190; x >= 100; x -= 10) drag += " mousemove" + in + std::to_string(x) + " 300 sleep 0.04";
  drag += " mouseup 1 >/dev/null 2>&1";
  ASSERT_EQ(std::system(drag.c_str()), 0) << drag;
  std::this_thread::sleep_for(300ms);  // the runner's smoothing catches up with the finger
  const Picture after = Take("after");
  ASSERT_EQ(after.width, kWidth);
  ASSERT_EQ(after.height, kHeight);

  // Not blank: the runner and the road's side line are both in the first picture.
  const double runnerBefore = RunnerColumn(before), edgeBefore = RoadLeftEdge(before);
  const double runnerAfter = RunnerColumn(after), edgeAfter = RoadLeftEdge(after);
  EXPECT_GE(runnerBefore, 0.0) << "no runner in the first picture";
  EXPECT_GE(edgeBefore, 0.0) << "no road in the first picture";
  EXPECT_GE(runnerAfter, 0.0) << "no runner in the second picture";
  EXPECT_GE(edgeAfter, 0.0) << "no road in the second picture";
  // The camera may follow the runner sideways, so the runner is measured from the road's left
  // side: a straight road looks the same however far the runner has run, so only steering moves
  // the runner nearer to its left side.
  const double offsetBefore = runnerBefore - edgeBefore, offsetAfter = runnerAfter - edgeAfter;
  EXPECT_LT(offsetAfter, offsetBefore - 20.0)
      << "runner " << offsetBefore << " px right of the road's left side before the drag, " << offsetAfter << " after";
  std::printf("runner at column %.1f, %.1f px right of the road's left side before the drag; at %.1f, %.1f px after\n",
              runnerBefore, offsetBefore, runnerAfter, offsetAfter);

  ASSERT_TRUE(Running()) << "the game ended before SIGTERM; it said:\n" << Log();
  ASSERT_EQ(kill(child_, SIGTERM), 0);
  const int status = WaitForExit(10s);
  ASSERT_NE(status, -1) << "the game still runs 10 s after SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "wait status " << status << " after SIGTERM; the game said:\n" << Log();

  // The report written at the end counts every presented frame and times the world's steps.
  const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
  ASSERT_TRUE(r.is_object()) << "no report at " << report << "; the game said:\n" << Log();
  // A loaded machine may show few frames, so only their presence is checked, not a rate.
  EXPECT_GT(r["frames"].get<int>(), 0);
  EXPECT_GE(r["frames_presented"].get<int>(), r["frames"].get<int>());
  EXPECT_GT(r["presented_per_second"].get<double>(), 0.0);
  EXPECT_GT(r["first_frame_ms"].get<double>(), 0.0);
  const nlohmann::json& step = r["timing"]["frame_ms"];
  EXPECT_GT(step["p50"].get<double>(), 0.0);
  EXPECT_LE(step["p50"].get<double>(), step["max"].get<double>());
  EXPECT_LE(r["timing"]["physics_ms"]["max"].get<double>(), step["max"].get<double>());
  std::printf("played for %.2f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
}

}  // namespace
}  // namespace cr
