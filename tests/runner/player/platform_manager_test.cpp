// The chain link: linking loose items into the middle and the front, the pick-up paths and
// their conditions, the sideways follow, throwing items off, and taking single entries out.
#include <gtest/gtest.h>

#include "chain_scene.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

using test::ChainScene;

// Drives a chain of items through joining, following, throwing off and removal, one physics frame
// at a time. The owner is entry 0 of the chain list and the items stand in front of it, 3 units
// apart in z, each following the entry before it through its constraint. A test builds a chain,
// disturbs it by a touch or a direct call on one link, and then compares list order, followed
// entry, tag, price and the runner's money. ChainScene supplies the world and helpers, and
// building a chain leaves the money label at zero, so a test that needs money adds it itself.
struct Chain : ::testing::Test, ChainScene {};

// Entries start as owner, A, B. The loose item touches A at index 1, so it must land at index 2
// and push B from 2 to 3.
TEST_F(Chain, ALooseItemTouchedInTheMiddleIsInsertedAndTheNextEntryFollowsIt) {
  const auto items = ChainScene::Chain(2);
  GameObject& a = *items[0];
  GameObject& b = *items[1];
  runner->IncreaseEtiket(10, false, Vec3{0.0f});
  // At 1.5 to the side of A it overlaps A but not B, which is 3 further on. The last argument is
  // its price, 4.
  GameObject& loose = Item("Rock", a.position() + Vec3{1.5f, 0.0f, 0.0f}, 4);
  Frames(1);

  ASSERT_EQ(Entries(), 4);
  EXPECT_EQ(Index(a), 1);
  EXPECT_EQ(Index(loose), 2);
  EXPECT_EQ(Index(b), 3);
  EXPECT_EQ(Followed(loose), &a);
  EXPECT_EQ(Followed(b), &loose) << "B now follows the new item";
  EXPECT_EQ(Constraint(b).GetTranslationOffset(0), Vec3(0.0f, 0.0f, 3.0f));
  // The lag is 0.05 s times the index, so an insertion has to renumber everything from the new
  // item onward: 0.05, 0.10, 0.15.
  EXPECT_FLOAT_EQ(Link(a).movementTime, 0.05f);
  EXPECT_FLOAT_EQ(Link(loose).movementTime, 0.10f);
  EXPECT_FLOAT_EQ(Link(b).movementTime, 0.15f);
  EXPECT_NEAR(loose.position().z, a.position().z + 3.0f, 1e-4f);
  // B stood 3 ahead of A. The new item takes that place and B moves one spacing on, to 6.
  EXPECT_NEAR(b.position().z, a.position().z + 6.0f, 1e-4f);

  EXPECT_EQ(loose.tag(), "Rock");
  EXPECT_EQ(loose.name(), "Stackable");
  EXPECT_TRUE(Link(loose).enabled());
  EXPECT_TRUE(Spinning(loose));
  EXPECT_EQ(Haptics(HapticType::Selection), 3) << "two joins while building, one pick-up";
  // The amount goes from 10 to 14 by the item's price, and the same 4 is what the floating text
  // shows.
  EXPECT_EQ(runner->OwnMoney, 14);
  const auto texts = ShownPlusTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(PlusTextOf(*texts[0]), "+$4");
}

// The touched item is the last entry, so the loose one gets index 3 and the lag 3 x 0.05 = 0.15,
// while the existing pairs keep following as they did.
TEST_F(Chain, ALooseItemTouchedByTheFrontIsAppendedAndNothingIsRelinked) {
  const auto items = ChainScene::Chain(2);
  GameObject& loose = Item("Rock", items[1]->position() + Vec3{1.5f, 0.0f, 0.0f});
  Frames(1);
  ASSERT_EQ(Entries(), 4);
  EXPECT_EQ(Index(loose), 3);
  EXPECT_EQ(Followed(loose), items[1]);
  EXPECT_EQ(Followed(*items[1]), items[0]);
  EXPECT_FLOAT_EQ(Link(loose).movementTime, 0.15f);
}

TEST_F(Chain, TheStartingItemJoinsAtLevelStartWithoutSpinningAndIsRenamed) {
  // The name "first" marks the starting item. It is placed beside the owner, which takes it with
  // no other item in the chain.
  GameObject& first = Item("first", Vec3{1.5f, 0.0f, 0.0f});
  Frames(1);
  ASSERT_EQ(Index(first), 1);
  EXPECT_EQ(first.name(), "Stackable");
  EXPECT_FALSE(Spinning(first)) << "its spin waits for the start of the run";
  EXPECT_EQ(runner->OwnMoney, 1);
}

// One row of the trigger test: the state of the loose item and of the link it touches, and whether
// a pick-up must follow.
struct TriggerCase {
  const char* name;
  const char* looseTag;
  const char* takerTag;
  bool takeable;
  // The taker is no longer in the chain list although its tag and components look like those of a
  // chained item.
  bool takerFallen;
  bool taken;
};

// googletest finds this by argument type and prints the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class ChainTrigger : public Chain, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ChainTrigger, PicksUpOnlyTakeableLooseItemsIntoAChainedLink) {
  const TriggerCase& c = GetParam();
  GameObject& taker = *ChainScene::Chain(1)[0];
  taker.SetTag(c.takerTag);
  // The only item is the last entry, so this drops the taker from the list and touches nothing
  // else on it.
  if (c.takerFallen) chain->platformList.pop_back();
  GameObject& loose = Item("Rock", taker.position() + Vec3{1.5f, 0.0f, 0.0f}, 3);
  loose.SetTag(c.looseTag);
  Stack(loose).isTakeavailbale = c.takeable;
  // Read after the set-up, so the check below sees just what the touch added: the price 3 or
  // nothing.
  const int ownMoney = runner->OwnMoney;
  Frames(1);
  EXPECT_EQ(Index(loose) >= 0, c.taken);
  EXPECT_EQ(runner->OwnMoney, ownMoney + (c.taken ? 3 : 0));
  // A refused item must keep the very tag it came with, and a taken one is retagged as chained.
  EXPECT_EQ(loose.tag(), c.taken ? "Rock" : c.looseTag);
}

// Every refusing row differs from "Takes" in exactly one condition, so a failure points at the
// condition that is no longer checked.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ChainTrigger,
    ::testing::Values(TriggerCase{"Takes", "Platform", "Rock", true, false, true},
                      TriggerCase{"OnlyLooseItems", "Obstacle", "Rock", true, false, false},
                      TriggerCase{"NotByALooseItem", "Platform", "Platform", true, false, false},
                      TriggerCase{"NotWhileFlying", "Platform", "Rock", false, false, false},
                      TriggerCase{"NotByAFallenLink", "Platform", "Rock", true, true, false}),
    [](const ::testing::TestParamInfo<TriggerCase>& p) { return std::string(p.param.name); });

// The collision path is looser than the trigger path: it ignores the takeable flag and starts the
// spin even for "first", which the trigger path leaves still.
TEST_F(Chain, ACollisionTakesEvenAFlyingItemAndSpinsEvenTheStartingItem) {
  GameObject& taker = *ChainScene::Chain(1)[0];
  taker.AddComponent<SphereCollider>().radius = 1.0f;
  GameObject& loose = Item("first", taker.position() + Vec3{1.9f, 0.0f, 0.0f}, 2);
  // A solid, free body that touches the chained item; its trigger sphere is taken away so only
  // the collision can pick it up.
  loose.GetComponent<SphereCollider>()->isTrigger = false;
  Rigidbody& body = *loose.GetComponent<Rigidbody>();
  body.isKinematic = false;
  // Without gravity the free body stays level with the taker and does not drop away before the
  // contact.
  body.useGravity = false;
  Stack(loose).isTakeavailbale = false;
  Frames(1);
  ASSERT_EQ(Index(loose), 2);
  EXPECT_EQ(loose.tag(), "Rock");
  EXPECT_EQ(loose.name(), "first") << "the collision path keeps the name";
  EXPECT_TRUE(Spinning(loose));
  EXPECT_EQ(runner->OwnMoney, 2);
}

// The collider that is hit sits on a child, so the link has to go from the collider to its body to
// find the item that joins.
TEST_F(Chain, ACollisionWithAChildColliderTakesTheBodysItem) {
  GameObject& taker = *ChainScene::Chain(1)[0];
  taker.AddComponent<SphereCollider>().radius = 1.0f;
  GameObject& loose = Item("Rock", taker.position() + Vec3{1.9f, 0.0f, 0.0f}, 2);
  // With the item's own collider off, just the child's shell can touch. Two radii of 1 reach 2,
  // and the centres are 1.9 apart, so they overlap by 0.1.
  loose.GetComponent<SphereCollider>()->SetEnabled(false);
  world.CreateObject("Shell", &loose).AddComponent<SphereCollider>().radius = 1.0f;
  Rigidbody& body = *loose.GetComponent<Rigidbody>();
  body.isKinematic = false;
  body.useGravity = false;
  Frames(1);
  EXPECT_EQ(Index(loose), 2);
  EXPECT_EQ(loose.tag(), "Rock");
}

TEST_F(Chain, EachItemEasesSidewaysTowardTheOwnerLaggingMoreFurtherOut) {
  const auto items = ChainScene::Chain(3);
  mover->SetPosition(Vec3{2.0f, 0.0f, 0.0f});
  // Three frames are too few for anyone to arrive, which keeps the different lags of 0.05, 0.10
  // and 0.15 s visible as x1 > x2 > x3.
  Frames(3);
  const float x1 = items[0]->position().x;
  const float x2 = items[1]->position().x;
  const float x3 = items[2]->position().x;
  EXPECT_GT(x1, x2);
  EXPECT_GT(x2, x3);
  EXPECT_GT(x3, 0.0f);
  Frames(50);
  for (GameObject* item : items) EXPECT_NEAR(item->position().x, 2.0f, 0.01f);
}

// The owner is entry 0, so entry 2 is items[1]. The cut takes that item and all ahead of it,
// leaving the owner and items[0].
TEST_F(Chain, CuttingAtEntryTwoOfFiveThrowsThreeItemsOff) {
  const auto items = ChainScene::Chain(4);  // prices 1, 2, 3, 4
  runner->IncreaseEtiket(10, false, Vec3{0.0f});
  const int rigidBefore = Haptics(HapticType::RigidImpact);
  std::vector<float> startZ;
  for (GameObject* item : items) startZ.push_back(item->position().z);

  Link(*items[1]).ThrowPlatforms();
  ASSERT_EQ(Entries(), 2);
  EXPECT_EQ(Index(*items[0]), 1);
  EXPECT_EQ(Haptics(HapticType::RigidImpact) - rigidBefore, 3);
  // The thrown prices 2, 3 and 4 come off the 10, leaving 1, which is what the label reads at the
  // end.
  EXPECT_EQ(runner->OwnMoney, 10 - (2 + 3 + 4));
  for (int k = 1; k < 4; ++k) {
    GameObject& thrown = *items[static_cast<std::size_t>(k)];
    EXPECT_EQ(thrown.tag(), "Platform");
    // Not takeable from the moment of the throw. The flag comes back on landing, and until then a
    // chain link refuses the item.
    EXPECT_FALSE(Stack(thrown).isTakeavailbale);
    EXPECT_FALSE(Link(thrown).enabled());
    EXPECT_FALSE(Constraint(thrown).enabled());
    EXPECT_EQ(Constraint(thrown).sourceCount(), 0);
    EXPECT_EQ(Stack(thrown).Price, k + 1) << "the item keeps its price";
  }
  EXPECT_FLOAT_EQ(Link(*items[0]).movementTime, 0.05f);

  // A frame is 0.02 s, so the flag is checked at 0.48 s and again at 0.52 s, on either side of a
  // landing at about half a second.
  Frames(24);
  EXPECT_FALSE(Stack(*items[3]).isTakeavailbale) << "still in the air";
  Frames(2);
  for (int k = 1; k < 4; ++k) {
    GameObject& thrown = *items[static_cast<std::size_t>(k)];
    EXPECT_TRUE(Stack(thrown).isTakeavailbale);
    const Vec3 at = thrown.position();
    // The landing spot varies, so ranges are checked: within 6 of the centre line and 7 to 15
    // ahead of where the item stood.
    EXPECT_GE(at.x, -6.0f);
    EXPECT_LE(at.x, 6.0f);
    EXPECT_GE(at.z - startZ[static_cast<std::size_t>(k)], 7.0f);
    EXPECT_LE(at.z - startZ[static_cast<std::size_t>(k)], 15.0f);
  }
  EXPECT_EQ(label->text(), "$ 1");
}

TEST_F(Chain, AThrownItemIsTakenBackOnlyAfterItLandsAndAddsItsPriceAgain) {
  const auto items = ChainScene::Chain(2);
  GameObject& catcher = *items[0];
  // A catching volume large enough to cover the whole flight, switched on mid-flight.
  SphereCollider& reach = ChainScene::Volume(catcher, 40.0f);
  reach.SetEnabled(false);
  Link(*items[1]).ThrowPlatforms();
  // The chain was built without paying into the label, so losing the price 2 takes it below zero.
  // Taking the item back later brings it to 0.
  ASSERT_EQ(runner->OwnMoney, -2);
  Frames(5);
  reach.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Index(*items[1]), -1) << "a chain link does not take a flying item";

  Frames(25);
  ASSERT_TRUE(Stack(*items[1]).isTakeavailbale);
  // Off for a frame and on again makes the landed item enter the volume anew, as its earlier entry
  // in flight was refused.
  reach.SetEnabled(false);
  Frames(1);
  reach.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Index(*items[1]), 2);
  EXPECT_EQ(runner->OwnMoney, 0);
}

TEST_F(Chain, DeletingTheLastEntryLeavesTheOthersAsTheyAre) {
  const auto items = ChainScene::Chain(3);
  // A lag that no index gives. Renumbering would write 0.05 over it, so its survival shows that
  // the last entry left without renumbering.
  Link(*items[0]).movementTime = 0.7f;
  Link(*items[2]).DeletePlatform();
  EXPECT_EQ(Entries(), 3);
  EXPECT_FLOAT_EQ(Link(*items[0]).movementTime, 0.7f) << "no renumbering";
  EXPECT_FALSE(Constraint(*items[2]).enabled());
  EXPECT_FALSE(Constraint(*items[2]).constraintActive);
}

TEST_F(Chain, DeletingAMiddleEntryRelinksItsNeighboursAndRenumbers) {
  const auto items = ChainScene::Chain(3);
  Link(*items[0]).movementTime = 0.7f;
  runner->IncreaseEtiket(6, false, Vec3{0.0f});
  // The entry ahead closes up: items[2] moves from index 3 to 2, follows items[0], and its lag
  // drops from 0.15 to 0.10.
  Link(*items[1]).DeletePlatform();
  ASSERT_EQ(Entries(), 3);
  EXPECT_EQ(Index(*items[2]), 2);
  EXPECT_EQ(Followed(*items[2]), items[0]);
  EXPECT_TRUE(Constraint(*items[2]).enabled());
  EXPECT_FLOAT_EQ(Link(*items[0]).movementTime, 0.05f);
  EXPECT_FLOAT_EQ(Link(*items[2]).movementTime, 0.10f);
  EXPECT_FALSE(Constraint(*items[1]).enabled());
  EXPECT_EQ(items[1]->tag(), "Rock") << "tag, name, price and link are kept";
  EXPECT_TRUE(Link(*items[1]).enabled());
  EXPECT_EQ(runner->OwnMoney, 6) << "the label is not touched";
  Frames(1);
  EXPECT_NEAR(items[2]->position().z, items[0]->position().z + 3.0f, 1e-4f);
}

// Removal relinks the neighbours as for a middle entry, but the item also loses its link and
// collider, so it no longer takes part in pick-ups.
TEST_F(Chain, TakingOneItemForAMachineSwitchesOffItsLinkAndCollider) {
  const auto items = ChainScene::Chain(3);
  Link(*items[1]).ThrowThisForBand();
  EXPECT_EQ(Index(*items[1]), -1);
  EXPECT_EQ(Followed(*items[2]), items[0]);
  EXPECT_FALSE(Link(*items[1]).enabled());
  EXPECT_FALSE(items[1]->GetComponent<SphereCollider>()->enabled());
}

TEST_F(Chain, DeleteThisRemovesWithoutRelinkingAndDestroysTheItem) {
  const auto items = ChainScene::Chain(3);
  // The reference turns false once the object is destroyed. The raw pointer in items must not be
  // used after that frame.
  const ObjectRef removed = items[1];
  Link(*items[1]).DeleteThis();
  EXPECT_EQ(Entries(), 3);
  EXPECT_EQ(Haptics(HapticType::Warning), 1);
  // The lag is right at once, before any frame has run: items[2] went from index 3 to index 2.
  EXPECT_FLOAT_EQ(Link(*items[2]).movementTime, 0.10f) << "the entry behind lags as its new place says";
  Frames(1);
  EXPECT_FALSE(removed);
  EXPECT_EQ(Index(*items[2]), 2);
}

// The item at the door has price 2 and stays paid for. Just items[2] ahead of it is thrown and
// costs its price, so 6 becomes 3.
TEST_F(Chain, TheMoneyDoorThrowsWhatIsAheadAndDestroysTheItemKeepingItsPrice) {
  const auto items = ChainScene::Chain(3);
  runner->IncreaseEtiket(6, false, Vec3{0.0f});
  const ObjectRef door = items[1];
  Link(*items[1]).ThrowPlatformsForMoneyDoor();
  EXPECT_EQ(Entries(), 2);
  EXPECT_EQ(items[2]->tag(), "Platform");
  EXPECT_EQ(runner->OwnMoney, 6 - 3);
  Frames(1);
  EXPECT_FALSE(door);
}

TEST_F(Chain, TheRunnersOwnItemKeepsItsConstraint) {
  const auto items = ChainScene::Chain(2);
  // This flag makes both deactivating calls leave the item alone. The unflagged items[1] shows
  // that the finish call does remove an entry and switch its constraint off.
  Stack(*items[0]).isPlayer = true;
  Link(*items[0]).DeactivateParentConstraint();
  Link(*items[0]).DeactiveParentConstraintForFinish();
  EXPECT_TRUE(Constraint(*items[0]).enabled());
  EXPECT_EQ(Index(*items[0]), 1);
  Link(*items[1]).DeactiveParentConstraintForFinish();
  EXPECT_EQ(Entries(), 2);
  EXPECT_FALSE(Constraint(*items[1]).enabled());
}

TEST_F(Chain, TheScaleWaveRunsFromTheFrontBackToTheOwner) {
  const auto items = ChainScene::Chain(3);
  // Listed in the order the wave should reach them, front item first, so the later checks can
  // simply compare neighbours.
  const std::vector<GameObject*> order{items[2], items[1], items[0], owner};
  // An entry that never grows keeps -1 and fails the strict comparison with the one before it.
  std::vector<int> firstGrown(order.size(), -1);
  std::vector<float> peak(order.size(), 1.0f);
  Link(*owner).StartRoutine(Link(*owner).VoldraScale());
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    for (std::size_t k = 0; k < order.size(); ++k) {
      const float s = order[k]->localScale().x;
      if (s > 1.0f && firstGrown[k] < 0) firstGrown[k] = frame;
      peak[k] = std::max(peak[k], s);
    }
  }
  for (std::size_t k = 1; k < order.size(); ++k) EXPECT_GT(firstGrown[k], firstGrown[k - 1]);
  EXPECT_LT(peak[3], peak[0]) << "the owner pulses less";
  // Exact equality: the pulse must end on scale 1, not near it.
  for (GameObject* entry : order) EXPECT_EQ(entry->localScale(), Vec3(1.0f));
}

TEST_F(Chain, TheBounceRisesThreeTimesAndSettlesAtItsRestHeight) {
  // Far to the side, where the chain's owner cannot pick it up. The rest height 2 is subtracted
  // below, so heights start from 0.
  GameObject& item = Item("Rock", Vec3{20.0f, 2.0f, 0.0f});
  Link(item).StartRoutine(Link(item).VOLDRAThrow());
  std::vector<float> heights;
  for (int frame = 0; frame < 200; ++frame) {
    Frames(1);
    heights.push_back(item.position().y - 2.0f);
  }
  std::vector<float> peaks;
  // Strictly above the frame before and not below the one after, so a flat top counts once. The
  // 0.1 floor leaves out ripples near the rest height.
  for (std::size_t i = 1; i + 1 < heights.size(); ++i)
    if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1] && heights[i] > 0.1f) peaks.push_back(heights[i]);
  ASSERT_EQ(peaks.size(), 3u);
  EXPECT_NEAR(peaks[0], 1.0f, 0.05f);
  // The 0.9 s rise toward 0.75 is overtaken by the fall that starts 0.12 s into it.
  EXPECT_GT(peaks[1], 0.1f);
  EXPECT_LT(peaks[1], 0.3f);
  EXPECT_NEAR(peaks[2], 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(heights.back(), 0.0f);
}

TEST_F(Chain, SteadyFramesOfARunningChainAllocateNothing) {
  ChainScene::Chain(10);
  mover->SetPosition(Vec3{1.0f, 0.0f, 0.0f});
  // Past the first second, through which Bullet's free lists are topped up as the set-up takes
  // from them: pairs of neighbouring items that come and go are then served from the lists.
  Frames(60);
  const auto before = test::AllocationCount();
  for (int i = 0; i < 20; ++i) {
    // The owner jumps between -1 and 1 and moves on by 0.1 each frame, so the sideways follow
    // never settles and its working path is what gets measured.
    mover->SetPosition(Vec3{i % 2 == 0 ? -1.0f : 1.0f, 0.0f, 0.1f * static_cast<float>(i)});
    Frames(1);
  }
  EXPECT_EQ(test::AllocationCount(), before);
}

}  // namespace
}  // namespace cr
