// A level that lacks an object the game finds by name at run time still plays to its win: the run
// names the missing object once, with its scene file, on stderr and in the report's
// missing_objects, and `chainrun check` names it as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Plays and checks a copy of the shipped content in which one runner level has lost its VIP_Man.
// The copy is edited first, then `sim` must still win the level and `check` must refuse the same
// content. Occurrences counts how often a message stands in the output, stepping on one character
// at a time, so that a warning printed twice is told from one printed once.
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class MissingObjects : public test::CommandTest {};

TEST_F(MissingObjects, ARunnerLevelWithoutItsVipManPlaysOnAndTheRunAndCheckNameItOnce) {
  const fs::path content = dir_ / "content";
  fs::copy(CHAINRUN_CONTENT_DIR, content, fs::copy_options::recursive);
  const std::string scene = (content / "scenes" / "runner_thrower.json").string();
  Json level = test::ReadJson(scene);
  // A reference into the level, so that the erase below changes what is written back.
  Json& objects = level["objects"];
  const auto before = objects.size();
  for (auto it = objects.begin(); it != objects.end(); ++it)
    if (it->value("name", it->value("template", std::string())) == "VIP_Man") {
      // Erasing invalidates the iterator, so the loop must stop here. Only top-level objects are
      // searched.
      objects.erase(it);
      break;
    }
  ASSERT_EQ(objects.size() + 1, before) << "the level has a VIP_Man to remove";
  test::WriteFile(scene, level.dump(1));

  // The index comes from the shipped build list, which the copy shares.
  const int index = test::ShippedSceneIndex("runner_thrower");
  ASSERT_GE(index, 1);
  const test::CommandResult run = test::RunChainrun(
      "sim --content " + content.string() + " --scene " + std::to_string(index) +
      " --until success --seconds 40 --input " + (content / "inputs" / "runner_thrower.txt").string() + " --save " +
      Path("save.db") + " --analytics " + Path("analytics.log") + " --report " + Path("report.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  // The output joins stdout and stderr, so a repeat on either stream would raise the count.
  EXPECT_EQ(Occurrences(run.output, "scenes/runner_thrower.json: no object 'VIP_Man'"), 1) << run.output;
  const Json report = test::ReadJson(Path("report.json"));
  EXPECT_TRUE(report.value("until_reached", false)) << "the level is still won";
  // Counted rather than looked up, so that a duplicate entry in the report fails too.
  int reported = 0;
  for (const Json& missing : report["missing_objects"])
    if (missing["name"] == "VIP_Man") {
      EXPECT_EQ(missing["scene"], "scenes/runner_thrower.json");
      ++reported;
    }
  EXPECT_EQ(reported, 1);

  const test::CommandResult check = test::RunChainrun("check --content " + content.string());
  // The same gap that `sim` only warns about is an error for `check`.
  EXPECT_EQ(check.status, 1) << check.output;
  EXPECT_NE(check.output.find("scenes/runner_thrower.json"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("no object 'VIP_Man'"), std::string::npos) << check.output;
}

}  // namespace
}  // namespace cr
