// The game killed at random moments of a level-to-level run with a save, and resumed from that
// save each time: the file stays sound and no stored value goes back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/store.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// Starts `chainrun sim` on the save, its output thrown away; returns the child's id.
pid_t StartRun(const std::string& save) {
  const std::string script = std::string(CHAINRUN_CONTENT_DIR) + "/inputs/frame_cycle.txt";
  const pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(CHAINRUN_BINARY, "chainrun", "sim", "--dev", "--seconds", "7", "--input", script.c_str(), "--save",
          save.c_str(), "--report", "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

TEST(KillLoop, FiftyKillsAtRandomMomentsLoseNoValueAndDamageNoFile) {
  const fs::path dir = fs::temp_directory_path() / ("chainrun_kill_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string save = (dir / "save.db").string();
  std::mt19937 random(static_cast<unsigned>(::getpid()));
  std::map<std::string, int> lastInts;
  std::map<std::string, float> lastFloats;
  // One whole run, timed, so that kills fall in its loading, its play and its level change alike.
  const auto start = std::chrono::steady_clock::now();
  const pid_t first = StartRun(save);
  ASSERT_GT(first, 0);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto runMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

  // Kills fall at random within the time a run takes. Runs from later levels, or on a machine
  // whose load drops, can finish sooner than the first: a run that ends before its kill narrows
  // the window to its own length, so the loop keeps killing at any speed.
  auto window = runMicros.count();
  int kills = 0;
  for (int round = 0; kills < 50 && round < 1000; ++round) {
    SCOPED_TRACE(round);
    const auto roundStart = std::chrono::steady_clock::now();
    const pid_t child = StartRun(save);
    ASSERT_GT(child, 0);
    usleep(static_cast<useconds_t>(random() % static_cast<unsigned>(window + 1)));
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++kills;
    } else {
      const auto ran = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - roundStart);
      window = std::max<decltype(window)>(1000, std::min(window, ran.count() * 3 / 4));
    }

    std::string notice;
    auto store = OpenSaveFile(save, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_TRUE(notice.empty()) << notice;
    // The run only wins levels and earns: every value it stores only grows.
    for (const auto& [key, value] : store->AllInts()) {
      EXPECT_GE(value, lastInts[key]) << key;
      lastInts[key] = value;
    }
    for (const auto& [key, value] : store->AllFloats()) {
      EXPECT_GE(value, lastFloats[key]) << key;
      lastFloats[key] = value;
    }
  }
  EXPECT_EQ(kills, 50);
  EXPECT_GT(lastInts["Level"], 1) << "the runs got from level to level";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cr
