// The first runner level as shipped in the content folder, played headless from its start tap to
// the runner crossing "PlayerFinishLine": rocks are picked up, pressed, punched and painted,
// the went machine swallows the ones that missed a machine, the sell machine pays, and the
// label is paid into the wallet at the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_setup.h"
#include "frame/key.h"
#include "platform/content.h"
#include "platform/input.h"
#include "runner/items/g_manager.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/player_x.h"

namespace cr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RunnerLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame(registry_);
    InstallEngine(world_);
    std::vector<ContentError> errors;
    ASSERT_TRUE(content_.Load(CHAINRUN_CONTENT_DIR, registry_, world_.assets(), errors));
    world_.SetSceneSource(&content_);
    std::string error;
    input_ = ScriptedInput::LoadFile(std::string(CHAINRUN_CONTENT_DIR) + "/inputs/runner_level1.txt", error);
    ASSERT_NE(input_, nullptr) << error;
    world_.input().SetSource(input_.get());
    world_.LoadSceneNow(1);
  }
  void TearDown() override { world_.input().SetSource(nullptr); }

  void RunUntil(double time) {
    while (world_.time() < time) world_.Step(kFrame);
  }
  int ChainLength() const { return static_cast<int>(world_.FindFirst<MainPlatformManager>()->platformList.size()); }

  Registry registry_;
  Content content_;
  World world_;
  std::unique_ptr<ScriptedInput> input_;
};

TEST_F(RunnerLevelTest, PlaysFromTheStartTapToTheFinishLine) {
  PlayerX* runner = world_.FindFirst<PlayerX>();
  ASSERT_NE(runner, nullptr);
  std::vector<Stackable*> items;
  world_.FindAll(items);
  ASSERT_EQ(items.size(), 10u) << "the runner's own item, the starting item and eight loose rocks";
  RunUntil(0.5);
  EXPECT_EQ(ChainLength(), 2) << "the starting item joins before the start tap";

  // Every rock is picked up before the went machine, whose mouth the chain's front reaches at
  // about 11.5 s.
  RunUntil(11.0);
  EXPECT_EQ(ChainLength(), 10);
  const int beforeWent = runner->OwnMoney;
  int fullyProcessed = 0;
  for (const Stackable* item : items)
    fullyProcessed += item->pressed() && item->punched() && item->colourful() && !item->isPlayer ? 1 : 0;
  EXPECT_EQ(fullyProcessed, 6);

  // The went machine swallows the three rocks that joined after a machine; the sell machine
  // then takes items while three entries remain, leaving the finish ball.
  RunUntil(19.0);
  items.clear();
  world_.FindAll(items);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(ChainLength(), 2);
  const float sold = world_.store().GetFloat(Key::Money, 0.0f);
  EXPECT_FLOAT_EQ(sold, 35.0f) << "five fully processed rocks of 7";
  EXPECT_LT(runner->OwnMoney, beforeWent);

  // Crossing the finish line pays the label into the wallet and hands the ball to the VIP man.
  const int label = runner->OwnMoney;
  RunUntil(24.0);
  EXPECT_TRUE(runner->isFinished);
  EXPECT_EQ(runner->OwnMoney, 0);
  EXPECT_FLOAT_EQ(world_.store().GetFloat(Key::Money, 0.0f), sold + static_cast<float>(label));
  const GameObject* hand = world_.Find("BallRef_VIP");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->childCount(), 1);
  EXPECT_TRUE(content_.buildErrors().empty());
}

}  // namespace
}  // namespace cr
