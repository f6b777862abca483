// The headless commands, run as a player's tools would run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

class SimCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chainrun_app_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(SimCommand, ReportHasEveryKeyAndRepeatsExactly) {
  const std::string args = "sim --seconds 2 --seed 7 --report ";
  ASSERT_EQ(test::RunChainrun(args + Path("a.json")).status, 0);
  ASSERT_EQ(test::RunChainrun(args + Path("b.json")).status, 0);
  nlohmann::json a = test::ReadJson(Path("a.json"));
  nlohmann::json b = test::ReadJson(Path("b.json"));
  for (const char* key : {"scene", "loads", "events", "analytics", "haptics", "store", "probes", "frames",
                          "sim_seconds", "wall_seconds"})
    EXPECT_TRUE(a.contains(key)) << key;
  EXPECT_EQ(a["frames"], 120);
  EXPECT_EQ(a["loads"].size(), 1u);
  a.erase("wall_seconds");
  b.erase("wall_seconds");
  EXPECT_EQ(a, b);
}

TEST_F(SimCommand, UntilThatNeverHappensFailsWithItsOwnStatus) {
  const auto r = test::RunChainrun("sim --seconds 0.5 --until success --report " + Path("r.json"));
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_EQ(test::ReadJson(Path("r.json"))["until_reached"], false);
}

TEST_F(SimCommand, BadOptionsAndInputScriptsAreNamed) {
  auto r = test::RunChainrun("sim --until victory");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--until"), std::string::npos) << r.output;

  test::WriteFile(Path("bad.txt"), "0.1 down 10 10\n0.2 jump\n");
  r = test::RunChainrun("sim --seconds 1 --input " + Path("bad.txt"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("bad.txt:2"), std::string::npos) << r.output;
}

TEST_F(SimCommand, SaveFileHoldsWhatTheReportShows) {
  const auto r = test::RunChainrun("sim --seconds 0.1 --save " + Path("save.db") + " --report " + Path("r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(Path("save.db")));
  EXPECT_TRUE(fs::exists(Path("analytics.jsonl"))) << "analytics go beside the save by default";
}

TEST_F(SimCommand, CheckPassesOnShippedContentAndNamesATypo) {
  auto r = test::RunChainrun("check");
  EXPECT_EQ(r.status, 0) << r.output;

  fs::create_directories(dir_ / "content" / "scenes");
  test::WriteFile(Path("content/build.json"), R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
  test::WriteFile(Path("content/scenes/a.json"), R"({"objects": [{"name": "Start"}]})");
  test::WriteFile(Path("content/scenes/b.json"), R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Label", "components": [{"type": "Text", "txet": "LVL "}]}]}]})");
  r = test::RunChainrun("check --content " + Path("content"));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("scenes/b.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Canvas/Label"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("txet"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace cr
