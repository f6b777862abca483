// The upgrades bought on the panel, in a shipped runner level played headless from its input
// script: "start with more items" (upgrade 1) and "income" (upgrade 2) as a player meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "economy/money_manager.h"
#include "game/game_setup.h"
#include "platform/content.h"
#include "platform/input.h"
#include "runner/player/main_platform_manager.h"

namespace cr {
namespace {

const std::string kContent = CHAINRUN_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;

/// One headless play of a level from a store holding the given upgrade levels.
class LevelRun : public WorldObserver {
 public:
  LevelRun(int scene, const std::string& script, int itemsLevel, int incomeLevel) {
    RegisterGame(registry_);
    InstallEngine(world_);
    std::vector<ContentError> errors;
    EXPECT_TRUE(content_.Load(kContent, registry_, world_.assets(), errors));
    world_.SetSceneSource(&content_);
    std::ostringstream text;
    text << std::ifstream(kContent + "/inputs/" + script).rdbuf();
    std::string error;
    input_ = ScriptedInput::Parse(text.str(), script, error);
    EXPECT_NE(input_, nullptr) << error;
    world_.input().SetSource(input_.get());
    world_.SetObserver(this);
    world_.store().SetInt("Button1_Level", itemsLevel);
    world_.store().SetInt("Button2_Level", incomeLevel);
    world_.LoadSceneNow(scene);
  }
  ~LevelRun() override {
    world_.input().SetSource(nullptr);
    world_.SetObserver(nullptr);
  }
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  void OnEventRaised(std::string_view name, double /*time*/) override {
    if (name == "OnStart") started_ = true;
    if (name == "OnSuccess") won_ = true;
  }
  /// Entries of the chain list a tenth of a second after the start tap, before the first pick-up.
  int ChainAfterTap() {
    while (!started_ && world_.time() < 10.0) world_.Step(kFrame);
    const double tap = world_.time();
    while (world_.time() < tap + 0.1) world_.Step(kFrame);
    return static_cast<int>(world_.FindFirst<MainPlatformManager>()->platformList.size());
  }
  /// The wallet when the level is won; -1 when it is not won within 90 s.
  float MoneyAtSuccess() {
    while (!won_ && world_.time() < 90.0) world_.Step(kFrame);
    return won_ ? MoneyManager::Instance(world_)->money : -1.0f;
  }

 private:
  Registry registry_;
  Content content_;
  World world_;
  std::unique_ptr<ScriptedInput> input_;
  bool started_ = false;
  bool won_ = false;
};

TEST(UpgradesInPlay, ItemsUpgradeAtLevelThreeStartsTheChainWithTwoMoreItemsThanAtLevelOne) {
  const int atOne = LevelRun(1, "runner_level1.txt", 1, 1).ChainAfterTap();
  const int atThree = LevelRun(1, "runner_level1.txt", 3, 1).ChainAfterTap();
  EXPECT_EQ(atOne, 2) << "the chain owner and the starting item";
  EXPECT_EQ(atThree, atOne + 2);
}

// The money stage pays 10 % of the level's earnings per income level above 1 (pins still falling
// when it starts pay too late to count).
TEST(UpgradesInPlay, IncomeUpgradeAtLevelThreePaysMoreInTheMoneyStageThanAtLevelOne) {
  const float atOne = LevelRun(1, "runner_level1.txt", 1, 1).MoneyAtSuccess();
  const float atThree = LevelRun(1, "runner_level1.txt", 1, 3).MoneyAtSuccess();
  ASSERT_GT(atOne, 0.0f) << "won";
  EXPECT_GT(atThree - atOne, 0.1f * atOne);
  EXPECT_LE(atThree - atOne, std::round(0.2f * atOne));
}

}  // namespace
}  // namespace cr
