// The autoplay bot plays the whole shipped build, level after level in build order from one
// fresh save, and wins every level; the money it earns carries over into upgrades and hub areas.
// A second run from another fresh save repeats the first exactly.
#include <gtest/gtest.h>

#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "run_command.h"

namespace cr {
namespace {

class AutoplayBuild : public test::CommandTest {
 protected:
  /// Plays scenes 1 to the build's last, each to its win, on the save `save`; the reports, with
  /// the wall-clock times and frame timings taken out.
  std::vector<nlohmann::json> PlayBuild(const std::string& save) {
    const auto scenes = test::ReadJson(std::string(CHAINRUN_CONTENT_DIR) + "/build.json")["scenes"];
    std::vector<nlohmann::json> reports;
    for (std::size_t scene = 1; scene < scenes.size(); ++scene) {
      const std::string report = (dir_ / (save + std::to_string(scene) + ".json")).string();
      const test::CommandResult r =
          test::RunChainrun("sim --autoplay --scene " + std::to_string(scene) + " --until success --seconds 120 --save " +
                            (dir_ / (save + ".db")).string() + " --report " + report);
      EXPECT_EQ(r.status, 0) << scenes[scene] << " was not won by the bot\n" << r.output;
      nlohmann::json j = test::ReadJson(report);
      EXPECT_EQ(j["missing_objects"], nlohmann::json::array()) << scenes[scene] << " lacks objects the game looks for";
      j.erase("wall_seconds");
      j.erase("timing");
      reports.push_back(std::move(j));
    }
    return reports;
  }
};

TEST_F(AutoplayBuild, WinsEveryLevelInBuildOrderFromOneFreshSaveAndRepeatsExactly) {
  // The two plays share nothing but the content, so they run side by side.
  std::future<std::vector<nlohmann::json>> repeat = std::async(std::launch::async, [this] { return PlayBuild("b"); });
  const std::vector<nlohmann::json> first = PlayBuild("a");
  int upgrades = 0;
  int areas = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const nlohmann::json& bot = first[i]["autoplay"];
    for (const auto& [key, count] : bot["upgrades_bought"].items()) upgrades += count.get<int>();
    areas += static_cast<int>(bot["areas_opened"].size());
    std::cout << "level " << i + 1 << ": " << first[i]["sim_seconds"].get<double>() << " s, earned "
              << bot["money_earned"] << ", wallet " << bot["money_end"] << ", upgrades " << bot["upgrades_bought"]
              << ", areas " << bot["areas_opened"] << "\n";
  }
  EXPECT_GE(upgrades, 1) << "money earned in the runner levels buys upgrades";
  EXPECT_GE(areas, 3) << "and opens hub areas, those paid in parts among them";
  const std::vector<nlohmann::json> second = repeat.get();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "level " << i + 1;
}

}  // namespace
}  // namespace cr
