// A player who never steers still wins every runner level of the build: the runner may lose
// items at obstacles, but nothing on the road stops it for good or drops it off the road, and
// a tap at the finish throws. Each level is played headless from a fresh save with a tape that
// only taps, in one place, from the start tap on. Steering pays, though: past the first level,
// which teaches the start tap, the bot earns clearly more than the tape.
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
constexpr float kSteeringPays = 1.5f;   // the bot's pay over the tape's, from the second runner level on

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

  /// Plays the level from a fresh save of its own, named `run`, with `how` ("--input FILE" or
  /// "--autoplay"); the run's report.
  nlohmann::json Play(const std::string& run, const std::string& how) {
    const std::string report = (dir_ / (run + ".json")).string();
    const test::CommandResult result = test::RunChainrun(
        "sim --scene " + std::to_string(test::ShippedSceneIndex(GetParam())) + " --until success --seconds " +
        std::to_string(kLongestLevel) + " " + how + " --save " + (dir_ / (run + ".db")).string() + " --report " + report);
    EXPECT_EQ(result.status, 0) << GetParam() << " (" << run << ") was not won: the runner stays stuck or falls\n"
                                << result.output;
    return test::ReadJson(report);
  }

  nlohmann::json PlayTapsAlone() {
    const std::string tape = (dir_ / "taps.txt").string();
    test::WriteFile(tape, TapOnlyTape());
    return Play("taps", "--input " + tape);
  }

  static float Earned(const nlohmann::json& report) { return report["store"]["floats"].value("Money", 0.0f); }

  fs::path dir_;
};

TEST_P(RunnerLevelWithoutSteering, IsWonByTapsAlone) {
  ASSERT_GE(test::ShippedSceneIndex(GetParam()), 1);
  EXPECT_TRUE(PlayTapsAlone().value("until_reached", false));
}

TEST_P(RunnerLevelWithoutSteering, PaysUnderTwoThirdsOfTheBotsPayPastTheFirstLevel) {
  if (GetParam() == RunnerLevelsOfTheBuild().front()) GTEST_SKIP() << "the first level teaches the start tap";
  const float taps = Earned(PlayTapsAlone());
  const float bot = Earned(Play("bot", "--autoplay"));
  EXPECT_GE(bot, kSteeringPays * taps) << GetParam() << ": the bot earns " << bot << ", a runner that never steers "
                                       << taps << "; rocks off the middle lane make steering pay";
}

INSTANTIATE_TEST_SUITE_P(Shipped, RunnerLevelWithoutSteering, ::testing::ValuesIn(RunnerLevelsOfTheBuild()),
                         [](const auto& row) { return row.param; });

}  // namespace
}  // namespace cr
