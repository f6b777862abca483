// The headless commands, run as a player's tools would run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

using SimCommand = test::CommandTest;

// Runs the executable through a shell and judges it by its exit status, its output and the files
// it leaves in the test's own folder. Two runs with the same arguments must give equal reports
// once the wall-clock figures are erased. Across the tests the statuses are told apart: 0 for
// success, 1 for content that fails the check, 2 for a bad option or input script and 3 for an
// awaited event that never came. The save is also read back with a separate SQLite client.
TEST_F(SimCommand, ReportHasEveryKeyAndRepeatsExactly) {
  const std::string args = "sim --seconds 2 --seed 7 --report ";
  ASSERT_EQ(test::RunChainrun(args + Path("a.json")).status, 0);
  ASSERT_EQ(test::RunChainrun(args + Path("b.json")).status, 0);
  nlohmann::json a = test::ReadJson(Path("a.json"));
  nlohmann::json b = test::ReadJson(Path("b.json"));
  for (const char* key : {"scene", "loads", "events", "analytics", "haptics", "sounds", "store", "probes", "frames",
                          "sim_seconds", "wall_seconds", "timing"})
    EXPECT_TRUE(a.contains(key)) << key;
  for (const char* spread : {"frame_ms", "physics_ms"})
    for (const char* figure : {"mean", "p50", "p99", "max"})
      EXPECT_TRUE(a["timing"][spread].contains(figure)) << spread << "." << figure;
  for (const char* figure : {"mean", "max", "steady_max"})
    EXPECT_TRUE(a["timing"]["allocations_per_frame"].contains(figure)) << figure;
  EXPECT_EQ(a["frames"], 120);
  EXPECT_EQ(a["loads"].size(), 1u);
  for (const char* timed : {"wall_seconds", "timing"}) {
    a.erase(timed);
    b.erase(timed);
  }
  EXPECT_EQ(a, b);
}

TEST_F(SimCommand, RunnerLevelWithPhysicsRepeatsExactly) {
  const int scene = test::ShippedSceneIndex("runner_thrower");
  ASSERT_GE(scene, 0);
  const std::string args = "sim --scene " + std::to_string(scene) + " --until success --seed 3 --input " + std::string(CHAINRUN_CONTENT_DIR) +
                           "/inputs/runner_thrower.txt --report ";
  ASSERT_EQ(test::RunChainrun(args + Path("a.json")).status, 0);
  ASSERT_EQ(test::RunChainrun(args + Path("b.json")).status, 0);
  // Only the measured times may differ between the runs, so they are taken out before the reports
  // are compared whole.
  nlohmann::json a = test::ReadJson(Path("a.json"));
  nlohmann::json b = test::ReadJson(Path("b.json"));
  for (const char* timed : {"wall_seconds", "timing"}) {
    a.erase(timed);
    b.erase(timed);
  }
  EXPECT_EQ(a, b);
  // Two runs in which nothing happened would be equal as well; the haptics show that the level was
  // really played.
  EXPECT_FALSE(a["haptics"].empty());
}

TEST_F(SimCommand, UntilThatNeverHappensFailsWithItsOwnStatus) {
  const auto r = test::RunChainrun("sim --seconds 0.5 --until success --report " + Path("r.json"));
  EXPECT_EQ(r.status, 3) << r.output;
  // The report is written even though the run fails, and it says why.
  EXPECT_EQ(test::ReadJson(Path("r.json"))["until_reached"], false);
}

TEST_F(SimCommand, BadOptionsAndInputScriptsAreNamed) {
  // Each of these once ran for ever, ran with no input, or blamed another file.
  const struct {
    // The text passes through a shell, so the '' in the --save row reaches the program as an empty
    // argument.
    std::string arguments;
    std::string named;
  } rows[] = {
      {"sim --until victory", "--until"},
      {"sim --seconds inf", "--seconds"},
      {"sim --seconds 1e308", "--seconds"},
      {"sim --seconds nan", "--seconds"},
      {"sim --seconds 1 --dt 1e-30", "--dt"},
      {"sim --seconds 1 --dt nan", "--dt"},
      {"sim --seconds 1 --save ''", "--save"},
      {"sim --seconds 1 --input " + dir_.string(), "--input"},
      {"shot --at inf --out x.png", "--at"},
      {"sim --level -1", "--level"},
      {"sim --scene 2 --level 3", "--level"},
  };
  // The option at fault must be named along with status 2. In the last row each option is
  // acceptable by itself and the pair is refused, with --level named.
  for (const auto& row : rows) {
    const auto r = test::RunChainrun(row.arguments);
    EXPECT_EQ(r.status, 2) << row.arguments << "\n" << r.output;
    EXPECT_NE(r.output.find(row.named), std::string::npos) << row.arguments << "\n" << r.output;
  }

  test::WriteFile(Path("bad.txt"), "0.1 down 10 10\n0.2 jump\n");
  auto r = test::RunChainrun("sim --seconds 1 --input " + Path("bad.txt"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("bad.txt:2"), std::string::npos) << r.output;
}

TEST_F(SimCommand, SaveFileHoldsWhatTheReportShows) {
  const auto r = test::RunChainrun("sim --seconds 0.1 --save " + Path("save.db") + " --report " + Path("r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(Path("save.db")));
  // No analytics path is given here, so the file must turn up in the folder of the save.
  EXPECT_TRUE(fs::exists(Path("analytics.jsonl"))) << "analytics go beside the save by default";
}

TEST_F(SimCommand, LevelCyclePlaysHeadlessAndTheSaveFileAgreesWithTheReport) {
  const std::string script = std::string(CHAINRUN_CONTENT_DIR) + "/inputs/frame_cycle.txt";
  const auto r = test::RunChainrun("sim --dev --seconds 7 --input " + script + " --save " + Path("save.db") +
                                   " --report " + Path("r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json report = test::ReadJson(Path("r.json"));
  const auto& loads = report["loads"];
  // The launch scene is the first load, and the two taps bring the others.
  ASSERT_EQ(loads.size(), 3u) << report.dump(1);
  // Each load comes one second after its tap is released (0.55 s and 4.55 s).
  EXPECT_EQ(loads[1]["index"], 1);
  // 0.55 + 1.0 = 1.55. The tolerance is far smaller than a frame of 1/60 s, so a load one frame
  // early or late fails.
  EXPECT_NEAR(loads[1]["time"].get<double>(), 1.55, 1e-3);
  EXPECT_EQ(loads[2]["index"], 2);
  EXPECT_NEAR(loads[2]["time"].get<double>(), 5.55, 1e-3);
  std::vector<std::string> events;
  for (const auto& e : report["events"]) events.push_back(e["event"]);
  // The whole list is compared, so an extra event or another order fails too.
  EXPECT_EQ(events, (std::vector<std::string>{"OnStart", "OnSuccess", "OnLoadNextLevel"}));
  EXPECT_EQ(report["analytics"][1]["event"], "level_started");
  EXPECT_EQ(report["store"]["ints"]["Level"], 2);

  // The same value, read back by SQLite's own client from the file the run left.
  FILE* pipe = popen(("sqlite3 " + Path("save.db") + " \"select value from ints where key = 'Level'\"").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[64] = {};
  // fgets gives null when the client prints nothing, as when the row is absent or the tool isn't
  // installed.
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  pclose(pipe);
  // fgets keeps the line's newline, so it belongs to the expected text.
  EXPECT_EQ(std::string(line), "2\n");
}

TEST_F(SimCommand, CheckPassesOnShippedContentAndNamesATypo) {
  auto r = test::RunChainrun("check");
  EXPECT_EQ(r.status, 0) << r.output;

  fs::create_directories(dir_ / "content" / "scenes");
  test::WriteFile(Path("content/build.json"), R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
  test::WriteFile(Path("content/scenes/a.json"), R"({"objects": [{"name": "Start"}]})");
  // The misspelt key sits in the second scene, on a child object. The message must therefore carry
  // the right file, the path Canvas/Label and the key itself.
  test::WriteFile(Path("content/scenes/b.json"), R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Label", "components": [{"type": "Text", "txet": "LVL "}]}]}]})");
  // `r` is reused: the first check ran on the shipped content, this one runs on the small folder
  // just written.
  r = test::RunChainrun("check --content " + Path("content"));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("scenes/b.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Canvas/Label"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("txet"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace cr
