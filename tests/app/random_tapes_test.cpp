// Every shipped level played headless from a random input tape of taps, drags and holds, the
// way a restless finger would play it: the run ends when its time is up, never in a crash. In
// the sanitizer build a memory error or undefined behaviour anywhere on the way fails it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

constexpr double kTapeSeconds = 15.0;
constexpr float kScreenWidth = 540.0f;
constexpr float kScreenHeight = 960.0f;

// "runner_thrower" for "scenes/runner_thrower.json", in build order.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> levels;
  const nlohmann::json build = test::ReadJson(std::string(CHAINRUN_CONTENT_DIR) + "/build.json");
  for (const auto& scene : build["scenes"])
    levels.push_back(fs::path(scene.get<std::string>()).stem().string());
  return levels;
}

// Gestures one after another until the tape's time is up: a tap, a hold in place, or a drag of a
// few moves in any direction, with pauses between them. Points stay on the screen.
std::string MakeTape(unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto point = [&] {
    return std::to_string(uniform(0.0, kScreenWidth)) + " " + std::to_string(uniform(0.0, kScreenHeight));
  };
  std::string tape;
  auto add = [&](double time, const std::string& event) { tape += std::to_string(time) + " " + event + "\n"; };
  double time = uniform(0.0, 1.0);
  while (time < kTapeSeconds) {
    add(time, "down " + point());
    switch (random() % 3) {
      case 0:  // tap
        time += uniform(0.03, 0.2);
        break;
      case 1:  // hold
        time += uniform(0.3, 3.0);
        break;
      default:  // drag
        for (int moves = static_cast<int>(random() % 12) + 1; moves > 0; --moves) {
          time += uniform(0.01, 0.15);
          add(time, "move " + point());
        }
        time += uniform(0.0, 0.1);
    }
    add(time, "up");
    time += uniform(0.0, 1.5);
  }
  return tape;
}

class RandomTape : public test::CommandTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RandomTape, PlaysTheLevelToTheEndOfTheTapeWithoutACrash) {
  const std::string& level = GetParam();
  const int scene = test::ShippedSceneIndex(level);
  ASSERT_GE(scene, 0);
  const std::string tape = Path("tape.txt");
  // A seed of its own per level, the same on every run, so a failure repeats.
  const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(level) & 0xffffffffu);
  const std::string text = MakeTape(seed);
  test::WriteFile(tape, text);
  const test::CommandResult run = test::RunChainrun("sim --scene " + std::to_string(scene) + " --seconds " +
                                                    std::to_string(kTapeSeconds + 1.0) + " --input " + tape +
                                                    " --report /dev/null");
  EXPECT_EQ(run.status, 0) << "tape (seed " << seed << "):\n" << text << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Shipped, RandomTape, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace cr
