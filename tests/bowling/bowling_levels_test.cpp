// The shipped bowling levels, each played headless by the chainrun executable with its committed
// input script, and the check that warns of a bowling level with too few finish slots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

const std::string kContent = CHAINRUN_CONTENT_DIR;

/// Time of the last finger lift of an input script: the release that throws.
double LastRelease(const std::string& script) {
  // A script that can't be opened yields no lines, so the result stays -1 and the caller's check
  // for a release above 0 fails.
  std::ifstream in(script);
  std::string line;
  double last = -1.0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    double time = 0.0;
    std::string kind;
    // A line counts only when it starts with a number followed by a word, so blank lines and plain
    // text are skipped. Each "up" overwrites the one before: lifts at 1.5 and then 6.0 give 6.0.
    // The order in the file decides, not the larger time.
    if (words >> time >> kind && kind == "up") last = time;
  }
  return last;
}

// The parameter is the level's name, which gives both its scene index in the build and the name of
// its input script.
class BowlingLevelSim : public ::testing::TestWithParam<std::string> {};

TEST_P(BowlingLevelSim, IsWonFromTheStartTapThreeSecondsAfterTheScriptedReleaseWithBallsInTheSlots) {
  const std::string level = GetParam();
  const int scene = test::ShippedSceneIndex(level);
  ASSERT_GE(scene, 1) << level << " is not in the build";
  const std::string script = kContent + "/inputs/" + level + ".txt";
  const double release = LastRelease(script);
  ASSERT_GT(release, 0.0);
  // The process id keeps test processes running at the same time from overwriting each other's
  // report.
  const std::string report = (fs::temp_directory_path() / (level + "_" + std::to_string(::getpid()) + ".json")).string();
  const test::CommandResult run =
      test::RunChainrun("sim --scene " + std::to_string(scene) + " --until success --seconds 60 --input " + script +
                        " --report " + report + " --probe GameManager.finishBallCounter --probe Ball.isBallThrowing");
  // The status is asserted before the report is read, because a run that failed may have left no
  // report to parse.
  ASSERT_EQ(run.status, 0) << run.output;
  const nlohmann::json r = test::ReadJson(report);
  // The report is already in memory, so deleting it here leaves no file behind when a check below
  // fails.
  fs::remove(report);
  ASSERT_TRUE(r.value("until_reached", false));
  // Without an OnSuccess event this stays -1, the difference to the release is negative and the
  // next check fails.
  double success = -1.0;
  for (const auto& e : r["events"])
    if (e["event"] == "OnSuccess") success = e["time"].get<double>();
  // The release lands in the first frame at or after its scripted time (frames of 1/60 s).
  EXPECT_GE(success - release, 3.0 - 1e-6);
  // The win is timed from the frame that took the release, which is less than one frame late. A
  // release scripted at 5.0 s must therefore win from 8.0 s up to, but not including, about 8.017
  // s. The 1e-6 on the lower bound absorbs rounding in the summed frame times.
  EXPECT_LT(success - release, 3.0 + 1.0 / 60.0);
  double thrown = -1.0;
  // The last "Throw" in the report is the one kept, so a second throw later in the run would break
  // the upper bound below.
  for (const auto& s : r["sounds"])
    if (s["sound"] == "Throw") thrown = s["time"].get<double>();
  EXPECT_GE(thrown, release) << "the throw sounds at the release";
  EXPECT_LT(thrown, release + 1.0 / 60.0) << "the throw sounds at the release";
  EXPECT_TRUE(r["probes"]["Ball.isBallThrowing"].get<bool>());
  EXPECT_GE(r["probes"]["GameManager.finishBallCounter"].get<int>(), 3);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BowlingLevelSim, ::testing::Values("bowling_level1", "bowling_level2"));

TEST(BowlingLevelCheck, WarnsOfALevelWithFewerSlotsThanItemsThatCanBecomeBowlingBallsAndStillPasses) {
  const fs::path dir = fs::temp_directory_path() / ("chainrun_bowling_check_" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id would make the copies below fail or mix
  // in old scenes.
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::copy(kContent + "/templates", dir / "templates", fs::copy_options::recursive);
  fs::copy_file(kContent + "/materials.json", dir / "materials.json");
  fs::copy_file(kContent + "/sprites.json", dir / "sprites.json");
  test::WriteFile((dir / "build.json").string(),
                  R"({"scenes": ["scenes/short.json", "scenes/no_piercer.json"], "templates": ["templates"],
                      "materials": "materials.json", "sprites": "sprites.json"})");
  // Two rocks and both machines for one slot; then the same without a piercer, where no rock can
  // become a bowling ball.
  const std::string rack = R"({"template": "BallRack", "components": [{"type": "BallCollectorManager", "balls": ["./Slot1"]}]})";
  // Both scenes share these pieces. "Press" keeps the template's own machine type, while only the
  // first scene adds a second machine whose type is overridden to BallPiercing.
  const std::string items = R"({"template": "BowlingItem", "name": "A"}, {"template": "BowlingItem", "name": "B"},
                               {"template": "BowlingMachine", "name": "Press"})";
  test::WriteFile((dir / "scenes" / "short.json").string(),
                  "{\"objects\": [" + rack + ", " + items +
                      R"(, {"template": "BowlingMachine", "name": "Piercer", "components": [{"TransformDoorManager": {"type": "BallPiercing"}}]}]})");
  test::WriteFile((dir / "scenes" / "no_piercer.json").string(), "{\"objects\": [" + rack + ", " + items + "]}");

  const test::CommandResult run = test::RunChainrun("check --content " + dir.string());
  // The folder goes before the checks, so a failing one leaves nothing on disk; the command's
  // output is already held in run.
  fs::remove_all(dir);
  EXPECT_EQ(run.status, 0) << run.output;
  // Two items against one slot gives the warning, yet the status above is 0: a warning alone
  // doesn't fail the check command.
  EXPECT_NE(run.output.find("scenes/short.json: BallRack: BallCollectorManager.balls: warning: 1 slot(s) for 2 items"),
            std::string::npos)
      << run.output;
  // The scene's name must not appear at all, which rules out any message that names it, not just
  // this warning.
  EXPECT_EQ(run.output.find("no_piercer.json"), std::string::npos) << run.output;

  const test::CommandResult shipped = test::RunChainrun("check --content " + kContent);
  EXPECT_EQ(shipped.status, 0) << shipped.output;
  EXPECT_EQ(shipped.output.find("warning"), std::string::npos) << shipped.output;
}

}  // namespace
}  // namespace cr
