// The chain owner's list and its fall check: an item 10 or more units above or below the owner
// leaves the chain, keeping its tag, its link and its price on the label.
#include <gtest/gtest.h>

#include "chain_scene.h"

namespace cr {
namespace {

using test::ChainScene;

// Moves chained items in height, runs one frame, then reads back the owner's list and the links
// between neighbours. The parameterised cases try one item on both sides of the limit; the plain
// tests cover the list at set-up and two removals in one frame. The scene's item constraints drive
// z only, so a height written here is not overwritten by the follow.
struct FallCase {
  const char* name;
  float height;
  bool dropped;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

struct Fall : ::testing::TestWithParam<FallCase>, ChainScene {};

TEST_P(Fall, AnItemTenUnitsAwayInHeightLeavesTheChain) {
  const FallCase& c = GetParam();
  const auto items = ChainScene::Chain(3);
  // Chain leaves the label alone, so the prices 1 + 2 + 3 are added by hand.
  runner->IncreaseEtiket(6, false, Vec3{0.0f});
  Vec3 at = items[1]->position();
  at.y = c.height;
  items[1]->SetPosition(at);
  Frames(1);
  EXPECT_EQ(Index(*items[1]) < 0, c.dropped);
  if (!c.dropped) return;
  // The owner and three items made four entries.
  EXPECT_EQ(Entries(), 3);
  EXPECT_EQ(Followed(*items[2]), items[0]) << "the neighbours are joined";
  EXPECT_FLOAT_EQ(Link(*items[2]).movementTime, 0.10f);
  EXPECT_EQ(items[1]->tag(), "Rock");
  EXPECT_TRUE(Link(*items[1]).enabled());
  EXPECT_FALSE(Constraint(*items[1]).enabled());
  EXPECT_EQ(runner->OwnMoney, 6) << "a fallen item's price stays on the label";
}

INSTANTIATE_TEST_SUITE_P(Heights, Fall,
                         ::testing::Values(FallCase{"TenAbove", 10.0f, true}, FallCase{"JustUnderTen", 9.99f, false},
                                           FallCase{"TenBelow", -10.0f, true},
                                           FallCase{"JustUnderTenBelow", -9.99f, false}),
                         [](const ::testing::TestParamInfo<FallCase>& p) { return std::string(p.param.name); });

TEST(ChainOwner, IsEntryZeroFromSetUp) {
  ChainScene scene;
  ASSERT_EQ(scene.Entries(), 1);
  EXPECT_EQ(scene.chain->platformList[0].get(), scene.owner);
}

TEST(ChainOwner, SeveralItemsFallingInOneFrameAllLeave) {
  ChainScene scene;
  const auto items = scene.Chain(4);
  // Entries 2 and 3 are adjacent: removing one must not make the check skip the other.
  for (std::size_t k : {1u, 2u}) items[k]->SetPosition(items[k]->position() - Vec3{0.0f, 12.0f, 0.0f});
  scene.Frames(1);
  ASSERT_EQ(scene.Entries(), 3);
  EXPECT_EQ(scene.Index(*items[3]), 2);
  EXPECT_EQ(ChainScene::Followed(*items[3]), items[0]);
}

}  // namespace
}  // namespace cr
