// A player who never steers still wins every runner level of the build: the runner may lose
// items at obstacles, but nothing on the road stops it for good or drops it off the road, and
// a tap at the finish throws. Each level is played headless from a fresh save with a tape that
// only taps, in one place, from the start tap on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

constexpr double kLongestLevel = 70.0;  // game seconds; runner levels run about 30 to 60 s
constexpr double kTapEvery = 1.5;       // seconds between two taps of the tape

std::vector<std::string> RunnerLevelsOfTheBuild() {
  std::vector<std::string> levels;
  const nlohmann::json build = test::ReadJson(std::string(CHAINRUN_CONTENT_DIR) + "/build.json");
  for (const auto& scene : build["scenes"]) {
    const std::string file = fs::path(scene.get<std::string>()).stem().string();
    if (file.rfind("runner_", 0) == 0) levels.push_back(file);
  }
  return levels;
}

/// Taps in the middle of the screen from 0.5 s on; a tap without a drag steers nothing.
std::string TapOnlyTape() {
  std::ostringstream tape;
  for (double t = 0.5; t < kLongestLevel; t += kTapEvery) tape << t << " down 270 480\n" << t + 0.05 << " up\n";
  return tape.str();
}

class RunnerLevelWithoutSteering : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chainrun_no_steering_" + std::to_string(::getpid()) + "_" + GetParam());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(RunnerLevelWithoutSteering, IsWonByTapsAlone) {
  const int scene = test::ShippedSceneIndex(GetParam());
  ASSERT_GE(scene, 1);
  const std::string tape = (dir_ / "taps.txt").string();
  const std::string report = (dir_ / "report.json").string();
  test::WriteFile(tape, TapOnlyTape());
  const test::CommandResult run =
      test::RunChainrun("sim --scene " + std::to_string(scene) + " --until success --seconds " +
                        std::to_string(kLongestLevel) + " --input " + tape + " --save " + (dir_ / "save.db").string() +
                        " --report " + report);
  EXPECT_EQ(run.status, 0) << GetParam() << " was not won without steering: the runner stays stuck or falls\n"
                           << run.output;
  EXPECT_TRUE(test::ReadJson(report).value("until_reached", false));
}

INSTANTIATE_TEST_SUITE_P(Shipped, RunnerLevelWithoutSteering, ::testing::ValuesIn(RunnerLevelsOfTheBuild()),
                         [](const auto& row) { return row.param; });

}  // namespace
}  // namespace cr
