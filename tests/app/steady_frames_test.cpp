// Every shipped level (runner, bowling and hub), played headless by the chainrun executable to its win
// (with its committed input script where it has one, else by the bot), takes nothing from the
// heap in any frame from a second after its load on: what a level needs is made when it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "run_command.h"

namespace cr {
namespace {

struct LevelRun {
  std::string level;
  int status = -1;
  std::string output;
  nlohmann::json allocations;  ///< the report's allocations_per_frame
};

class SteadyFrames : public test::CommandTest {
 protected:
  LevelRun Play(int scene, const std::string& level) const {
    const std::string script = std::string(CHAINRUN_CONTENT_DIR) + "/inputs/" + level + ".txt";
    const std::string input = std::filesystem::exists(script) ? "--input " + script : "--autoplay";
    const std::string report = Path(level + ".json");
    const test::CommandResult r = test::RunChainrun("sim --scene " + std::to_string(scene) +
                                                    " --until success --seconds 130 " + input + " --report " + report);
    LevelRun run{level, r.status, r.output, nullptr};
    if (r.status == 0) run.allocations = test::ReadJson(report)["timing"]["allocations_per_frame"];
    return run;
  }
};

bool IsPlayedLevel(const std::string& level) {
  return level.starts_with("runner_") || level.starts_with("bowling_") || level.starts_with("hub_");
}

TEST_F(SteadyFrames, EveryLevelAllocatesNothingAfterItsFirstSecond) {
  const auto scenes = test::ReadJson(std::string(CHAINRUN_CONTENT_DIR) + "/build.json")["scenes"];
  std::vector<std::pair<int, std::string>> levels;
  for (std::size_t scene = 1; scene < scenes.size(); ++scene) {
    const std::string level = std::filesystem::path(scenes[scene].get<std::string>()).stem().string();
    if (IsPlayedLevel(level)) levels.emplace_back(static_cast<int>(scene), level);
  }
  ASSERT_GE(levels.size(), 24u) << "the build's runner, bowling and hub levels";
  // A few runs side by side: each is a process holding the whole content.
  constexpr std::size_t kSideBySide = 4;
  for (std::size_t first = 0; first < levels.size(); first += kSideBySide) {
    std::vector<std::future<LevelRun>> runs;
    for (std::size_t i = first; i < std::min(first + kSideBySide, levels.size()); ++i)
      runs.push_back(std::async(std::launch::async, [this, at = levels[i]] { return Play(at.first, at.second); }));
    for (auto& future : runs) {
      const LevelRun run = future.get();
      ASSERT_EQ(run.status, 0) << run.level << " was not won\n" << run.output;
      EXPECT_EQ(run.allocations["steady_max"], 0) << run.level << ": " << run.allocations.dump();
      EXPECT_GT(run.allocations["max"].get<int>(), 0) << run.level << ": its load is counted";
    }
  }
}

}  // namespace
}  // namespace cr
