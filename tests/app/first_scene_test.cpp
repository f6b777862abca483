// Play or simulate from any level: `--scene N` and `--level L` open the launch scene's survivors
// first and store a level the cycle opens the scene for, so continue goes on as in the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/level_manager.h"
#include "run_command.h"

namespace cr {
namespace {

class FirstScene : public test::CommandTest {
 protected:
  static int SceneCount() {
    return static_cast<int>(test::ReadJson(std::string(CHAINRUN_CONTENT_DIR) + "/build.json")["scenes"].size());
  }
  /// Runs `sim` with `arguments` and returns its report.
  nlohmann::json Sim(const std::string& arguments) {
    const test::CommandResult r = test::RunChainrun("sim " + arguments + " --report " + Path("r.json"));
    EXPECT_EQ(r.status, 0) << arguments << "\n" << r.output;
    return test::ReadJson(Path("r.json"));
  }
  static double EventTime(const nlohmann::json& report, const std::string& event) {
    for (const auto& e : report["events"])
      if (e["event"] == event) return e["time"].get<double>();
    return -1.0;
  }
};

TEST_F(FirstScene, ContinueAfterWinningASceneOpenedByIndexLoadsTheNextSceneOneSecondLater) {
  const int scene = test::ShippedSceneIndex("runner_thrower");
  ASSERT_GE(scene, 1);
  const std::string script = std::string(CHAINRUN_CONTENT_DIR) + "/inputs/runner_thrower.txt";
  const double won = EventTime(Sim("--scene " + std::to_string(scene) + " --until success --input " + script), "OnSuccess");
  ASSERT_GT(won, 0.0);

  // The same play, and a tap on the success panel's continue button once it has shown.
  const double release = won + 1.5;
  std::ostringstream tapped;
  tapped << std::ifstream(script).rdbuf() << "\n" << release - 0.05 << " down 270 360\n" << release << " up\n";
  test::WriteFile(Path("continue.txt"), tapped.str());
  const nlohmann::json r =
      Sim("--scene " + std::to_string(scene) + " --until load --seconds 120 --input " + Path("continue.txt"));
  const int next = LevelManager::ChooseScene(scene + 1, SceneCount()).scene;
  ASSERT_EQ(r["loads"].size(), 2u) << r["loads"].dump();
  EXPECT_EQ(r["loads"][0]["index"], scene);
  EXPECT_EQ(r["loads"][1]["index"], next);
  EXPECT_NEAR(r["loads"][1]["time"].get<double>(), release + 1.0, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(r["store"]["ints"]["Level"], scene + 1);
}

TEST_F(FirstScene, LevelOpensTheSceneTheCycleChoosesAndStoresTheLevel) {
  const int scenes = SceneCount();
  const int highest = scenes - 1;
  const struct {
    std::string arguments;
    int scene;
    int storedLevel;  // 0: nothing stored
  } rows[] = {
      {"--level 12", LevelManager::ChooseScene(12, scenes).scene, 12},
      {"--level 0", 1, 1},
      {"--level " + std::to_string(highest + 1), 1, highest + 1},
      {"--level " + std::to_string(2 * highest), highest, 2 * highest},
      {"--scene 2", 2, 2},
      {"", 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.arguments);
    const nlohmann::json r = Sim(row.arguments + " --seconds 0.5");
    EXPECT_EQ(r["scene"], row.scene);
    ASSERT_EQ(r["loads"].size(), 1u) << "the launch scene built for its survivors is no load of the run";
    EXPECT_EQ(r["loads"][0]["index"], row.scene);
    EXPECT_EQ(r["store"]["ints"].value("Level", 0), row.storedLevel);
    int menus = 0;
    for (const auto& a : r["analytics"]) menus += a["event"] == "main_menu_loaded";
    EXPECT_EQ(menus, 1) << "the level manager of the launch scene is there, once";
  }
}

TEST_F(FirstScene, AStoredLevelThatAlreadyOpensTheSceneIsKept) {
  const int highest = SceneCount() - 1;
  // Level highest + 2 wraps round to scene 2: opening scene 2 keeps it, opening scene 3 does not.
  test::RunChainrun("sim --level " + std::to_string(highest + 2) + " --seconds 0.1 --save " + Path("save.db"));
  EXPECT_EQ(Sim("--scene 2 --seconds 0.1 --save " + Path("save.db"))["store"]["ints"]["Level"], highest + 2);
  EXPECT_EQ(Sim("--scene 3 --seconds 0.1 --save " + Path("save.db"))["store"]["ints"]["Level"], 3);
}

}  // namespace
}  // namespace cr
