// The shipped hub levels, played headless by the chainrun executable with their committed input
// scripts on a fresh save: each is won, and the save's pad keys and money agree with what the
// script bought. A second run on the same save walks straight to the exit: the areas bought in
// the first run are open from the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_command.h"

namespace cr {
namespace {

const std::string kContent = CHAINRUN_CONTENT_DIR;

int SceneIndex(const std::string& file) {
  const nlohmann::json build = test::ReadJson(kContent + "/build.json");
  const auto& scenes = build["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == "scenes/" + file + ".json") return static_cast<int>(i);
  return -1;
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
}

/// Plays `scene` with the input script `input` on `save` until success; returns the report.
nlohmann::json Play(int scene, const std::string& input, const std::string& save) {
  const std::string report = TempPath("hub_report") + ".json";
  const test::CommandResult run = test::RunChainrun("sim --scene " + std::to_string(scene) +
                                                    " --until success --seconds 60 --save " + save + " --input " +
                                                    kContent + "/inputs/" + input + ".txt --report " + report);
  EXPECT_EQ(run.status, 0) << input << "\n" << run.output;
  nlohmann::json r = test::ReadJson(report);
  std::filesystem::remove(report);
  EXPECT_TRUE(r.value("until_reached", false)) << input;
  return r;
}

struct HubLevel {
  const char* name;
  /// Stored pad keys after the winning run, and the money left: each script collects the
  /// thrower's pick-ups from an empty wallet and spends on the pads named here.
  nlohmann::json ints;
  nlohmann::json floats;
};

void PrintTo(const HubLevel& c, std::ostream* os) { *os << c.name; }

class HubLevelSim : public ::testing::TestWithParam<HubLevel> {};

TEST_P(HubLevelSim, IsWonFromAnEmptyWalletAndItsBoughtAreasStayOpenOnTheNextVisit) {
  const HubLevel& level = GetParam();
  const int scene = SceneIndex(level.name);
  ASSERT_GE(scene, 1) << level.name << " is not in the build";
  const std::string save = TempPath(std::string(level.name) + "_save") + ".db";
  std::filesystem::remove(save);
  const nlohmann::json first = Play(scene, level.name, save);
  const nlohmann::json& store = first["store"];
  for (const auto& [key, value] : level.ints.items()) EXPECT_EQ(store["ints"].value(key, -1), value) << key;
  for (const auto& [key, value] : level.floats.items())
    EXPECT_FLOAT_EQ(store["floats"].value(key, -1.0f), value.get<float>()) << key;
  const nlohmann::json second = Play(scene, std::string(level.name) + "_return", save);
  EXPECT_EQ(second["store"], store) << "walking over finished pads pays nothing";
  std::filesystem::remove(save);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HubLevelSim,
    ::testing::Values(
        HubLevel{"hub_plaza", {{"IsBoughtNorthGate", 1}, {"LevelSpeedPad", 2}},
                 {{"NeedMoneyCountSpeedPad", 15.0}, {"Money", 11.0}}},
        HubLevel{"hub_garden", {{"IsBoughtOrchardGate", 1}}, {{"IsBoughtGardenGate", 20.0}, {"Money", 10.0}}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cr
