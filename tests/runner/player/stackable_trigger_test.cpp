// The extra pick-up volume on a child of an item: what it takes, for which link, and when it
// takes nothing.
#include <gtest/gtest.h>

#include "chain_scene.h"
#include "runner/player/stackable_trigger.h"

namespace cr {
namespace {

using test::ChainScene;

struct ExtraVolume : ::testing::Test, ChainScene {
  /// Gives `item` a child volume of `radius` that picks up for it.
  GameObject& VolumeOn(GameObject& item, float radius) {
    GameObject& volume = world.CreateObject("Volume", &item);
    Volume(volume, radius);
    volume.AddComponent<StackableTrigger>();
    return volume;
  }
};

TEST_F(ExtraVolume, TakesWhatItTouchesBehindItsItemWithoutTheLinksChecks) {
  const auto items = ChainScene::Chain(2);
  VolumeOn(*items[0], 1.8f);
  const Vec3 lying = items[0]->position() + Vec3{2.5f, 0.0f, 0.0f};
  GameObject& loose = Item("first", lying, 5);
  Stack(loose).isTakeavailbale = false;  // still flying: only the chain link's volume waits
  Frames(1);
  ASSERT_EQ(Index(loose), 2);
  EXPECT_EQ(Index(*items[1]), 3);
  EXPECT_EQ(loose.tag(), "Rock");
  EXPECT_EQ(loose.name(), "first") << "the extra volume keeps the name";
  EXPECT_TRUE(Spinning(loose)) << "no exception for the starting item";
  EXPECT_EQ(runner->OwnMoney, 5);
  const auto texts = ShownPlusTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(PlusTextOf(*texts[0]), "+$5");
  const Vec3 textAt = lying + Vec3{5.0f, 3.0f, 0.0f};
  EXPECT_EQ(texts[0]->position(), textAt);
}

struct OwnerCase {
  const char* name;
  const char* ownerTag;
  bool ownerChained;
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class ExtraVolumeRefuses : public ExtraVolume, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ExtraVolumeRefuses, NothingIsTakenOrCounted) {
  const OwnerCase& c = GetParam();
  GameObject& taker = *ChainScene::Chain(1)[0];
  taker.SetTag(c.ownerTag);
  if (!c.ownerChained) Link(taker).DeletePlatform();
  Link(taker).SetEnabled(false);  // only the extra volume may take anything here
  VolumeOn(taker, 1.8f);
  GameObject& loose = Item("Rock", taker.position() + Vec3{2.5f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(Index(loose), -1);
  EXPECT_EQ(loose.tag(), "Platform");
  EXPECT_EQ(runner->OwnMoney, 0);
}

INSTANTIATE_TEST_SUITE_P(Owners, ExtraVolumeRefuses,
                         ::testing::Values(OwnerCase{"ThrownOffAtAMultiplierPin", "Untagged", true},
                                           OwnerCase{"LyingOnTheRoad", "Platform", true},
                                           OwnerCase{"FallenAway", "Rock", false}),
                         [](const ::testing::TestParamInfo<OwnerCase>& p) { return std::string(p.param.name); });

TEST_F(ExtraVolume, OnTheRunnersOwnItemItLinksBehindThePlayerTrigger) {
  const auto items = ChainScene::Chain(1);
  // The lead item rides with the mover, beside the chain owner "PlayerTrigger", outside the list.
  GameObject& lead = Item("LeadItem", Vec3{0.0f, 0.0f, -20.0f});
  lead.SetTag("Rock");
  lead.SetParent(mover);
  Stack(lead).isPlayer = true;
  VolumeOn(lead, 1.8f);
  GameObject& loose = Item("Rock", lead.position() + Vec3{2.5f, 0.0f, 0.0f}, 2);
  Frames(1);
  ASSERT_EQ(Index(loose), 1);
  EXPECT_EQ(Index(*items[0]), 2);
  EXPECT_EQ(Followed(loose), owner);
  EXPECT_EQ(Followed(*items[0]), &loose);
  EXPECT_EQ(Index(lead), -1);
  EXPECT_EQ(runner->OwnMoney, 2);
}

}  // namespace
}  // namespace cr
