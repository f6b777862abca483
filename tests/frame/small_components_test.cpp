// Follow and the level-editor hook.
#include <gtest/gtest.h>

#include "frame/follow.h"
#include "frame/level_editor.h"
#include "frame_test_support.h"

namespace cr {
namespace {

// Moves its object during Update; placed after the Follow, so it moves after the copy.
struct LateMover : Component {
  // One unit along x per frame makes a copy that is a frame old differ visibly from the current
  // position.
  void Update() override { gameObject().SetPosition(gameObject().position() + Vec3(1, 0, 0)); }
};

TEST(Follow, CopiesTheTargetsPositionOncePerFrameAndCatchesUpNextFrame) {
  World world;
  GameObject& follower = world.CreateObject("follower");
  // A turn that the target does not have, so copying the rotation as well would be noticed.
  follower.SetLocalEulerAngles({0, 90, 0});
  auto& follow = follower.AddComponent<Follow>();
  // Created after the follower, so that its mover updates later in the same frame.
  GameObject& target = world.CreateObject("target");
  target.SetPosition({0, 2, 5});
  target.AddComponent<LateMover>();
  follow.tar = &target;

  test::RunFrames(world, 1);
  EXPECT_EQ(follower.position(), Vec3(0, 2, 5)) << "copied before the target moved this frame";
  EXPECT_EQ(target.position(), Vec3(1, 2, 5));
  // The follower now takes the (1, 2, 5) left by the first frame, while the target moves on to (2,
  // 2, 5): it stays one step behind.
  test::RunFrames(world, 1);
  EXPECT_EQ(follower.position(), Vec3(1, 2, 5));
  EXPECT_NEAR(follower.eulerAngles().y, 90.0f, 1e-3f) << "rotation untouched";
}

TEST(Follow, WithoutATargetStaysPut) {
  World world;
  GameObject& follower = world.CreateObject("follower");
  follower.SetPosition({3, 0, 0});
  // The target is left unset; the follower must keep its own position and not jump to the origin.
  follower.AddComponent<Follow>();
  test::RunFrames(world, 2);
  EXPECT_EQ(follower.position(), Vec3(3, 0, 0));
}

TEST(LevelEditor, CreateLevelEditorManagerTwiceMakesOneCopy) {
  World world;
  LambdaPrefab manager("LevelEditorManager", [](GameObject&) {});
  LevelEditor::CreateLevelEditorManager(world);  // no template remembered yet: nothing
  EXPECT_EQ(world.Find("LevelEditorManager(Clone)"), nullptr);

  auto& editor = world.CreateObject("LevelEditor").AddComponent<LevelEditor>();
  editor.levelEditorManager.prefab = &manager;
  // Called by hand to remember the template, which the static call depends on; the attempt above
  // came before this and made nothing.
  editor.OnValidate();
  LevelEditor::CreateLevelEditorManager(world);
  LevelEditor::CreateLevelEditorManager(world);
  // Matching objects are collected because a lookup by name returns a single object and could not
  // reveal a second copy.
  std::vector<GameObject*> copies;
  world.Visit([&](GameObject& o) {
    if (o.name() == "LevelEditorManager(Clone)") copies.push_back(&o);
    return true;
  });
  EXPECT_EQ(copies.size(), 1u);
}

}  // namespace
}  // namespace cr
