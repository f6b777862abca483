// `chainrun check` looks over the make-up of every level: copies of a shipped level with one part
// of its layout broken must fail, naming the scene file, the object and what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// True for an object of a scene file placed under `name`, by its own name or its template's.
bool Named(const Json& object, const std::string& name) {
  return object.value("name", object.value("template", std::string())) == name;
}

struct Breakage {
  const char* name;
  const char* scene;  // the shipped scene file the copy breaks
  std::function<void(Json& objects)> edit;
  std::vector<std::string> expected;  // parts the report must show
};

void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

class LevelMakeUp : public ::testing::TestWithParam<Breakage> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chainrun_makeup_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::remove_all(dir_);
    fs::copy(CHAINRUN_CONTENT_DIR, dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(LevelMakeUp, ABrokenCopyOfAShippedLevelFailsNamingFileObjectAndWhatIsMissing) {
  const std::string scene = (dir_ / "scenes" / GetParam().scene).string();
  Json level = test::ReadJson(scene);
  GetParam().edit(level["objects"]);
  test::WriteFile(scene, level.dump(1));
  const test::CommandResult r = test::RunChainrun("check --content " + dir_.string());
  EXPECT_EQ(r.status, 1) << r.output;
  for (const std::string& part : GetParam().expected) EXPECT_NE(r.output.find(part), std::string::npos) << r.output;
}

/// Removes the first object placed under `name`, searching children too; false when there is none.
bool RemoveFrom(Json& objects, const std::string& name) {
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    if (Named(*it, name)) {
      objects.erase(it);
      return true;
    }
    if (it->contains("children") && RemoveFrom((*it)["children"], name)) return true;
  }
  return false;
}

void Remove(Json& objects, const std::string& name) {
  if (!RemoveFrom(objects, name)) ADD_FAILURE() << "no " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LevelMakeUp,
    ::testing::Values(
        Breakage{"NoFinishLine", "runner_level1.json", [](Json& o) { Remove(o, "PlayerFinishLine"); },
                 {"scenes/runner_level1.json", "no 'PlayerFinishLine' and no multiplier row"}},
        Breakage{"NoVipMan", "runner_level1.json", [](Json& o) { Remove(o, "VIP_Man"); },
                 {"scenes/runner_level1.json", "no object 'VIP_Man'"}},
        Breakage{"RockInPress", "runner_level1.json",
                 [](Json& o) {
                   o.push_back({{"template", "Rock"}, {"name", "StrayRock"}, {"position", {0, 3.9, 64}}});
                 },
                 {"scenes/runner_level1.json: StrayRock:", "inside the trigger volume of 'PressGate/Press'"}},
        Breakage{"RoadTooShort", "runner_level1.json",
                 [](Json& o) {
                   for (Json& object : o)
                     if (Named(object, "Road")) object["components"][0]["size"] = {14, 1, 200};
                 },
                 {"scenes/runner_level1.json: PlayerFinishLine:", "no ground under the road at z"}},
        Breakage{"HubWithoutExit", "hub_plaza.json", [](Json& o) { Remove(o, "ExitGate"); },
                 {"scenes/hub_plaza.json", "no HubExit: the hub has no way to finish"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cr
