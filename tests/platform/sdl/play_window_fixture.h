#pragma once
// `chainrun play` as a child process in a real X window, for the end-to-end window tests: the
// game is started (again, when a loaded display server refused its first connection), its window
// found by its process and title, and pictures of it taken by xwd and read from the XWD format.
// Every external command has a timeout, and every wait retries until a deadline. The fixture
// takes the window tests' lock, so no other window covers this one or competes for the pointer.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cr::test {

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

/// Reads an XWD file's bytes as xwd writes them (ZPixmap, 24 or 32 bits per pixel); false with `why`.
bool ParseXwd(const std::string& bytes, Picture& out, std::string& why);

/// The standard output of a shell command; the command brings its own timeout.
std::string Output(const std::string& command);
std::string ReadFile(const std::filesystem::path& path);

class PlayWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts `chainrun` with `arguments`, its output going to game.log in the test's folder.
  void Start(const std::vector<std::string>& arguments);
  /// Starts the game and waits up to `limit` for its visible window, moved to the top left corner
  /// and raised; false when none appeared (the game's log says why).
  bool StartWindow(const std::vector<std::string>& arguments, std::chrono::milliseconds limit);
  /// Waits up to `limit` for the child to end; its raw wait status, or -1 if it is still running.
  int WaitForExit(std::chrono::milliseconds limit);
  bool Running();
  /// Sends the running game SIGTERM and expects it to end cleanly, with status 0, within 10 s.
  void StopWithSigterm();
  /// A picture of the window by xwd, kept as `name`.xwd in the test's folder.
  Picture Take(const std::string& name);
  /// Runs xdotool with `arguments`; its exit status (124 when it timed out).
  int Xdotool(const std::string& arguments);
  std::string Log() { return ReadFile(dir_ / "game.log"); }

  std::filesystem::path dir_;
  pid_t child_ = -1;
  std::string window_;
  int lock_ = -1;
};

}  // namespace cr::test
