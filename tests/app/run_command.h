#pragma once
// Runs the chainrun executable for the command-line tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace cr::test {

struct CommandResult {
  int status = -1;
  std::string output;  ///< stdout and stderr together
};

/// Runs chainrun with `arguments`; a run that outlives two minutes is killed and reports the
/// timeout's status, 124.
inline CommandResult RunChainrun(const std::string& arguments) {
  CommandResult result;
  const std::string command = "timeout 120 " + std::string(CHAINRUN_BINARY) + " " + arguments + " 2>&1 </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

inline nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

/// Build index of the shipped level `level` ("runner_thrower" for "scenes/runner_thrower.json"),
/// -1 when the build does not list it.
inline int ShippedSceneIndex(const std::string& level) {
  const auto scenes = ReadJson(std::string(CHAINRUN_CONTENT_DIR) + "/build.json")["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == "scenes/" + level + ".json") return static_cast<int>(i);
  return -1;
}

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

/// A test with a folder of its own for the files its commands write, named after the process and
/// the test so that runs side by side never share one; removed after the test. A parameterised
/// test's name holds a '/', which would make the folder a child of one left behind.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / ("chainrun_app_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

}  // namespace cr::test
