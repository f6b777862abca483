// Parent constraints: offsets in the source's frame, weighted sources, source bookkeeping,
// deactivation, axis masks, chains solved in one frame, destroyed sources, the lock.
#include <gtest/gtest.h>

#include "platform/constraint.h"
#include "services_fixture.h"

namespace cr::test {
namespace {

// Moves its object's x every frame, the way the chain's sideways follow does.
struct SetsX : Component {
  float x = 0.0f;
  // Reads the whole position and writes it back with only x changed, so y and z stay as the
  // constraint left them.
  void Update() override {
    Vec3 p = gameObject().position();
    p.x = x;
    gameObject().SetPosition(p);
  }
};

// Shares one helper for linking an object to a source. Constraints are solved during a frame, so
// the tests set up links, run frames and only then read positions.
class ParentConstraintTest : public ServicesTest {
 protected:
  // Reuses the constraint the object already has. A second call for the same object therefore adds
  // another source of weight 1, and the two are averaged instead of the first being replaced.
  ParentConstraint& Follow(GameObject& object, GameObject& source, Vec3 offset = Vec3{0.0f}) {
    auto* constraint = object.GetComponent<ParentConstraint>();
    if (constraint == nullptr) constraint = &object.AddComponent<ParentConstraint>();
    // The offset is stored per source, so it must go to the index just handed out and not to a
    // fixed 0.
    const int index = constraint->AddSource({&source, 1.0f});
    constraint->SetTranslationOffset(index, offset);
    return *constraint;
  }
};

// With the source turned by 90 degrees, an offset of 3 along its z becomes 3 along world x: 1 + 3
// = 4.
TEST_F(ParentConstraintTest, TranslationOffsetIsInTheSourcesFrame) {
  GameObject& source = Make("source", {1, 0, 0});
  source.SetEulerAngles({0, 90, 0});  // forward is now +x
  GameObject& item = Make("item");
  Follow(item, source, {0, 0, 3});
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {4, 0, 0})) << "3 units along the source's forward";
  EXPECT_NEAR(item.eulerAngles().y, 90.0f, 1e-3f) << "the rotation follows the source too";
}

// Passing the offset through the source's full matrix would double it to 6. Only position and
// rotation may count.
TEST_F(ParentConstraintTest, SourceScaleDoesNotStretchTheOffset) {
  GameObject& source = Make("source");
  source.SetLocalScale(Vec3{2.0f});
  GameObject& item = Make("item");
  Follow(item, source, {0, 0, 3});
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {0, 0, 3}));
}

// Both turns are about y, so they add up: 90 + 45 = 135.
TEST_F(ParentConstraintTest, RotationOffsetTurnsAfterTheSource) {
  GameObject& source = Make("source");
  source.SetEulerAngles({0, 90, 0});
  GameObject& item = Make("item");
  Follow(item, source).SetRotationOffset(0, {0, 45, 0});
  RunFrames(1);
  EXPECT_NEAR(item.eulerAngles().y, 135.0f, 1e-3f);
}

// The weights are divided by their sum: (1 * 0 + 3 * 4) / 4 = 3.
TEST_F(ParentConstraintTest, TwoSourcesGiveTheWeightedAverage) {
  GameObject& a = Make("a", {0, 0, 0});
  GameObject& b = Make("b", {4, 0, 0});
  b.SetEulerAngles({0, 90, 0});
  GameObject& item = Make("item");
  auto& constraint = item.AddComponent<ParentConstraint>();
  constraint.AddSource({&a, 1.0f});
  constraint.AddSource({&b, 3.0f});
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {3, 0, 0}));
  // A share of 3/4 of 90 degrees is 67.5. The wide tolerance leaves room for blends that are not
  // even in angle; a normalised weighted sum of the two quaternions, for instance, gives about
  // 68.4.
  EXPECT_NEAR(item.eulerAngles().y, 67.5f, 1.5f) << "rotations average by weight, nearer the heavier";
}

// Source indices are positions in a list, so removing one shifts those after it. An offset has to
// travel with its source, or b would be placed with the offset meant for a.
TEST_F(ParentConstraintTest, AddRemoveAndSourceCountKeepOffsetsWithTheirSources) {
  GameObject& a = Make("a");
  GameObject& b = Make("b", {10, 0, 0});
  GameObject& item = Make("item");
  auto& constraint = item.AddComponent<ParentConstraint>();
  EXPECT_EQ(constraint.sourceCount(), 0);
  EXPECT_EQ(constraint.AddSource({&a, 1.0f}), 0);
  EXPECT_EQ(constraint.AddSource({&b, 1.0f}), 1);
  constraint.SetTranslationOffset(0, {0, 0, 1});
  constraint.SetTranslationOffset(1, {0, 0, 2});
  EXPECT_EQ(constraint.sourceCount(), 2);

  // After this b moves from index 1 to 0 and must still own the offset of 2, which puts the item
  // at z = 2 beside b's x of 10.
  constraint.RemoveSource(0);
  ASSERT_EQ(constraint.sourceCount(), 1);
  EXPECT_EQ(constraint.GetSource(0).sourceTransform, ObjectRef(&b));
  EXPECT_EQ(constraint.GetTranslationOffset(0), Vec3(0, 0, 2)) << "the offset moved down with its source";
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {10, 0, 2}));

  // Replacing in place and adding differ: SetSource touches only the source, while AddSource
  // starts with a zero offset and needs SetTranslationOffset afterwards.
  constraint.SetSource(0, {&a, 1.0f});
  EXPECT_EQ(constraint.GetTranslationOffset(0), Vec3(0, 0, 2)) << "replacing a source keeps its offset";
  constraint.AddSource({&b, 1.0f});
  EXPECT_EQ(constraint.GetTranslationOffset(1), Vec3(0.0f)) << "a new source starts with no offset";
}

TEST_F(ParentConstraintTest, InactiveLeavesTheObjectAndReactivationTakesTheNewSourceAtOnce) {
  GameObject& a = Make("a");
  GameObject& b = Make("b", {5, 0, 20});
  GameObject& item = Make("item");
  auto& constraint = Follow(item, a, {0, 0, 3});
  RunFrames(1);
  ASSERT_TRUE(Near(item.position(), {0, 0, 3}));

  // Turned off before the source moves, so the item must stay at 3 and not go to 13.
  constraint.constraintActive = false;
  a.SetPosition({0, 0, 10});
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {0, 0, 3})) << "an inactive constraint moves nothing";

  // The re-link of the chain: swap the source, then inactive and active again.
  constraint.RemoveSource(0);
  constraint.AddSource({&b, 1.0f});
  // Needed again because the offset went away with the removed source. Without it the item would
  // land on b itself, at z = 20.
  constraint.SetTranslationOffset(0, {0, 0, 3});
  constraint.constraintActive = false;
  // Both switches happen between two frames, so the solver sees just the final state and must use
  // the new source straight away: 20 + 3 = 23.
  constraint.constraintActive = true;
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {5, 0, 23})) << "at the new source in the very next frame";
}

TEST_F(ParentConstraintTest, DisabledComponentMovesNothing) {
  GameObject& a = Make("a", {0, 0, 7});
  GameObject& item = Make("item");
  // Disabled before the first frame, so the item never gets to z = 7.
  Follow(item, a).SetEnabled(false);
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {0, 0, 0}));
}

// The constraint alone would give (9, 2, 7). With x freed, the -1.5 written in Update survives,
// while y and z come from the source.
TEST_F(ParentConstraintTest, FreeTranslationAxesKeepWhatOthersSet) {
  GameObject& source = Make("source", {9, 2, 4});
  GameObject& item = Make("item");
  item.AddComponent<SetsX>().x = -1.5f;
  auto& constraint = Follow(item, source, {0, 0, 3});
  constraint.translationAxis = {false, true, true};
  RunFrames(2);
  EXPECT_TRUE(Near(item.position(), {-1.5f, 2, 7})) << "x is left to the sideways follow";
}

// An axis that is not picked keeps the item's own angle, here 0. Each case gets a new world, so no
// rotation is left over from the case before.
TEST_F(ParentConstraintTest, RotationAxesPickEulerAngles) {
  struct Case {
    ConstraintAxes axes;
    Vec3 expected;
  };
  const Case cases[] = {
      {{false, true, false}, {0, 90, 0}},
      {{true, false, false}, {30, 0, 0}},
      {{false, false, false}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    World w;
    InstallServices(w);
    GameObject& source = w.CreateObject("source");
    source.SetEulerAngles({30, 90, 0});
    GameObject& item = w.CreateObject("item");
    auto& constraint = item.AddComponent<ParentConstraint>();
    constraint.AddSource({&source, 1.0f});
    constraint.rotationAxis = c.axes;
    w.Step(kFrame);
    EXPECT_TRUE(Near(item.eulerAngles(), c.expected, 1e-2f)) << c.axes.x << c.axes.y << c.axes.z;
  }
}

TEST_F(ParentConstraintTest, ChainSettlesInOneFrameWhateverTheSceneOrder) {
  // Made front first, so scene order is the reverse of the chain's order.
  GameObject& third = Make("third");
  GameObject& second = Make("second");
  GameObject& first = Make("first");
  GameObject& owner = Make("owner");
  // The links are added back to front as well, so neither the order of objects nor the order of
  // set-up matches the order needed. Solving third before second would read second at its old
  // place and give z = 3 instead of 59.
  Follow(third, second, {0, 0, 3});
  Follow(second, first, {0, 0, 3});
  Follow(first, owner, {0, 0, 3});
  owner.SetPosition({1, 0, 50});
  RunFrames(1);
  EXPECT_TRUE(Near(first.position(), {1, 0, 53}));
  EXPECT_TRUE(Near(second.position(), {1, 0, 56}));
  EXPECT_TRUE(Near(third.position(), {1, 0, 59}));
}

// The solving order is kept from frame to frame; each change that alters it must be seen in the
// frame it happens, or an item would read the one before it a frame late.
TEST_F(ParentConstraintTest, ChainStillSettlesInOneFrameAfterItsOrderChanges) {
  GameObject& owner = Make("owner");
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  GameObject& c = Make("c");
  ParentConstraint& ca = Follow(a, owner, {0, 0, 1});
  ParentConstraint& cb = Follow(b, a, {0, 0, 1});
  ParentConstraint& cc = Follow(c, b, {0, 0, 1});
  // Lets the first order settle, so that the changes below have to replace an order already in
  // use.
  RunFrames(2);

  // Reversed: c leads, then b, then a.
  cc.SetSource(0, {&owner, 1.0f});
  // SetSource keeps each link's offset of 1, which is why the reversed chain lands at 11, 12 and
  // 13 behind an owner at 10.
  cb.SetSource(0, {&c, 1.0f});
  ca.SetSource(0, {&b, 1.0f});
  owner.SetPosition({0, 0, 10});
  RunFrames(1);
  EXPECT_TRUE(Near(c.position(), {0, 0, 11}));
  EXPECT_TRUE(Near(b.position(), {0, 0, 12}));
  EXPECT_TRUE(Near(a.position(), {0, 0, 13}));

  // The middle link stops and starts again.
  cb.constraintActive = false;
  owner.SetPosition({0, 0, 15});
  RunFrames(1);
  // The owner's move to 15 carries c along, but b holds its 12 because nothing places it.
  EXPECT_TRUE(Near(b.position(), {0, 0, 12})) << "a stopped link stays";
  cb.constraintActive = true;
  // Active again, b must be solved between c and a in this same frame: 21 for c, 22 for b and 23
  // for a.
  owner.SetPosition({0, 0, 20});
  RunFrames(1);
  EXPECT_TRUE(Near(b.position(), {0, 0, 22}));
  EXPECT_TRUE(Near(a.position(), {0, 0, 23}));

  // The first item moves under a constrained carrier, which must now be placed before it.
  GameObject& carrier = Make("carrier");
  Follow(carrier, owner, {5, 0, 0});
  // Puts the carrier at its place first, so that giving c a parent is the only change of order in
  // the next frame.
  RunFrames(1);
  c.SetParent(&carrier);
  owner.SetPosition({0, 0, 30});
  RunFrames(1);
  EXPECT_TRUE(Near(carrier.position(), {5, 0, 30}));
  // The carrier moves 10 along z in this frame. If c were placed first, it would be carried along
  // from 31 to 41.
  EXPECT_TRUE(Near(c.position(), {0, 0, 31})) << "placed after its new parent";
}

// A child's target is a world position, so its parent has to be placed first. The other way round,
// the child would reach (0, 1, 10) and then be pushed by its parent's move of (5, 0, 10) to (5, 1,
// 20).
TEST_F(ParentConstraintTest, ConstrainedChildOfAConstrainedParentIsPlacedAfterIt) {
  GameObject& anchor = Make("anchor", {0, 0, 10});
  GameObject& parent = Make("parent");
  GameObject& child = Make("child", {}, &parent);
  Follow(child, anchor, {0, 1, 0});  // child first in set-up order
  Follow(parent, anchor, {5, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(Near(parent.position(), {5, 0, 10}));
  EXPECT_TRUE(Near(child.position(), {0, 1, 10})) << "not carried off by its parent's later move";
}

// A dead source drops out of the sum of weights too. The item goes from the average of 4 to b's
// full 8; counting the lost weight would leave it at 4.
TEST_F(ParentConstraintTest, DestroyedSourceIsSkipped) {
  GameObject& a = Make("a", {0, 0, 0});
  GameObject& b = Make("b", {8, 0, 0});
  GameObject& item = Make("item");
  auto& constraint = item.AddComponent<ParentConstraint>();
  constraint.AddSource({&a, 1.0f});
  constraint.AddSource({&b, 1.0f});
  RunFrames(1);
  ASSERT_TRUE(Near(item.position(), {4, 0, 0}));
  world.Destroy(a);
  RunFrames(2);
  EXPECT_TRUE(Near(item.position(), {8, 0, 0})) << "the surviving source alone";
  // Keeping the empty slot means the indices of the other sources stay valid after a source is
  // destroyed.
  EXPECT_EQ(constraint.sourceCount(), 2) << "the slot stays until removed";
  world.Destroy(b);
  RunFrames(2);
  EXPECT_TRUE(Near(item.position(), {8, 0, 0})) << "with no live source the object stays put";
}

// The weight mixes the rest placement with the solved one on each axis: x is 0.75 * 0 + 0.25 * 10
// = 2.5, and y is 0.75 * 4 + 0.25 * 0 = 3.
TEST_F(ParentConstraintTest, WeightBlendsFromTheRestPlacement) {
  GameObject& source = Make("source", {10, 0, 0});
  GameObject& item = Make("item");
  auto& constraint = Follow(item, source);
  constraint.translationAtRest = {0, 4, 0};
  constraint.weight = 0.25f;
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {2.5f, 3, 0}));
}

TEST_F(ParentConstraintTest, UnlockedKeepsTheCurrentPlacementAsTheOffset) {
  GameObject& source = Make("source");
  GameObject& item = Make("item", {0, 0, 5});
  auto& constraint = Follow(item, source);
  // Has to be set before the first frame. While locked, the zero offset given by Follow would pull
  // the item onto its source and the placement at z = 5 would be lost.
  constraint.locked = false;
  RunFrames(1);
  EXPECT_TRUE(Near(item.position(), {0, 0, 5})) << "unlocked, it does not move the object";
  EXPECT_TRUE(Near(constraint.GetTranslationOffset(0), {0, 0, 5}));
  constraint.locked = true;
  source.SetPosition({1, 0, 0});
  RunFrames(1);
  // The recorded offset now applies as usual: the source at x = 1 plus (0, 0, 5).
  EXPECT_TRUE(Near(item.position(), {1, 0, 5}));
}

}  // namespace
}  // namespace cr::test
