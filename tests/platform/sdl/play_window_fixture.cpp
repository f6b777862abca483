#include "play_window_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "platform/window.h"

namespace cr::test {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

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

void PlayWindowFixture::SetUp() {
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

void PlayWindowFixture::TearDown() {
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

void PlayWindowFixture::Start(const std::vector<std::string>& arguments) {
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

bool PlayWindowFixture::StartWindow(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) {
  Start(arguments);
  if (child_ <= 0) return false;
  // `search --sync` can return at once with nothing while other window tests load the server, so
  // the search itself is repeated until the deadline.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (window_.empty() && std::chrono::steady_clock::now() < deadline) {
    // A display server loaded by the other window tests can refuse the game's first connection;
    // the game then says "no display" and ends, so it is started again until the deadline.
    if (child_ > 0 && !Running() && Log().find("no display") != std::string::npos) Start(arguments);
    window_ = Output("timeout 2 xdotool search --all --onlyvisible --pid " + std::to_string(child_) +
                     " --name '^chainrun$' 2>/dev/null | head -n 1");
    window_.erase(std::remove(window_.begin(), window_.end(), '\n'), window_.end());
    if (window_.empty()) std::this_thread::sleep_for(50ms);
  }
  // In the top left corner, away from the other window tests' corner; the pointer in the window
  // gives it the input focus on a server without a window manager.
  return !window_.empty() && Xdotool("windowmove --sync " + window_ + " 0 0 windowraise " + window_) == 0;
}

int PlayWindowFixture::WaitForExit(std::chrono::milliseconds limit) {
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

bool PlayWindowFixture::Running() {
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) != child_) return true;
  child_ = -1;
  return false;
}

void PlayWindowFixture::StopWithSigterm() {
  ASSERT_TRUE(Running()) << "the game ended before SIGTERM; it said:\n" << Log();
  ASSERT_EQ(kill(child_, SIGTERM), 0);
  const int status = WaitForExit(10s);
  ASSERT_NE(status, -1) << "the game still runs 10 s after SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "wait status " << status << " after SIGTERM; the game said:\n" << Log();
}

Picture PlayWindowFixture::Take(const std::string& name) {
  const fs::path file = dir_ / (name + ".xwd");
  const std::string command = "timeout 10 xwd -silent -id " + window_ + " -out " + file.string();
  // xwd walks every window on the server to read their visuals, and fails with BadWindow when
  // another test's window closes during that walk, so a failed picture is taken again.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  bool taken = std::system(command.c_str()) == 0;
  while (!taken && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
    taken = std::system(command.c_str()) == 0;
  }
  Picture picture;
  std::string why;
  if (!taken) {
    ADD_FAILURE() << "xwd failed until its deadline: " << command;
  } else if (!ParseXwd(ReadFile(file), picture, why)) {
    ADD_FAILURE() << name << ".xwd: " << why;
  }
  return picture;
}

int PlayWindowFixture::Xdotool(const std::string& arguments) {
  const int raw = std::system(("timeout 10 xdotool " + arguments + " >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace cr::test
