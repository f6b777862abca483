// The game's kinds refuse values that once passed the content check and broke the game at set-up
// or at the first pick-up: an endless coin pool, prices past any sum of money, negative sizes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/game_setup.h"
#include "platform/content.h"

namespace cr {
namespace {

TEST(FieldRanges, ContentCheckNamesEachValueOutsideItsKindsRange) {
  const auto dir = std::filesystem::temp_directory_path() / ("chainrun_ranges_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/level.json"], "templates": []})";
  std::ofstream(dir / "scenes/level.json") << R"({"objects": [
      {"name": "Wallet", "components": [{"type": "MoneyManager", "moneyPoolCount": 2000000000}]},
      {"name": "Rock", "components": [{"type": "Stackable", "Price": 2147483647}]},
      {"name": "Pin", "components": [{"type": "Labut", "Price": -5}]},
      {"name": "Box", "components": [{"type": "BoxCollider", "size": [1, -1, 1]}]},
      {"name": "Ball", "components": [{"type": "Rigidbody", "mass": -2}]},
      {"name": "Cam", "components": [{"type": "VirtualCamera", "blendTime": -1}]}]})";
  Registry registry;
  RegisterGame(registry);
  const std::vector<ContentError> errors = CheckContent(dir.string(), registry, InstallEngine);
  const struct {
    const char* object;
    const char* field;
  } rows[] = {{"Wallet", "MoneyManager.moneyPoolCount"}, {"Rock", "Stackable.Price"}, {"Pin", "Labut.Price"},
              {"Box", "BoxCollider.size"},               {"Ball", "Rigidbody.mass"},  {"Cam", "VirtualCamera.blendTime"}};
  for (const auto& row : rows) {
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
      return e.objectPath == row.object && e.field == row.field && e.message.find("expected") != std::string::npos;
    });
    EXPECT_TRUE(found) << row.field;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cr
